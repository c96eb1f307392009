/*
 * Checks the commands that turn one game state into the next. Each takes a pointer to the current
 * state, which may be null, returns a new state and adds its events to a list; canProcess tells
 * beforehand whether the command fits that state. The tests compare the new state and the ids of
 * the events in order, using fixed hands where the outcome must be known.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/rokka/Commands.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::core::StateEventList;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;
using namespace engine_rokka::rokka::command;
using runtime_test::card;

// Reduces events to their ids, so a whole sequence can be compared in one step; the order is kept.
std::vector<int> kindsOf(const StateEventList& events) {
    std::vector<int> kinds;
    for (const auto& e : events) {
        kinds.push_back(e->getId());
    }
    return kinds;
}

TEST(Commands, NewGameAnnouncesTheDealAndAnySpecialHand) {
    struct Case {
        engine_rokka::rokka::Hands hands;
        std::vector<int> kinds;
    };
    // An ordinary deal gives only event 0. Special hands end the deal at once, so a run of 8s and
    // a closing 10 follow it.
    const Case cases[] = {
        {runtime_test::fullDealHands(), {0}},
        {runtime_test::toiTrangHands(), {0, 8, 8, 8, 8, 8, 8, 10}},
    };
    for (const Case& c : cases) {
        StateBuilder builder;
        builder.setCardCollections(c.hands);
        const NewGame command(builder);
        EXPECT_TRUE(command.canProcess(nullptr));
        StateEventList events;
        const State state = command.process(nullptr, events);
        EXPECT_EQ(kindsOf(events), c.kinds);
        EXPECT_EQ(state.getCollections(), c.hands);
        // A new game starts from nothing: null is accepted, an existing state is refused.
        EXPECT_FALSE(command.canProcess(&state));
    }
}

TEST(Commands, ContinueGameStartsWithThePreviousWinner) {
    StateBuilder builder;
    builder.setCardCollections(runtime_test::fullDealHands());
    State finished = builder.build();
    finished.checkInstantWin(0);
    while (!finished.isOver()) {
        finished.playRandomMove();
    }
    // The moves are random, so the winner is read from the finished state. It can be kNoPlayer, in
    // which case seat 0 leads the next deal.
    const unsigned winner = finished.getFirstPlayerIndex();
    const ContinueGame command(finished);
    EXPECT_FALSE(command.canProcess(nullptr));
    StateEventList events;
    const State next = command.process(&finished, events);
    // Only the first event is fixed, because a special hand in the new deal would add others after
    // it.
    EXPECT_EQ(kindsOf(events).front(), 0);
    EXPECT_TRUE(next.isNew());
    EXPECT_EQ(next.getNextPlayerIndex(), winner == State::kNoPlayer ? 0u : winner);
}

TEST(Commands, LoadGameYieldsTheStateAndOneRefresh) {
    State loaded(3, runtime_test::fullDealHands());
    const LoadGame command(loaded);
    StateEventList events;
    // Loading needs no current state; null is passed and the loaded state comes back equal.
    EXPECT_EQ(command.process(nullptr, events), loaded);
    EXPECT_EQ(kindsOf(events), std::vector<int>{11});
}

TEST(Commands, MovesChangeACopyOnly) {
    const State dealt(0, runtime_test::fullDealHands());
    StateEventList events;
    const State next = Play(card("A♠")).process(&dealt, events);
    EXPECT_EQ(kindsOf(events), std::vector<int>{3});
    // The state passed in must still look freshly dealt, while the returned one carries the move
    // as its last action.
    EXPECT_TRUE(dealt.isNew());
    EXPECT_EQ(next.getLastAction(), Action::createPlayAction(card("A♠")));
    EXPECT_FALSE(Play(card("A♠")).canProcess(nullptr));
}

// The rules never validate, so a move command is processable only when it is
// one of the next player's legal moves.
TEST(Commands, MovesCanBeProcessedOnlyWhenLegal) {
    const State dealt(0, runtime_test::fullDealHands());
    const auto held = dealt.getCollection(0).getLowestCard();
    // Each card is dealt to one seat only, so the lowest card of seat 1 can't be in the hand of
    // seat 0.
    const auto notHeld = dealt.getCollection(1).getLowestCard();
    EXPECT_TRUE(Play(held).canProcess(&dealt));
    EXPECT_FALSE(Play(notHeld).canProcess(&dealt)) << "another seat's card";
    EXPECT_FALSE(Thiep(held).canProcess(&dealt)) << "no thiep when leading";
    EXPECT_FALSE(Trung(held).canProcess(&dealt)) << "no trung in round 1";
    EXPECT_FALSE(XoBai(held).canProcess(&dealt));
}

TEST(Commands, AssignCollectionReplacesChosenHandsAndChecksSpecialHands) {
    const State dealt(0, runtime_test::fullDealHands());
    const auto toiTrang = runtime_test::toiTrangHands();
    // Only seats 2 and 3 are given hands. They swap, so no card is doubled or lost, and the other
    // seats keep what they had.
    AssignCollection some;
    some.setCollection(2, dealt.getCollection(3));
    some.setCollection(3, dealt.getCollection(2));
    StateEventList events;
    const State swapped = some.process(&dealt, events);
    // Ordinary hands cause no events. The list is used again below, so it also has to be empty for
    // that comparison to hold.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(swapped.getCollection(2), dealt.getCollection(3));
    EXPECT_EQ(swapped.getCollection(0), dealt.getCollection(0));

    AssignCollection all;
    all.setFirstMatch(true);
    all.setFirstPlayerIndex(1);
    for (unsigned seat = 0; seat < 6; ++seat) {
        all.setCollection(seat, toiTrang[seat]);
    }
    // With a hand for each of the six seats the command no longer depends on a current state, so
    // null is accepted.
    EXPECT_TRUE(all.canProcess(nullptr));
    const State assigned = all.process(&dealt, events);
    // Special hands are found here as in a new game, but without event 0, since nothing was dealt.
    EXPECT_EQ(kindsOf(events), (std::vector<int>{8, 8, 8, 8, 8, 8, 10}));
    EXPECT_TRUE(assigned.isOver());
    // Seats run from 0 to 5, so index 6 must throw and not be ignored.
    EXPECT_THROW(all.setCollection(6, toiTrang[0]), std::out_of_range);
}

}  // namespace
