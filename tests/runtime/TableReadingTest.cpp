#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/DealScript.h"
#include "engine/rokka/SearchShape.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/TableReading.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::SearchShape;
using engine_rokka::rokka::SmallestCardRule;
using engine_rokka::rokka::State;
using engine_rokka::rokka::TableReading;
using Check = TableReading::Check;

// One deal: seat 0 leads; played by the rule alone, seat 0 wins it.
const Hands& tableHands() {
    static const Hands h =
        rokka_test::hands("4♠ 9♥ Q♣ A♦ 7♣ K♠", "6♠ 8♠ 2♥ 10♦ J♣ 5♦", "5♠ 9♦ J♦ 3♣ Q♥ 8♥",
                          "7♦ 10♣ K♣ 9♠ 6♥ 4♦", "Q♠ J♥ 8♦ 5♣ 10♥ 6♦", "A♠ K♥ 7♥ 4♥ 9♣ 5♥");
    return h;
}

// The deal played to its end: `seat` makes the moves of `script` ("P:K♠
// T:5♦ R:10♦": play, thiep, trung) at its first turns, then every seat
// follows the rule. Every scripted move must be legal.
State playScripted(unsigned seat, const std::string& script) {
    rokka_test::DealScript deal(tableHands());
    std::istringstream moves(script);
    std::string move;
    while (!deal.state.isOver()) {
        if (deal.state.getNextPlayerIndex() == seat && moves >> move) {
            const Action::Type type = move[0] == 'P'   ? Action::Type::Play
                                      : move[0] == 'T' ? Action::Type::Thiep
                                                       : Action::Type::Trung;
            deal.move(type, move.substr(2));
            if (::testing::Test::HasFatalFailure()) {
                return deal.state;
            }
        } else {
            deal.state.applyAction(SmallestCardRule::choose(deal.state));
        }
    }
    return deal.state;
}

unsigned count(const TableReading::Tally& tally, Check kind, bool passed) {
    const unsigned k = static_cast<unsigned>(kind);
    return passed ? tally.passed[k] : tally.failed[k];
}

