#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <vector>

#include "../engine/DealScript.h"
#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/SolvedWorlds.h"
#include "engine/rokka/State.h"
#include "engine/rokka/WorldSolver.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/Random.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::SmallestCardRule;
using engine_rokka::rokka::SolvedWorlds;
using engine_rokka::rokka::State;
using engine_rokka::rokka::WorldSolver;
using rokka_test::card;

State seededDeal(unsigned d) {
    State state(engine_rokka::rokka::seededLeader(d), engine_rokka::rokka::seededHands(41, d));
    state.checkInstantWin(state.getNextPlayerIndex());
    return state;
}

// Positions of seeded random play where some seat is to move.
std::vector<State> positions(unsigned deals, unsigned everyNth = 4) {
    std::vector<State> found;
    State::seedRandomMoves(91);
    std::mt19937 pick(91);
    for (unsigned d = 0; d < deals; ++d) {
        for (State state = seededDeal(d); !state.isOver(); state.playRandomMove()) {
            if (pick() % everyNth == 0) {
                found.push_back(state);
            }
        }
    }
    return found;
}

// The move a seat made at its k-th turn of the finished deal, from what the
// seat kept of its cards.
Action recordedMove(const State& end, unsigned seat, unsigned turn) {
    const auto& player = end.getPlayerState(seat);
    if (turn < player.played_n_thieped_card_collection.size()) {
        const auto given = player.played_n_thieped_card_collection[turn];
        return player.thieped_card_collection.contains(given) ? Action::createThiepAction(given)
                                                              : Action::createPlayAction(given);
    }
    return turn == 4 ? Action::createTrungAction(player.trung_card)
                     : Action::createXoAction(player.xo_card);
}

// The value of a deal won outright (+5 against -1 each) and of one lost to
// a seat that won it, as the expert's trees score them.
constexpr float kWon = (6.0f / 7.0f + 1.0f) * 0.5f;
constexpr float kLost = (-6.0f / 7.0f + 1.0f) * 0.5f;

// Seat 0 leads three aces, which every other seat folds to by the rule
// (seat 2 its three spades); in round 4 it leads 5♥, seat 1 beats with 9♥
// and seat 2 with J♥, and the rest, having won nothing, fold out as guc
// tung with seat 1. Seat 2 then leads round 5 with its smaller card, 8♦,
// keeping 9♣ for round 6. Seat 0 holds 4♠ and Q♣ and cannot beat the 8♦:
// showing 4♠ keeps Q♣, which beats the 9♣ and wins the deal; showing Q♣
// leaves 4♠, and seat 2 wins.
Hands lateRoundHands() {
    return rokka_test::hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♣ 7♣ 8♣ 6♦ 7♦", "J♥ 6♠ 7♠ 8♠ 8♦ 9♣",
                             "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥");
}

State lateRoundWorld() {
    rokka_test::DealScript deal(lateRoundHands());
    for (const char* lead : {"A♠", "A♣", "A♦", "5♥"}) {
        deal.play(lead);
        while (!deal.state.isOver() && deal.state.getNextPlayerIndex() != 0) {
            deal.state.applyAction(SmallestCardRule::choose(deal.state));
        }
    }
    return deal.state;
}

TEST(WorldSolver, KeepsTheCardThatWinsTheLastRound) {
    const State world = lateRoundWorld();
    ASSERT_EQ(world.getRound(), 5u);
    ASSERT_EQ(world.getNextPlayerIndex(), 0u);
    ASSERT_EQ(world.getWinRoundPlayerIndex(), 2u);
    ASSERT_EQ(world.getLastCardWinRound(), card("8♦"));
    const auto legal = world.getActions();
    ASSERT_EQ(legal, (std::vector<Action>{Action::createTrungAction(card("4♠")),
                                          Action::createTrungAction(card("Q♣"))}));

    const WorldSolver solver(0);
    WorldSolver::MoveValues values{};
    ASSERT_EQ(solver.moveValues(world, values), 2u);
    EXPECT_FLOAT_EQ(values[0], kWon);
    EXPECT_FLOAT_EQ(values[1], kLost);
    EXPECT_FLOAT_EQ(solver.value(world), kWon);
    EXPECT_EQ(solver.bestLine(world).getRanking(0), engine_rokka::rokka::PlayerRanking::Won);

    // Winning is all the win reward counts; the own points reward maps +5
    // and -1 from [-10, 10] onto [0, 1].
    const WorldSolver forTheWin(0, WorldSolver::Reward::Win);
    ASSERT_EQ(forTheWin.moveValues(world, values), 2u);
    EXPECT_FLOAT_EQ(values[0], 1.0f);
    EXPECT_FLOAT_EQ(values[1], 0.0f);
    const WorldSolver forPoints(0, WorldSolver::Reward::Points);
    ASSERT_EQ(forPoints.moveValues(world, values), 2u);
    EXPECT_FLOAT_EQ(values[0], 15.0f / 20.0f);
    EXPECT_FLOAT_EQ(values[1], 9.0f / 20.0f);

    // Seen from the round-4 lead, the 5♥ is the lead that reaches this.
    rokka_test::DealScript before(lateRoundHands());
    for (const char* lead : {"A♠", "A♣", "A♦"}) {
        before.play(lead);
        while (before.state.getNextPlayerIndex() != 0) {
            before.state.applyAction(SmallestCardRule::choose(before.state));
        }
    }
    ASSERT_EQ(before.state.getRound(), 4u);
    const unsigned count = solver.moveValues(before.state, values);
    const auto leads = before.state.getActions();
    ASSERT_EQ(count, leads.size());
    const auto fiveOfHearts =
        std::find(leads.begin(), leads.end(), Action::createPlayAction(card("5♥")));
    ASSERT_NE(fiveOfHearts, leads.end());
    EXPECT_FLOAT_EQ(values[fiveOfHearts - leads.begin()], kWon);
}

