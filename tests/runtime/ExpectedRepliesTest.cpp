#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "SameTrees.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SearchShape.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/State.h"
#include "mcts/Arena.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/InformationSetTree.h"
#include "mcts/NodeCreator.h"
#include "mcts/Random.h"
#include "mcts/TreeBuilder.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::ExpertNodeCreator;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::SearchShape;
using engine_rokka::rokka::SmallestCardExpectation;
using engine_rokka::rokka::SmallestCardRule;
using engine_rokka::rokka::State;

State seededDeal(unsigned d) {
    State state(engine_rokka::rokka::seededLeader(d), engine_rokka::rokka::seededHands(31, d));
    state.checkInstantWin(state.getNextPlayerIndex());
    return state;
}

// Positions of seeded random play where some seat is to move.
std::vector<State> positions(unsigned deals) {
    std::vector<State> found;
    State::seedRandomMoves(77);
    std::mt19937 pick(77);
    for (unsigned d = 0; d < deals; ++d) {
        for (State state = seededDeal(d); !state.isOver(); state.playRandomMove()) {
            if (pick() % 4 == 0) {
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
        const auto card = player.played_n_thieped_card_collection[turn];
        return player.thieped_card_collection.contains(card) ? Action::createThiepAction(card)
                                                             : Action::createPlayAction(card);
    }
    return turn == 4 ? Action::createTrungAction(player.trung_card)
                     : Action::createXoAction(player.xo_card);
}

// A playout with beliefs of 1 replays the rule for those seats: stepping
// through the deal again, every believed seat's move is the rule's and the
// others' are the ones the playout recorded, and the replay ends in the
// playout's state. Beliefs of 0 draw exactly as the random playout.
TEST(ExpectedReplies, PlayoutsReplayTheRuleForBelievedSeats) {
    const struct {
        const char* name;
        State::SeatShares shares;
    } cases[] = {
        {"nobody believed", {}},
        {"all but seat 0", {0, 1, 1, 1, 1, 1}},
        {"seats 2 and 5", {0, 0, 1, 0, 0, 1}},
        {"every seat", {1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        for (unsigned d = 0; d < 60; ++d) {
            const State start = seededDeal(d);
            State::seedRandomMoves(d + 1);
            State played = start;
            played.playOut(c.shares);
            ASSERT_TRUE(played.isOver()) << c.name;
            if (std::all_of(c.shares.begin(), c.shares.end(), [](float s) { return s == 0; })) {
                State::seedRandomMoves(d + 1);
                State random = start;
                random.playOut();
                EXPECT_TRUE(random == played) << c.name << ", deal " << d;
                continue;
            }
            State replay = start;
            unsigned turns[State::kPlayerCount] = {};
            while (!replay.isOver()) {
                const unsigned seat = replay.getNextPlayerIndex();
                const Action made = recordedMove(played, seat, turns[seat]++);
                if (c.shares[seat] == 1) {
                    ASSERT_EQ(made, SmallestCardRule::choose(replay))
                        << c.name << ", deal " << d << ", seat " << seat;
                }
                replay.applyAction(made);
            }
            EXPECT_TRUE(replay == played) << c.name << ", deal " << d;
        }
    }
}

// The searcher's own playout moves follow the rule with its own share only
// while it reads another seat at least as surely as the reading asks:
// with seats read it replays the rule like them; with beliefs below that its
// moves are drawn exactly as without an own share.
TEST(ExpectedReplies, TheSearchersOwnShareAppliesOnlyWhileAnotherSeatIsRead) {
    for (unsigned d = 0; d < 60; ++d) {
        const State start = seededDeal(d);
        const unsigned searcher = start.getNextPlayerIndex();
        State::SeatShares read{};
        State::SeatShares doubted{};
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            read[seat] = seat == searcher ? 0.0f : 1.0f;
            doubted[seat] = seat == searcher ? 0.0f : 0.5f;
        }

        State::seedRandomMoves(d + 1);
        State played = start;
        SmallestCardExpectation(read, 1.0f, SearchShape::kRuleReadingBelief)
            .playOut(played, searcher);
        ASSERT_TRUE(played.isOver());
        State replay = start;
        unsigned turns[State::kPlayerCount] = {};
        while (!replay.isOver()) {
            const unsigned seat = replay.getNextPlayerIndex();
            const Action made = recordedMove(played, seat, turns[seat]++);
            ASSERT_EQ(made, SmallestCardRule::choose(replay)) << "deal " << d << ", seat " << seat;
            replay.applyAction(made);
        }

        const auto seedPlayout = [d] {
            State::seedRandomMoves(d + 1);
            mcts_rokka::random::seedEngines<mcts_rokka::ExpectationEngineTag>(d + 1);
        };
        seedPlayout();
        State withShare = start;
        SmallestCardExpectation(doubted, 1.0f, SearchShape::kRuleReadingBelief)
            .playOut(withShare, searcher);
        seedPlayout();
        State without = start;
        without.playOut(doubted);
        EXPECT_TRUE(withShare == without) << "deal " << d;
    }
}

using engine_rokka::rokka::SearchBackpropagation;
using engine_rokka::rokka::SearchNode;
using PeekTree = mcts_rokka::InformationSetTree<State, mcts_rokka::StateCopyNodeCreator<SearchNode>,
                                                SearchBackpropagation, SmallestCardExpectation>;

auto later() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(60);
}

// Replays the tree's moves from the root: a believed seat's node has one
// child, its rule's move in the deal as the searcher sees it.
void checkExpectedChildren(const PeekTree::Node& node, const State& state, unsigned searcher,
                           unsigned& believedNodes) {
    unsigned children = 0;
    for (const auto* child = node.firstChild(); child != nullptr; child = child->nextSibling()) {
        ++children;
    }
    if (children == 0) {
        return;
    }
    const unsigned mover = state.getNextPlayerIndex();
    if (mover != searcher) {
        ++believedNodes;
        EXPECT_EQ(children, 1u) << "round " << state.getRound() << ", seat " << mover;
        const Action rule = SmallestCardRule::choose(state);
        EXPECT_EQ(node.firstChild()->getAction(), State::observedBy(rule, mover, searcher));
    }
    for (const auto* child = node.firstChild(); child != nullptr; child = child->nextSibling()) {
        State next = state;
        next.applyAction(mover == searcher ? child->getAction() : SmallestCardRule::choose(state));
        checkExpectedChildren(*child, next, searcher, believedNodes);
    }
}

// Every seat believed, the searcher too: its own moves are still all
// searched.
TEST(ExpectedReplies, ABelievedSeatsOnlyChildIsItsRulesMove) {
    const mcts_rokka::StateCopyNodeCreator<SearchNode> creator;
    mcts_rokka::Arena arena;
    SmallestCardExpectation::Beliefs everyone;
    everyone.fill(1.0f);
    for (unsigned d = 0; d < 4; ++d) {
        const State state = seededDeal(d);
        if (state.isOver()) {
            continue;
        }
        PeekTree tree(4000, creator, {}, 2.0f, true, SmallestCardExpectation(everyone));
        tree.grow(state, arena, later());
        unsigned rootChildren = 0;
        for (const auto* c = tree.getRoot().firstChild(); c != nullptr; c = c->nextSibling()) {
            ++rootChildren;
        }
        EXPECT_EQ(rootChildren, state.getActions().size());
        unsigned believedNodes = 0;
        checkExpectedChildren(tree.getRoot(), state, state.getNextPlayerIndex(), believedNodes);
        EXPECT_GT(believedNodes, 100u);
    }
}

struct Trees {
    using Plain = mcts_rokka::InformationSetTree<State, ExpertNodeCreator, SearchBackpropagation>;
    using Expecting =
        mcts_rokka::InformationSetTree<State, ExpertNodeCreator, SearchBackpropagation,
                                       SmallestCardExpectation>;
};

void seedSearch(std::uint32_t seed) {
    engine_rokka::rokka::RandomizedNodeCreator::seedThisThread(seed);
    engine_rokka::rokka::FaceDownRedeal::seedThisThread(seed);
    State::seedRandomMoves(seed);
    mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(seed);
}

using test_support::expectSameTrees;

// With every belief 0 the expert's trees, re-deals and playouts draw exactly
// as before, so its trees and its choices are the ones without beliefs. (On
// the expert's own re-deal, folds dealt again.)
TEST(ExpectedReplies, BeliefsOfZeroLeaveTheExpertsTreesAndChoices) {
    Parameter shipped = Parameter::forExpert(350);
    const ExpertNodeCreator creator;
    mcts_rokka::Arena plainArena;
    mcts_rokka::Arena expectingArena;
    const auto all = positions(6);
    ASSERT_GT(all.size(), 12u);
    for (std::size_t i = 0; i < all.size(); i += 6) {
        seedSearch(static_cast<std::uint32_t>(i + 1));
        Trees::Plain plain(1500, creator, {}, 2.0f, true);
        plain.grow(all[i], plainArena, later());
        seedSearch(static_cast<std::uint32_t>(i + 1));
        Trees::Expecting expecting(1500, creator, {}, 2.0f, true, SmallestCardExpectation());
        expecting.grow(all[i], expectingArena, later());
        expectSameTrees(plain.getRoot(), expecting.getRoot());
    }

    // The shipped builder against the same search with no expectation at all.
    Parameter oneTask = shipped;
    oneTask.timeLimitMs = 60000;
    SearchShape shape = SearchShape::of(shipped);
    shape.parallelTaskCount = 1;
    shape.iterationLimitPerTree = 1500;
    const auto expert = engine_rokka::rokka::makeExpertTreeBuilder(oneTask, shape);
    auto before = mcts_rokka::make_tree_builder(
        engine_rokka::rokka::ExpertVote(), creator,
        engine_rokka::rokka::SearchSelection(shape.exploration), SearchBackpropagation(),
        engine_rokka::rokka::SearchFinalSelection());
    before.setTimeLimit(oneTask.timeLimitMs)
        .setParallelTaskCount(1)
        .setIterationLimit(shape.iterationLimitPerTree)
        .setInformationSets(true)
        .setMergeHiddenMoves(true);
    for (std::size_t i = 0; i < all.size(); i += 3) {
        seedSearch(static_cast<std::uint32_t>(i + 7));
        const Action old = before.computeActions(all[i]);
        seedSearch(static_cast<std::uint32_t>(i + 7));
        EXPECT_EQ(expert.computeActions(all[i]), old) << "position " << i;
    }
}

// Four tasks share the expectation: every move legal (and clean under the
// thread sanitizer).
TEST(ExpectedReplies, TheExpertExpectingEveryOtherSeatPicksLegalMoves) {
    Parameter parameter = Parameter::forExpert(5);
    parameter.smallestCardBelief = {1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f};
    const auto builder = engine_rokka::rokka::makeExpertTreeBuilder(parameter);
    for (const State& state : positions(3)) {
        const Action chosen = builder.computeActions(state);
        const auto legal = state.getActions();
        EXPECT_NE(std::find(legal.begin(), legal.end(), chosen), legal.end()) << chosen;
    }
}

}  // namespace