// What the table sees settles each check: a card shown later that the rule
// says the seat did not hold fails it. The seats that follow the rule
// throughout never fail one.
TEST(TableReading, ChecksFailWhereALaterCardBetraysTheMove) {
    const struct {
        const char* why;
        unsigned seat;
        const char* script;
        Check failed;  // the one failed check; none when `clean`
        bool clean;
    } cases[] = {
        {"a lead of K♠ while holding 9♥, played next round", 0, "P:K♠", Check::Lead, false},
        {"beating 4♠ with 8♠ while holding 6♠, shown in round 5", 1, "P:8♠ T:2♥ T:5♦", Check::Beat,
         false},
        {"a fold facing 4♥ while holding 9♥, shown in round 5", 0, "P:4♠ T:7♣", Check::Fold, false},
        {"leading round 5 with 10♦ while holding 5♦", 1, "P:6♠ T:2♥ T:8♠ P:J♣ R:10♦", Check::Show,
         false},
        {"the rule's own moves", 0, "", Check::Lead, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const State end = playScripted(c.seat, c.script);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(end.isOver());
        const TableReading::Tallies tallies = TableReading::check(end);
        for (unsigned seat = 0; seat < 6; ++seat) {
            if (seat == c.seat && !c.clean) {
                EXPECT_EQ(tallies[seat].failures(), 1u);
                EXPECT_EQ(count(tallies[seat], c.failed, false), 1u);
            } else {
                EXPECT_EQ(tallies[seat].failures(), 0u) << "seat " << seat;
            }
        }
        // The seat made checks that could fail, clean or not.
        EXPECT_GT(tallies[c.seat].checks(), 2u);
    }
}

// A check waits for the cards that settle it: mid-deal, before the seat has
// shown anything after its lead, the lead counts for nothing yet.
TEST(TableReading, ACheckCountsOnceALaterCardCanSettleIt) {
    rokka_test::DealScript deal(tableHands());
    deal.play("K♠");
    EXPECT_EQ(TableReading::check(deal.state)[0].checks(), 0u);
    while (deal.state.getNextPlayerIndex() != 0 || deal.state.getRound() == 1) {
        deal.state.applyAction(SmallestCardRule::choose(deal.state));
    }
    // A♠ took the king; seat 0 beats round 2's 4♥ with 9♥, which shows the
    // king was no lowest card. That beat itself waits for later cards.
    deal.play("9♥");
    const TableReading::Tally tally = TableReading::check(deal.state)[0];
    EXPECT_EQ(count(tally, Check::Lead, false), 1u);
    EXPECT_EQ(tally.checks(), 1u);
}

// Whole seeded deals: three seats follow the rule and three play at random.
// The followers never fail a check and their belief climbs above the
// expert's reading threshold within a few deals; the random seats fall far
// below it, and a failed check undoes a follower's belief at once.
TEST(TableReading, BeliefRisesForFollowersAndFallsAfterAFailedCheck) {
    std::mt19937 pick(5);
    TableReading reading;
    const auto follows = [](unsigned seat) { return seat % 2 == 0; };
    for (unsigned d = 0; d < 8; ++d) {
        State state(engine_rokka::rokka::seededLeader(d), engine_rokka::rokka::seededHands(9, d));
        state.checkInstantWin(state.getNextPlayerIndex());
        while (!state.isOver()) {
            const unsigned seat = state.getNextPlayerIndex();
            if (follows(seat)) {
                state.applyAction(SmallestCardRule::choose(state));
            } else {
                const auto moves = state.getActions();
                state.applyAction(moves[pick() % moves.size()]);
            }
            // Move by move, the followers' records stay clean.
            const TableReading::Tallies now = TableReading::check(state);
            for (unsigned s = 0; s < 6; s += 2) {
                ASSERT_EQ(now[s].failures(), 0u) << "deal " << d << " seat " << s;
            }
        }
        reading.addDeal(state);
    }
    const auto beliefs = reading.beliefs();
    for (unsigned seat = 0; seat < 6; ++seat) {
        if (follows(seat)) {
            EXPECT_GT(beliefs[seat], SearchShape::kRuleReadingBelief) << "seat " << seat;
        } else {
            // Far below the prior: a lost seat keeps its cards face down, so
            // eight deals settle fewer checks than its whole hands would.
            EXPECT_LT(beliefs[seat], 0.05f) << "seat " << seat;
            EXPECT_GT(reading.carried(seat).failures(), 0u);
        }
    }

    // One failed check weighs more than many passes.
    TableReading::Tally failedOnce;
    failedOnce.failed[static_cast<unsigned>(Check::Lead)] = 1;
    TableReading::Tally passedFour;
    passedFour.passed = {1, 1, 1, 1};
    EXPECT_LT(TableReading::logOddsOf(failedOnce) + TableReading::logOddsOf(passedFour), 0.0);

    // The deal under way adds to the carried evidence: seat 0 leading a
    // king and then playing 9♥ loses belief, a little after a long clean
    // record, most of it before any.
    rokka_test::DealScript deal(tableHands());
    deal.play("K♠");
    while (deal.state.getNextPlayerIndex() != 0 || deal.state.getRound() == 1) {
        deal.state.applyAction(SmallestCardRule::choose(deal.state));
    }
    deal.play("9♥");
    EXPECT_LT(reading.beliefs(deal.state)[0], beliefs[0]);
    EXPECT_EQ(reading.beliefs(deal.state)[2], beliefs[2]);

    reading.reset();
    EXPECT_EQ(reading.dealCount(), 0u);
    EXPECT_FLOAT_EQ(reading.beliefs()[0], static_cast<float>(TableReading::kPrior));
    EXPECT_LT(reading.beliefs(deal.state)[0], TableReading::kPrior / 4);
}

}  // namespace