// Along the solver's best line every other seat's move is the rule's, the
// seat's own moves are legal ones, the replay ends in the line's final
// state, and the line is worth the world's value. Searching fewer own
// decisions can only lose value, and searching none is the rule's playout.
TEST(WorldSolver, ItsLineReplaysTheRulesRepliesAndBeatsPlayingByTheRule) {
    const auto all = positions(40);
    ASSERT_GT(all.size(), 100u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const State& world = all[i];
        const unsigned seat = static_cast<unsigned>(i % State::kPlayerCount);
        const WorldSolver solver(seat);
        const State line = solver.bestLine(world);
        ASSERT_TRUE(line.isOver()) << "position " << i;
        EXPECT_FLOAT_EQ(solver.valueOf(line), solver.value(world)) << "position " << i;

        // Turns already taken in the world, so that the replay reads the
        // line's moves from there on (rounds 5 and 6 are turns 4 and 5).
        State replay = world;
        unsigned turns[State::kPlayerCount] = {};
        for (unsigned s = 0; s < State::kPlayerCount; ++s) {
            const auto& player = world.getPlayerState(s);
            turns[s] = static_cast<unsigned>(player.played_n_thieped_card_collection.size());
        }
        while (!replay.isOver()) {
            const unsigned mover = replay.getNextPlayerIndex();
            if (replay.getRound() == 5) {
                turns[mover] = 4;
            } else if (replay.getRound() == 6) {
                turns[mover] = 5;
            }
            const Action made = recordedMove(line, mover, turns[mover]++);
            if (mover != seat) {
                ASSERT_EQ(made, SmallestCardRule::choose(replay))
                    << "position " << i << ", seat " << mover;
            } else {
                const auto legal = replay.getActions();
                ASSERT_NE(std::find(legal.begin(), legal.end(), made), legal.end())
                    << "position " << i << ": " << made;
            }
            replay.applyAction(made);
        }
        EXPECT_TRUE(replay == line) << "position " << i;

        State byRule = world;
        while (!byRule.isOver()) {
            byRule.applyAction(SmallestCardRule::choose(byRule));
        }
        const float ruleValue = solver.valueOf(byRule);
        EXPECT_FLOAT_EQ(WorldSolver(seat, WorldSolver::Reward::Lead, 0).value(world), ruleValue)
            << "position " << i;
        const float one = WorldSolver(seat, WorldSolver::Reward::Lead, 1).value(world);
        EXPECT_GE(one, ruleValue) << "position " << i;
        EXPECT_GE(solver.value(world), one) << "position " << i;
    }
}

Parameter readingEveryone(std::int64_t ms) {
    // Solving reads seats by the rule, which needs the folds where they lie.
    Parameter parameter = Parameter::forExpertSeeingFolds(ms);
    parameter.solveReadWorlds = true;
    parameter.solveInTrees = false;
    parameter.smallestCardBelief.fill(1.0f);
    return parameter;
}

