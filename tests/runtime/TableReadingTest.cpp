#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/DealScript.h"
#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/TableReading.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::ConsistentRedeal;
using engine_rokka::rokka::ExpertNodeCreator;
using engine_rokka::rokka::HandInference;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::OpponentModel;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::RedealInference;
using engine_rokka::rokka::RokkaCardCollection;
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
            EXPECT_GT(beliefs[seat], Parameter::kRuleReadingBelief) << "seat " << seat;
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

// A seat's move as the history records it.
struct Given {
    unsigned seat;
    Action action;
};

// Whether the rule, replayed on `world`'s hands from the deal's start (each
// seat's hand now and every card it gave), makes every recorded move of
// the seats in `read` as recorded.
bool ruleReplays(const State& world, const std::vector<Given>& history, unsigned read,
                 unsigned leader) {
    Hands start{};
    for (unsigned seat = 0; seat < 6; ++seat) {
        start[seat] = world.getCollection(seat);
    }
    for (const Given& g : history) {
        start[g.seat].addCard(g.action.getCard());
    }
    State replay(leader, start);
    for (const Given& g : history) {
        if ((read >> g.seat & 1u) != 0 && !(SmallestCardRule::choose(replay) == g.action)) {
            return false;
        }
        replay.applyAction(g.action);
    }
    return true;
}

// Positions of seeded deals in which seats 2, 3 and 5 follow the rule and
// the others, the mover among them, play at random: every world re-dealt
// with the rule read for the followers is one in which the rule makes all
// their moves, and agrees with the forced rules too.
TEST(TableReading, EveryRedealReadByTheRuleReplaysTheFollowersMoves) {
    constexpr unsigned kFollowers = 1u << 2 | 1u << 3 | 1u << 5;
    std::mt19937 pick(23);
    ConsistentRedeal::seedThisThread(23);
    const std::uint64_t relaxedBefore = ConsistentRedeal::relaxedCount();
    const std::uint64_t fallbacksBefore = ConsistentRedeal::fallbackCount();
    unsigned positions = 0;
    unsigned narrowed = 0;
    for (unsigned d = 0; d < 60; ++d) {
        const unsigned leader = engine_rokka::rokka::seededLeader(d);
        State state(leader, engine_rokka::rokka::seededHands(11, d));
        state.checkInstantWin(leader);
        std::vector<Given> history;
        while (!state.isOver()) {
            const unsigned seat = state.getNextPlayerIndex();
            const bool follower = (kFollowers >> seat & 1u) != 0;
            if (!follower && pick() % 3 == 0) {
                ++positions;
                const HandInference forced = HandInference::fromState(state);
                const HandInference strict = forced.withSmallestCardRule(state, kFollowers);
                ASSERT_TRUE(strict.allows(state)) << "deal " << d;
                for (unsigned p = 0; p < 6; ++p) {
                    narrowed += strict.excluded(p) == forced.excluded(p) ? 0 : 1;
                }
                const ExpertNodeCreator creator(true, OpponentModel{0.2, 8}, false, kFollowers);
                for (int draw = 0; draw < 10; ++draw) {
                    const State world = creator.createRootState(state);
                    ASSERT_TRUE(ruleReplays(world, history, kFollowers, leader))
                        << "deal " << d << " round " << state.getRound();
                    ASSERT_TRUE(forced.allows(world));
                    ASSERT_EQ(world.getCollection(seat), state.getCollection(seat));
                }
            }
            const Action move = follower ? SmallestCardRule::choose(state) : [&] {
                const auto moves = state.getActions();
                return moves[pick() % moves.size()];
            }();
            history.push_back({seat, move});
            state.applyAction(move);
        }
    }
    EXPECT_GT(positions, 100u);
    EXPECT_GT(narrowed, positions);
    // Real followers always leave an agreeing deal.
    EXPECT_EQ(ConsistentRedeal::relaxedCount(), relaxedBefore);
    EXPECT_EQ(ConsistentRedeal::fallbackCount(), fallbacksBefore);
}

