/*
 * Checks the rule that picks a seat's move, first against a hand-written list of expected moves
 * and then over many seeded deals. In both tests the rule reads the current state, its choice is
 * compared, and only then is a move applied, so each choice depends on the moves before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DealScript.h"
#include "TestCards.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::SmallestCardRule;
using engine_rokka::rokka::State;
using rokka_test::DealScript;
using rokka_test::hands;

// Turns the chosen action into text, so a mismatch prints readable cards.
std::string ruleMove(const State& state) {
    return rokka_test::describe({SmallestCardRule::choose(state)});
}

// Rounds 1 and 2 of one deal, each seat moving as the rule says; every
// expected move is also checked legal by the script.
TEST(SmallestCardRule, LeadsLowestBeatsLowestAndFoldsTheFirstCandidate) {
    DealScript deal(hands("4♠ 9♥ Q♣ A♦ 7♣ K♠", "6♠ 8♠ 2♥ 10♦ J♣ 5♦", "5♠ 9♦ J♦ 3♣ Q♥ 8♥",
                          "7♦ 10♣ K♣ 9♠ 6♥ 4♦", "Q♠ J♥ 8♦ 5♣ 10♥ 6♦", "A♠ K♥ 7♥ 4♥ 9♣ 5♥"));
    // Two full rounds and the lead of the third. Only the suit led can beat: against 6♠ seat 3
    // must use 9♠ although it holds K♣. When seat 3 cannot beat Q♥ it folds 10♣ and not its lower
    // 4♦, because clubs are looked at first.
    const struct {
        const char* why;
        Action::Type type;
        const char* card;
    } steps[] = {
        {"a lead is the lowest card of the hand", Action::Type::Play, "4♠"},
        {"a seat that can beat does, though it holds a two", Action::Type::Play, "6♠"},
        {"a seat that cannot beat folds its forced three", Action::Type::Thiep, "3♣"},
        {"the only beating card", Action::Type::Play, "9♠"},
        {"the only beating card", Action::Type::Play, "Q♠"},
        {"an ace beats the queen", Action::Type::Play, "A♠"},
        {"the winner leads its lowest", Action::Type::Play, "4♥"},
        {"beats with the lowest beating card", Action::Type::Play, "9♥"},
        {"the forced two", Action::Type::Thiep, "2♥"},
        {"beats with the lowest beating card", Action::Type::Play, "Q♥"},
        {"folds the first candidate in suit order, not the lowest", Action::Type::Thiep, "10♣"},
        {"clubs come before diamonds and hearts", Action::Type::Thiep, "5♣"},
        {"the queen won the round; its seat leads its lowest", Action::Type::Play, "5♠"},
    };
    for (const auto& step : steps) {
        const Action expected(step.type, rokka_test::card(step.card));
        EXPECT_EQ(ruleMove(deal.state), rokka_test::describe({expected})) << step.why;
        // Plays the expected move, not the rule's own, so one wrong choice does not shift the
        // steps after it.
        deal.move(step.type, step.card);
    }
}

// Whole deals played by the rule alone: it always names a legal move until
// the deal is over, through rounds 5 and 6, thang tung and guc tung.
TEST(SmallestCardRule, PlaysWholeDealsWithLegalMovesOnly) {
    for (unsigned d = 0; d < 300; ++d) {
        State state(engine_rokka::rokka::seededLeader(d), engine_rokka::rokka::seededHands(5, d));
        // Special hands are settled before the first move; a deal they end is already over and
        // skips the loop.
        state.checkInstantWin(state.getNextPlayerIndex());
        while (!state.isOver()) {
            const Action move = SmallestCardRule::choose(state);
            const auto legal = state.getActions();
            // Stops the test here, so an illegal move is never applied to the state.
            ASSERT_NE(std::find(legal.begin(), legal.end(), move), legal.end())
                << "deal " << d << " round " << state.getRound() << ": " << ruleMove(state)
                << " not in " << rokka_test::describe(legal);
            state.applyAction(move);
        }
    }
}

}  // namespace