// The worlds are solved only while every other seat still in the deal is
// read by the rule: a seat out of the deal (guc tung) need not be.
TEST(SolvedWorlds, SolveOnlyWhileEveryOtherSeatInTheDealIsRead) {
    const State start = seededDeal(0);
    const unsigned mover = start.getNextPlayerIndex();
    const unsigned other = (mover + 1) % State::kPlayerCount;
    Parameter parameter = readingEveryone(350);
    EXPECT_TRUE(parameter.solvesWorldsIn(start));
    parameter.smallestCardBelief[mover] = 0.0f;
    EXPECT_TRUE(parameter.solvesWorldsIn(start)) << "the mover need not read itself";
    parameter.smallestCardBelief[other] = Parameter::kRuleReadingBelief - 0.01f;
    EXPECT_FALSE(parameter.solvesWorldsIn(start));

    Parameter off = readingEveryone(350);
    off.solveReadWorlds = false;
    EXPECT_FALSE(off.solvesWorldsIn(start));
    Parameter noReading = readingEveryone(350);
    noReading.readSmallestCardRule = false;
    EXPECT_FALSE(noReading.solvesWorldsIn(start)) << "the re-deal must read the seats too";

    // In the late-round world seats 1, 3, 4 and 5 are out: seat 2 is all
    // that must be read.
    const State late = lateRoundWorld();
    Parameter onlySeatTwo = readingEveryone(350);
    onlySeatTwo.smallestCardBelief = {0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(onlySeatTwo.solvesWorldsIn(late));
    onlySeatTwo.smallestCardBelief[2] = 0.5f;
    EXPECT_FALSE(onlySeatTwo.solvesWorldsIn(late));
}

// The agreeing re-deal keeps its counts for the last position on its thread
// and shuffles their free cards in place, so its draws repeat from a seed
// only once another position has made it count afresh.
void seedSearch(std::uint32_t seed) {
    engine_rokka::rokka::ConsistentRedeal::redeal(seededDeal(1000));
    engine_rokka::rokka::RandomizedNodeCreator::seedThisThread(seed);
    engine_rokka::rokka::ConsistentRedeal::seedThisThread(seed);
    State::seedRandomMoves(seed);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(seed);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpectationEngineTag>(seed);
}

// With the flag off, or with a seat in the deal not read, the expert's move
// is the one its trees choose, draw for draw.
TEST(SolvedWorlds, WithoutEverySeatReadTheExpertChoosesByItsTrees) {
    Parameter shipped = Parameter::forExpertSeeingFolds(350);
    ASSERT_TRUE(shipped.solveReadWorlds && shipped.solveInTrees);
    shipped.parallelTaskCount = 1;
    shipped.timeLimitMs = 60000;
    shipped.iterationLimitPerTree = 1500;
    // Unweighed worlds, whose draws repeat from a seed.
    shipped.weighedWorlds = 1;
    shipped.smallestCardBelief = {1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f};
    Parameter flagOff = shipped;
    flagOff.solveReadWorlds = false;
    flagOff.smallestCardBelief.fill(1.0f);
    const Parameter& seatNotRead = shipped;
    const auto trees = engine_rokka::rokka::makeExpertTreeBuilder(shipped);
    const auto treesReadingAll = engine_rokka::rokka::makeExpertTreeBuilder(flagOff);
    const auto all = positions(6);
    unsigned compared = 0;
    for (std::size_t i = 0; i < all.size(); i += 3) {
        const State& state = all[i];
        if (state.getNextPlayerIndex() == 3 || state.isFinished(3)) {
            continue;
        }
        ASSERT_FALSE(seatNotRead.solvesWorldsIn(state));
        ASSERT_FALSE(flagOff.solvesWorldsIn(state));
        const auto seed = static_cast<std::uint32_t>(i + 5);
        seedSearch(seed);
        const Action byTrees = trees.computeActions(state);
        seedSearch(seed);
        EXPECT_EQ(engine_rokka::rokka::chooseExpertMove(state, seatNotRead), byTrees)
            << "position " << i;
        seedSearch(seed);
        const Action byTreesReadingAll = treesReadingAll.computeActions(state);
        seedSearch(seed);
        EXPECT_EQ(engine_rokka::rokka::chooseExpertMove(state, flagOff), byTreesReadingAll)
            << "position " << i;
        ++compared;
    }
    EXPECT_GT(compared, 5u);
}

// Four tasks solve side by side on the expert's workers, or grow trees with
// solved playouts: every move legal (and clean under the thread sanitizer),
// a raised stop flag still answers with a legal move, and the statistics
// count the worlds.
TEST(SolvedWorlds, TheExpertSolvingWorldsPicksLegalMoves) {
    Parameter parameter = readingEveryone(5);
    parameter.solvedWorldLimit = 40;
    Parameter inTrees = parameter;
    inTrees.solveInTrees = true;
    inTrees.iterationLimitPerTree = 60;
    std::atomic<bool> stopped{true};
    const auto all = positions(12, 3);
    ASSERT_GT(all.size(), 60u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const State& state = all[i];
        ASSERT_TRUE(parameter.solvesWorldsIn(state));
        const auto legal = state.getActions();
        SolvedWorlds::Statistics statistics;
        const Action chosen =
            i % 5 == 4   ? SolvedWorlds::choose(state, parameter, &stopped, &statistics)
            : i % 5 == 3 ? engine_rokka::rokka::chooseExpertMove(state, inTrees)
                         : engine_rokka::rokka::chooseExpertMove(state, parameter);
        EXPECT_NE(std::find(legal.begin(), legal.end(), chosen), legal.end())
            << "position " << i << ": " << chosen;
        if (i % 5 == 4 && legal.size() > 1) {
            EXPECT_GE(statistics.worlds, 1u);
            EXPECT_LE(statistics.worlds, 4u * parameter.solvedWorldLimit);
        }
    }
}

}  // namespace