// A seat read as a follower that led a king over five low cards: no deal
// of the hidden cards lets the rule lead that king, so the re-deal drops
// the rule's exclusions and keeps the forced ones, rather than dealing
// uniformly.
TEST(TableReading, ARedealNothingReadAgreesWithKeepsTheForcedRules) {
    rokka_test::DealScript deal(tableHands());
    deal.play("K♠");
    ASSERT_EQ(deal.state.getNextPlayerIndex(), 1u);
    const HandInference forced = HandInference::fromState(deal.state);
    const RedealInference inference{forced.withSmallestCardRule(deal.state, 1u << 0), forced,
                                    1u << 0};
    const std::uint64_t relaxed = ConsistentRedeal::relaxedCount();
    const std::uint64_t fallbacks = ConsistentRedeal::fallbackCount();
    for (int draw = 0; draw < 5; ++draw) {
        const State world = ConsistentRedeal::redeal(deal.state, inference, OpponentModel{0.2, 8});
        EXPECT_TRUE(forced.allows(world));
        EXPECT_EQ(world.getCollection(1), deal.state.getCollection(1));
        EXPECT_EQ(world.getCollection(0).count(), 5u);
    }
    EXPECT_EQ(ConsistentRedeal::relaxedCount(), relaxed + 5);
    EXPECT_EQ(ConsistentRedeal::fallbackCount(), fallbacks);
}

// As the expert ships, the seats believed enough are re-dealt by the rule
// and every belief reaches its trees; turned off, or for the five
// difficulties, nothing is read.
TEST(TableReading, TheParameterReadsOnlySeatsAboveTheThreshold) {
    Parameter parameter = Parameter::forExpert(350);
    // The re-deal by the rule keeps the folds where they lie; the expert
    // deals them again and reads no seat's hand by the rule.
    parameter.smallestCardBelief = {0.0f, 0.95f, 0.5f, 0.8f, 0.99f, 0.1f};
    EXPECT_EQ(parameter.seatsReadByRule(), 0u);
    parameter = Parameter::forExpertSeeingFolds(350);
    parameter.smallestCardBelief = {0.0f, 0.95f, 0.5f, 0.8f, 0.99f, 0.1f};
    EXPECT_EQ(parameter.seatsReadByRule(), 1u << 1 | 1u << 3 | 1u << 4);
    EXPECT_EQ(parameter.expectedBeliefs(), parameter.smallestCardBelief);
    parameter.inferHands = false;
    EXPECT_EQ(parameter.seatsReadByRule(), 0u);
    parameter.inferHands = true;
    parameter.readSmallestCardRule = false;
    parameter.expectSmallestCard = false;
    EXPECT_EQ(parameter.seatsReadByRule(), 0u);
    EXPECT_EQ(parameter.expectedBeliefs(), (std::array<float, 6>{}));
    // The five difficulties read nothing.
    Parameter level = Parameter::forSearchTime(350);
    level.smallestCardBelief = parameter.smallestCardBelief;
    EXPECT_EQ(level.seatsReadByRule(), 0u);
    EXPECT_EQ(level.expectedBeliefs(), (std::array<float, 6>{}));
}

// The threshold moves which seats are re-dealt by the rule; beliefs at least
// as sure as the certainty reach the trees as 1, the others as they are.
TEST(TableReading, TheParameterMovesItsThresholdAndCertainty) {
    Parameter parameter = Parameter::forExpertSeeingFolds(350);
    parameter.smallestCardBelief = {0.0f, 0.95f, 0.5f, 0.8f, 0.99f, 0.6f};
    parameter.ruleReadingBelief = 0.6f;
    EXPECT_EQ(parameter.seatsReadByRule(), 1u << 1 | 1u << 3 | 1u << 4 | 1u << 5);
    parameter.ruleReadingBelief = 0.96f;
    EXPECT_EQ(parameter.seatsReadByRule(), 1u << 4);
    parameter.certainBelief = 0.95f;
    EXPECT_EQ(parameter.expectedBeliefs(),
              (std::array<float, 6>{0.0f, 1.0f, 0.5f, 0.8f, 1.0f, 0.6f}));
    parameter.expectSmallestCard = false;
    EXPECT_EQ(parameter.expectedBeliefs(), (std::array<float, 6>{}));
}

}  // namespace
