/*
 * Exercises the path of an event from the dispatcher's queue to prioritised listeners. Events
 * enter either straight through dispatchEvent or by way of the queue, and listeners are registered
 * through a list bound to the dispatcher. The callbacks append to vectors, so a test can compare
 * both which listeners ran and in what order. Other checks look at what remains in the queue when
 * a filter, a visitor or a listener cuts the work short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/StateListenerList.h"

namespace {

using engine_rokka::core::EventDispatcher;
using engine_rokka::core::StateEvent;
using engine_rokka::core::StateEventList;
using engine_rokka::core::StateListener;
using engine_rokka::core::StateListenerList;
using engine_rokka::core::detail::StateEventBase;

// Two small kinds standing in for the game's: 3 carries a number, 4 a word.
using NumberListener = StateListener<3, int>;
using WordListener = StateListener<4, std::string>;

std::unique_ptr<StateEventBase> number(int n) {
    return std::make_unique<StateEvent<NumberListener>>(n);
}
std::unique_ptr<StateEventBase> word(std::string w) {
    return std::make_unique<StateEvent<WordListener>>(std::move(w));
}

class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcher dispatcher;
    // Must stay below `dispatcher`: members are built in declaration order and destroyed in
    // reverse, so the dispatcher exists for the whole life of the list that refers to it.
    StateListenerList list{dispatcher};
    std::vector<std::string> calls;

    // Records "name:number" for each event received, so "high" hearing 7 gives "high:7". The name
    // is captured by value because the callback runs after the caller's string may be gone.
    void listen(const std::string& name, int priority) {
        list.addListener<NumberListener>(
            [this, name](int n) { calls.push_back(name + ":" + std::to_string(n)); }, priority);
    }
};

TEST_F(EventDispatcherTest, HigherPriorityFirstAndRegistrationOrderAmongEquals) {
    listen("low", -1);
    listen("first0", 0);
    listen("high", 1);
    listen("second0", 0);
    dispatcher.dispatchEvent(*number(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"high:7", "first0:7", "second0:7", "low:7"}));
}

TEST_F(EventDispatcherTest, ListenersGetOnlyTheirKind) {
    listen("n", 0);
    std::vector<std::string> words;
    list.addListener<WordListener>([&words](const std::string& w) { words.push_back(w); }, 0);
    dispatcher.pushEvent(word("thiep"));
    dispatcher.pushEvent(number(1));
    // A null event is dropped, not queued: three pushes leave a count of 2.
    dispatcher.pushEvent(nullptr);
    EXPECT_EQ(dispatcher.getEventCount(), 2u);
    dispatcher.dispatchEvents();
    EXPECT_EQ(calls, std::vector<std::string>{"n:1"});
    EXPECT_EQ(words, std::vector<std::string>{"thiep"});
    EXPECT_EQ(dispatcher.getNextEvent(), nullptr);
}

TEST_F(EventDispatcherTest, FilteredDispatchStopsAtTheRejectedEventAndKeepsTheRest) {
    listen("n", 0);
    StateEventList events;
    events.push_back(number(1));
    events.push_back(number(2));
    events.push_back(word("stop"));
    events.push_back(number(3));
    dispatcher.pushEvents(std::move(events));
    // The filter is asked about the front event, and true lets it go out. Numbers 1 and 2 pass,
    // the word with id 4 ends the run, and number 3 stays behind it although its own id would
    // pass.
    dispatcher.dispatchEvents([](const StateEventBase& e) { return e.getId() != 4; });
    EXPECT_EQ(calls, (std::vector<std::string>{"n:1", "n:2"}));
    ASSERT_NE(dispatcher.getNextEvent(), nullptr);
    EXPECT_EQ(dispatcher.getNextEvent()->getId(), 4);
    EXPECT_EQ(dispatcher.getEventCount(), 2u);
}

TEST_F(EventDispatcherTest, EnumerateAndClearRemoveFromTheFrontOnly) {
    for (int n : {1, 2, 3}) {
        dispatcher.pushEvent(number(n));
    }
    dispatcher.pushEvent(word("w"));
    int visited = 0;
    // Returning true removes the visited event and goes on; false keeps it and stops. Of four
    // events the first goes (1 < 2) and the second ends the visit (2 < 2 fails), leaving three.
    dispatcher.enumerateEvents(
        [&visited](const EventDispatcher::EventPointer&) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(dispatcher.getEventCount(), 3u);  // the second stayed
    // Clears from the front while the predicate holds: numbers 2 and 3 go, and the word ends it.
    dispatcher.clearEvents([](const StateEventBase& e) { return e.getId() == 3; });
    EXPECT_EQ(dispatcher.getEventCount(), 1u);
    EXPECT_EQ(dispatcher.getNextEvent()->getId(), 4);
    dispatcher.clearEvents();
    EXPECT_EQ(dispatcher.getEventCount(), 0u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchAreIgnored) {
    StateListenerList late{dispatcher};
    // Declared ahead of the callback, which captures it by reference and reads it only at
    // dispatch, after addListener's result has been assigned.
    NumberListener* self = nullptr;
    self = list.addListener<NumberListener>(
        [&](int) {
            // Priority 5 would put this listener ahead of the running one, yet "late" shows up in
            // neither dispatch, and the removal on the next line leaves `self` registered for the
            // second event.
            late.addListener<NumberListener>([this](int) { calls.push_back("late"); }, 5);
            dispatcher.removeListener(self);
            calls.push_back("self");
        },
        0);
    dispatcher.dispatchEvent(*number(1));
    EXPECT_TRUE(dispatcher.isRegistered(self));
    dispatcher.dispatchEvent(*number(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "self"}));
    late.clear();
}

TEST_F(EventDispatcherTest, RemovingKeepsTheOthersInOrderAndClearUnregisters) {
    listen("a", 0);
    auto* b = list.addListener<NumberListener>([this](int) { calls.push_back("b"); }, 0);
    listen("c", 0);
    dispatcher.removeListener(b);
    dispatcher.removeListener(b);  // not registered: nothing changes
    dispatcher.dispatchEvent(*number(0));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "c:0"}));
    list.clear();
    EXPECT_FALSE(dispatcher.isRegistered(b));
    calls.clear();
    dispatcher.dispatchEvent(*number(0));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, AListenerMayClearTheQueueItIsDispatchedFrom) {
    list.addListener<NumberListener>(
        [this](int n) {
            calls.push_back(std::to_string(n));
            // Empties the queue while dispatchEvents is still working through it, so event 2 is
            // gone before its turn and only "1" is recorded.
            dispatcher.clearEvents();
        },
        0);
    dispatcher.pushEvent(number(1));
    dispatcher.pushEvent(number(2));
    dispatcher.dispatchEvents();
    EXPECT_EQ(calls, std::vector<std::string>{"1"});
}

TEST_F(EventDispatcherTest, AnEmptyCallbackIsABadCall) {
    // Registering the empty callback raises nothing; the exception comes out of the dispatch that
    // calls it.
    list.addListener<NumberListener>(NumberListener::Callback(), 0);
    EXPECT_THROW(dispatcher.dispatchEvent(*number(1)), std::bad_function_call);
}

}  // namespace
