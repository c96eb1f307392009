/*
 * Exercises saving, loading and removing typed values through handlers that register themselves on
 * construction and leave on destruction. A `DataInfo` type names an id, a value type and optional
 * key arguments; `zu::set`, `zu::get` and `zu::remove` turn these into text and pass it along the
 * registered handlers by ascending priority. `MapStore` answers loads and keeps what was saved,
 * while `recorder` notes the order of saves. The registry is shared by the whole process, so the
 * handlers live as locals and are gone before the next test starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZUDataHandler.h"

namespace {

using Flag = zu::DataInfo<3, bool>;
using Counter = zu::DataInfo<6, unsigned>;
using Chips = zu::DataInfo<17, long long, unsigned>;
using Name = zu::DataInfo<15, std::string>;

// A persisting handler over a map, keyed like the game's: id then key text.
struct MapStore {
    // The parameter list of each lambda selects its role: a const value is a save, a mutable value
    // with a bool result is a load, and no value is a remove. They capture `this`, so the store
    // must stay at one address while the handler lives.
    explicit MapStore(int priority) : handler(priority) {
        handler
            .setCallback([this](unsigned id, const std::string& key, const std::string& value) {
                values[std::to_string(id) + key] = value;
                ++saves;
            })
            .setCallback([this](unsigned id, const std::string& key, std::string& value) {
                ++loads;
                const auto it = values.find(std::to_string(id) + key);
                if (it == values.end()) {
                    // Declines the load and leaves `value` as it was, so a handler of later
                    // priority may still answer.
                    return false;
                }
                value = it->second;
                return true;
            })
            .setCallback([this](unsigned id, const std::string& key) {
                values.erase(std::to_string(id) + key);
            });
    }
    std::map<std::string, std::string> values;
    int saves = 0;
    int loads = 0;
    // Declared last, so it is built after the map and counters its callbacks use and destroyed
    // before them.
    zu::DataHandler handler;
};

// A handler that only records, in one shared log, that it saw a save.
std::unique_ptr<zu::DataHandler> recorder(int priority, std::vector<std::string>& log,
                                          std::string name) {
    auto handler = std::make_unique<zu::DataHandler>(priority);
    // The log is held by reference and must outlive the handler; the name is copied because the
    // parameter ends with this call.
    handler->setCallback(
        [&log, name](unsigned, const std::string&, const std::string&) { log.push_back(name); });
    return handler;
}

TEST(DataStore, KeysAndValuesReachThePersistingHandlerAsText) {
    MapStore store(0);
    zu::set<Counter>(12);
    // The value comes first and the key arguments follow: id 17 with key argument 2 is stored
    // under "17___2".
    zu::set<Chips>(-2500, 2u);
    zu::set<Flag>(true);
    zu::set<Name>("1.0.3");
    EXPECT_EQ(store.values, (std::map<std::string, std::string>{
                                {"15", "1.0.3"}, {"17___2", "-2500"}, {"3", "1"}, {"6", "12"}}));
    EXPECT_EQ(zu::get<Chips>(2u), -2500);
    EXPECT_EQ(zu::get<Counter>(), 12u);
    EXPECT_TRUE(zu::get<Flag>());
}

TEST(DataStore, StoredTrueTextReadsAsFalse) {
    MapStore store(0);
    store.values["3"] = "true";
    EXPECT_FALSE(zu::get<Flag>());
}

TEST(DataStore, UnansweredReadLoadsTheEmptyText) {
    // With no load callback nobody answers, so the conversion sees empty text: false for a bool,
    // empty for a string, an exception for a number.
    zu::DataHandler silent(0);
    EXPECT_FALSE(zu::get<Flag>());
    EXPECT_EQ(zu::get<Name>(), "");
    EXPECT_THROW(zu::get<Counter>(), std::invalid_argument);
    std::string text = "untouched";
    // The bool result tells an unanswered load from one answered with empty text, a difference
    // `get` does not show.
    EXPECT_FALSE(zu::detail::get0(Counter::id, "", text));
}

TEST(DataStore, SavesVisitPrioritiesInAscendingOrder) {
    std::vector<std::string> log;
    // Created out of order on purpose: registration order would give lowest, zero, minus five,
    // seven. The returned pointers are kept because dropping one would unregister its handler.
    const auto last = recorder(zu::DataHandler::LowestPriority, log, "lowest");
    const auto middle = recorder(0, log, "zero");
    const auto first = recorder(-5, log, "minus five");
    const auto later = recorder(7, log, "seven");
    zu::set<Flag>(true);
    EXPECT_THAT(log, testing::ElementsAre("minus five", "zero", "seven", "lowest"));
}

TEST(DataStore, HandlersSharingAPriorityAllReceiveEverySave) {
    std::vector<std::string> log;
    const auto a = recorder(1, log, "a");
    const auto b = recorder(1, log, "b");
    zu::set<Flag>(false);
    // The order among handlers of equal priority is left open; only delivery to both is checked.
    EXPECT_THAT(log, testing::UnorderedElementsAre("a", "b"));
}

TEST(DataStore, FirstAnswerStopsTheLoadEvenWhenEmpty) {
    MapStore later(5);
    later.values["15"] = "from later";
    zu::DataHandler first(1);
    first.setCallback([](unsigned, const std::string&, std::string& value) {
        value.clear();
        // True means answered, even though the text is empty, so the store at priority 5 is not
        // asked.
        return true;
    });
    EXPECT_EQ(zu::get<Name>(), "");
    EXPECT_EQ(later.loads, 0);
}

TEST(DataStore, DecliningHandlerPassesTheLoadOn) {
    MapStore later(5);
    later.values["15"] = "from later";
    zu::DataHandler first(1);
    first.setCallback([](unsigned, const std::string&, std::string&) { return false; });
    EXPECT_EQ(zu::get<Name>(), "from later");
}

TEST(DataStore, ObserverSeesTheSaveAfterItIsPersisted) {
    MapStore store(0);
    std::vector<unsigned> seen;
    // The store at 0 has already saved 4 when this one runs. Before it, the nested `get` would
    // find an empty store and throw for the empty text.
    zu::DataHandler observer(zu::DataHandler::LowestPriority);
    observer.setCallback([&](unsigned id, const std::string& key, const std::string& value) {
        // The observer is told of the `Flag` save too, so it must filter by id.
        if (id == Counter::id) {
            EXPECT_EQ(key, "");
            EXPECT_EQ(value, "4");
            seen.push_back(zu::get<Counter>());
        }
    });
    zu::set<Counter>(4);
    zu::set<Flag>(true);
    EXPECT_THAT(seen, testing::ElementsAre(4u));
}

TEST(DataStore, GetAndSetReadsOnceAndWritesOnce) {
    MapStore store(0);
    zu::set<Chips>(50000, 0u);
    // Forgets the save made while preparing, so that the counts below start at zero.
    store.saves = store.loads = 0;
    zu::getAndSet<Chips>([](long long& chips) { chips += 2000; }, 0u);
    EXPECT_EQ(zu::get<Chips>(0u), 52000);
    EXPECT_EQ(store.saves, 1);
    // One load belongs to `getAndSet` and the other to the `get` just above.
    EXPECT_EQ(store.loads, 2);
}

TEST(DataStore, GetAndSetWithEmptySetterWritesNothing) {
    MapStore store(0);
    zu::set<Counter>(1);
    store.saves = 0;
    // Calling an empty `std::function` throws, and this happens before anything is saved, so the
    // old value 1 stays.
    EXPECT_THROW(zu::getAndSet<Counter>(Counter::SetterType()), std::bad_function_call);
    EXPECT_EQ(store.saves, 0);
    EXPECT_EQ(zu::get<Counter>(), 1u);
}

TEST(DataStore, RemoveReachesEveryRemoveCallback) {
    MapStore store(0);
    std::vector<std::string> removed;
    zu::DataHandler observer(9);
    observer.setCallback(
        [&](unsigned id, const std::string& key) { removed.push_back(std::to_string(id) + key); });
    zu::set<Chips>(1, 4u);
    zu::remove<Chips>(4u);
    EXPECT_FALSE(store.values.contains("17___4"));
    EXPECT_THAT(removed, testing::ElementsAre("17___4"));
}

TEST(DataStore, SetPriorityMovesTheHandler) {
    std::vector<std::string> log;
    const auto a = recorder(1, log, "a");
    const auto b = recorder(2, log, "b");
    // Moves a from 1 to 3, behind b at 2.
    a->setPriority(3);
    zu::set<Flag>(true);
    EXPECT_THAT(log, testing::ElementsAre("b", "a"));
    log.clear();
    testing::internal::CaptureStderr();
    // Setting the priority it already has must log no error and keep the order.
    b->setPriority(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    zu::set<Flag>(true);
    EXPECT_THAT(log, testing::ElementsAre("b", "a"));
}

TEST(DataStore, DestroyedHandlerIsNeverCalledAgain) {
    std::vector<std::string> log;
    const auto kept = recorder(0, log, "kept");
    auto gone = recorder(0, log, "gone");
    gone.reset();
    zu::set<Flag>(true);
    EXPECT_THAT(log, testing::ElementsAre("kept"));
}

TEST(DataStore, HandlerWithoutCallbacksIsRegisteredButNeverCalled) {
    zu::DataHandler empty(0);
    zu::set<Flag>(true);
    zu::remove<Flag>();
    std::string value;
    EXPECT_FALSE(zu::detail::get0(Flag::id, "", value));
}

TEST(DataStore, RegistrationDuringDispatchIsLoggedAndSurvived) {
    std::vector<std::string> log;
    std::unique_ptr<zu::DataHandler> made;
    auto victim = recorder(5, log, "victim");
    // Runs at 0, ahead of the victim at 5. Its save callback registers one handler and destroys
    // another in the middle of a dispatch; both are logged as errors, and the destroyed victim is
    // not called.
    zu::DataHandler meddler(0);
    meddler.setCallback([&](unsigned, const std::string&, const std::string&) {
        if (!made) {
            made = std::make_unique<zu::DataHandler>(1);
        }
        victim.reset();
    });
    testing::internal::CaptureStderr();
    zu::set<Flag>(true);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_THAT(errors, testing::HasSubstr("libraries/zu-library/src/Classes/ZUDataHandler "
                                           "function:insertHandler line:"));
    EXPECT_THAT(errors, testing::HasSubstr("function:eraseHandler line:"));
    EXPECT_TRUE(log.empty());
}

TEST(DataStore, ThrowingCallbackStopsTheDispatchAndRestoresTheDepth) {
    std::vector<std::string> log;
    zu::DataHandler thrower(0);
    thrower.setCallback(
        [](unsigned, const std::string&, const std::string&) { throw std::runtime_error("disk"); });
    const auto after = recorder(1, log, "after");
    // The exception passes through `set` to the caller, and the handler at 1 never gets its turn.
    EXPECT_THROW(zu::set<Flag>(true), std::runtime_error);
    EXPECT_TRUE(log.empty());
    testing::internal::CaptureStderr();
    // Had the exception left the dispatch marked as running, this registration would log an error
    // like the one in the test above.
    zu::DataHandler fresh(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
