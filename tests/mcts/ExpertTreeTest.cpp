/*
 * Checks scoring rules, a vote and two tree options on toy games small enough to work out by hand.
 * The scoring rules are first fed finished states or hand-linked nodes, and then own points and
 * the lead are each put into a whole search to show that they choose different moves. The tree
 * tests vary one setting at a time, the expansion threshold or the merging of hidden moves, and
 * compare node counts and the most visited root move.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "GambleState.h"
#include "HiddenMoveState.h"
#include "NimState.h"
#include "mcts/Arena.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Node.h"
#include "mcts/NodeCreator.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/backpropagation/ScaledOwnReward.h"
#include "mcts/backpropagation/WinningSeat.h"
#include "mcts/normalizer/ApproxSigmoid.h"
#include "mcts/parallel/BestMean.h"

namespace {

using mcts_test::GambleAction;
using mcts_test::GambleState;
using mcts_test::NimAction;
using mcts_test::NimState;
using GambleNode = mcts_rokka::Node<GambleState>;
using NimNode = mcts_rokka::Node<NimState>;

template <class NodeT>
using OwnPoints = mcts_rokka::backpropagation::ScaledOwnReward<NodeT>;
template <class NodeT>
using Lead =
    mcts_rokka::backpropagation::MaximizeRewardDifference<NodeT,
                                                          mcts_rokka::normalizer::ApproxSigmoid>;

TEST(ScaledOwnReward, MapsEachSeatsOwnRewardOntoTheUnitRange) {
    struct Case {
        bool heads;
        float values[3];
    };
    // Gamble won: 5, -1, -1; lost: -10, 10, 0 (range -10 .. 10).
    const Case cases[] = {{true, {0.75f, 0.45f, 0.45f}}, {false, {0.0f, 1.0f, 0.5f}}};
    // The value is (reward + 10) / 20: 5 gives 0.75, -1 gives 0.45, -10 gives 0, 10 gives 1 and 0
    // gives 0.5.
    const OwnPoints<GambleNode> scoring(-10.0f, 10.0f);
    for (const Case& c : cases) {
        GambleState state;
        state.setHeads(c.heads);
        state.applyAction(GambleAction(GambleAction::Kind::Gamble));
        const auto values = scoring.computeValues(state);
        for (unsigned seat = 0; seat < 3; ++seat) {
            EXPECT_FLOAT_EQ(values[seat], c.values[seat]) << "seat " << seat;
        }
    }
    // Rewards beyond the range stay inside [0, 1].
    GambleState lost;
    // The coin starts as tails, so this gamble is lost without setting it. On the range -5 .. 5
    // the rewards -10 and 10 would map to -0.5 and 1.5, and are held at 0 and 1.
    lost.applyAction(GambleAction(GambleAction::Kind::Gamble));
    const auto narrow = OwnPoints<GambleNode>(-5.0f, 5.0f).computeValues(lost);
    EXPECT_FLOAT_EQ(narrow[0], 0.0f);
    EXPECT_FLOAT_EQ(narrow[1], 1.0f);
    // A range whose ends are equal has no width to divide by, so it must be refused on
    // construction.
    EXPECT_THROW(OwnPoints<GambleNode>(1.0f, 1.0f), std::invalid_argument);
}

TEST(ScaledOwnReward, CreditsEachNodeWithTheValueOfItsMover) {
    NimState state(2);
    NimNode root = NimNode::createRoot(state);
    // The nodes are linked by hand as a path: seat 0 takes one stone, then seat 1 takes the last
    // one, which makes the second node terminal. The state is played through the same two moves
    // below so that it matches that leaf.
    NimNode first(&root, 0, NimAction(1), false);
    NimNode second(&first, 1, NimAction(1), true);
    state.applyAction(NimAction(1));
    state.applyAction(NimAction(1));  // seat 1 took the last stone
    ASSERT_TRUE(state.isTerminal());
    // On the range -1 .. 1 the winner's +1 becomes 1 and the loser's -1 becomes 0. The update
    // starts at the leaf and has to reach the root through the parents.
    OwnPoints<NimNode>(-1.0f, 1.0f).update(second, state);
    EXPECT_FLOAT_EQ(second.getReward(), 1.0f);
    EXPECT_FLOAT_EQ(first.getReward(), 0.0f);
    EXPECT_EQ(first.getVisitCount(), 1u);
    EXPECT_EQ(root.getVisitCount(), 1u);
    // The root counts the visit but gets no reward, as no move of this path led into it.
    EXPECT_FLOAT_EQ(root.getReward(), 0.0f);
}

TEST(WinningSeat, ScoresOneForTheSeatWithTheMostPointsAlone) {
    struct Case {
        GambleAction::Kind move;
        bool heads;
        float values[3];
    };
    // Sure: -1, 5, -1; gamble won: 5, -1, -1; lost: -10, 10, 0.
    const Case cases[] = {{GambleAction::Kind::Safe, false, {0, 1, 0}},
                          {GambleAction::Kind::Gamble, true, {1, 0, 0}},
                          {GambleAction::Kind::Gamble, false, {0, 1, 0}}};
    for (const Case& c : cases) {
        GambleState state;
        state.setHeads(c.heads);
        state.applyAction(GambleAction(c.move));
        const auto values =
            mcts_rokka::backpropagation::WinningSeat<GambleNode>().computeValues(state);
        for (unsigned seat = 0; seat < 3; ++seat) {
            EXPECT_FLOAT_EQ(values[seat], c.values[seat]) << "seat " << seat;
        }
    }
}

// Runs one search that differs from call to call only in its scoring, then reads the choice off
// the visits; on equal visits the earlier child stays. The creator alternates heads and tails from
// world to world, so the gamble is judged over both sides of the coin.
template <class Backpropagation>
GambleAction::Kind mostVisitedGambleChoice(Backpropagation backpropagation) {
    using Tree = mcts_rokka::InformationSetTree<GambleState, mcts_test::CoinTossCreator<GambleNode>,
                                                Backpropagation>;
    const mcts_test::CoinTossCreator<GambleNode> creator;
    mcts_rokka::Arena arena;
    Tree tree(3000, creator, std::move(backpropagation));
    tree.grow(GambleState(), arena, Tree::Clock::now() + std::chrono::seconds(10));
    const auto* most = tree.getRoot().firstChild();
    for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
        if (child->getVisitCount() > most->getVisitCount()) {
            most = child;
        }
    }
    return most->getAction().getKind();
}

// The safe move keeps more points on average; only the reward in points
// sees that, the lead over the best other seat prefers the gamble.
TEST(ScaledOwnReward, ChoosesTheMoveWithTheBetterMeanInPoints) {
    // In own points the safe move is worth (-1 + 10) / 20 = 0.45 and the gamble (0.75 + 0) / 2 =
    // 0.375.
    EXPECT_EQ(mostVisitedGambleChoice(OwnPoints<GambleNode>(-10.0f, 10.0f)),
              GambleAction::Kind::Safe);
    // As a lead the safe move is 6 behind, about 0.07 after the sigmoid. The gamble is 6 ahead or
    // 20 behind, about 0.93 or 0.02, which averages near 0.48.
    EXPECT_EQ(mostVisitedGambleChoice(Lead<GambleNode>()), GambleAction::Kind::Gamble);
}

// The best summed mean wins among the moves with enough summed visits; a
// move seen rarely cannot win on a lucky mean.
TEST(BestMean, PicksTheBestMeanAmongTheWellVisitedMoves) {
    using Child = mcts_rokka::parallel::RootChild<NimAction>;
    // Distinct takes get distinct hashes here, and equal actions get equal ones, which the summing
    // over trees relies on.
    struct TakeHash {
        std::size_t operator()(const NimAction& a) const { return a.getTake(); }
    };
    struct Case {
        const char* name;
        std::vector<Child> children;
        unsigned chosen;
    };
    // The floor is half the visits of the most visited move, after summing. With 100 visits at the
    // top, 60 visits and a mean of 0.7 beat 0.6, while 40 visits are too few even at 0.975. In the
    // summed case take 1 has 60 / 100 and take 2 has 40 / 50; exactly 50 visits still meet the
    // floor. No children give the default action, a take of 0.
    const Case cases[] = {
        {"better mean, fewer visits", {{NimAction(1), 100, 60}, {NimAction(2), 60, 42}}, 2},
        {"below the floor", {{NimAction(1), 100, 60}, {NimAction(2), 40, 39}}, 1},
        {"summed over trees",
         {{NimAction(1), 50, 30}, {NimAction(2), 50, 40}, {NimAction(1), 50, 30}},
         2},
        {"equal means: more visits", {{NimAction(1), 60, 30}, {NimAction(2), 80, 40}}, 2},
        {"nothing", {}, 0},
    };
    const mcts_rokka::parallel::BestMean<NimAction, TakeHash> vote(0.5);
    for (const Case& c : cases) {
        EXPECT_EQ(vote.choose(c.children).getTake(), c.chosen) << c.name;
    }
}

// Counts the node itself along with its whole subtree, so a root without children gives 1.
template <class NodeT>
unsigned countNodes(const NodeT& node) {
    unsigned total = 1;
    for (const NodeT* child = node.firstChild(); child != nullptr; child = child->nextSibling()) {
        total += countNodes(*child);
    }
    return total;
}

// A node gains children only after some visits: far fewer nodes for the
// same iterations on a pile too big to exhaust, and the tree still finds
// Nim's winning move (leave a multiple of four).
TEST(InformationSetTree, AnExpansionThresholdSavesNodesAndKeepsTheWinningMove) {
    using Tree = mcts_rokka::InformationSetTree<NimState, mcts_rokka::StateCopyNodeCreator<NimNode>,
                                                Lead<NimNode>>;
    const mcts_rokka::StateCopyNodeCreator<NimNode> creator;
    const auto later = [] { return Tree::Clock::now() + std::chrono::seconds(10); };
    mcts_rokka::Arena arena;
    // The last argument is the expansion threshold, 1 here and 8 for the sparse tree; everything
    // else is the same. With a threshold of 1 nearly each iteration is expected to add a node,
    // hence more than 5000 nodes from 6000 iterations.
    Tree classic(6000, creator, Lead<NimNode>(), 2.0f, 1);
    classic.grow(NimState(60), arena, later());
    // The count is kept as a number before the next tree grows in the same arena, so the later
    // comparison does not need the nodes of this tree.
    const unsigned classicNodes = countNodes(classic.getRoot());
    EXPECT_GT(classicNodes, 5000u);
    Tree sparse(6000, creator, Lead<NimNode>(), 2.0f, 8);
    sparse.grow(NimState(60), arena, later());
    EXPECT_LT(countNodes(sparse.getRoot()) * 4, classicNodes);

    // These piles leave 12 after takes of 1, 2 and 3, which is stones % 4. A pile of 12 or 16
    // would not do, as there no move wins.
    for (unsigned stones : {13u, 14u, 15u}) {
        Tree tree(20000, creator, Lead<NimNode>(), 2.0f, 8);
        tree.grow(NimState(stones), arena, later());
        const Tree::Node* most = tree.getRoot().firstChild();
        unsigned children = 0;
        for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
            ++children;
            if (child->getVisitCount() > most->getVisitCount()) {
                most = child;
            }
        }
        // The threshold delays new children but must not leave a legal root move untried.
        EXPECT_EQ(children, 3u);
        EXPECT_EQ(most->getAction().getTake(), stones % 4) << stones << " stones";
    }
}

// A tree that branches on where seat 1 hid the stone lets seat 0 guess as
// if it had seen it; merging the hidden moves into one node makes seat 0's
// guess one choice over both places, worth nothing, so it takes the sure win.
TEST(InformationSetTree, MergedHiddenMovesGiveTheSearcherNoKnowledgeItLacks) {
    using Kind = mcts_test::HiddenMoveAction::Kind;
    using Node = mcts_rokka::Node<mcts_test::HiddenMoveState>;
    using Tree = mcts_rokka::InformationSetTree<mcts_test::HiddenMoveState,
                                                mcts_rokka::StateCopyNodeCreator<Node>, Lead<Node>>;
    // Both runs below use this one tree type and differ only in the merged flag passed to the
    // constructor.
    static_assert(Tree::kStateHidesMoves);
    const mcts_rokka::StateCopyNodeCreator<Node> creator;
    mcts_rokka::Arena arena;
    for (const bool merged : {false, true}) {
        Tree tree(5000, creator, Lead<Node>(), 2.0f, 1, merged);
        tree.grow(mcts_test::HiddenMoveState(), arena,
                  Tree::Clock::now() + std::chrono::seconds(10));
        const Tree::Node* most = tree.getRoot().firstChild();
        for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
            if (child->getVisitCount() > most->getVisitCount()) {
                most = child;
            }
        }
        // When apart, each hiding place has its own guesses below it, so the game looks like a
        // sure +1 and beats 0.25. When merged, one guess meets both places and averages (1 - 1) /
        // 2 = 0, so the sure 0.25 wins.
        EXPECT_EQ(most->getAction().getKind(), merged ? Kind::Sure : Kind::Game)
            << (merged ? "merged" : "apart");
        // Below the game, seat 1's node has one child when merged, two apart.
        const Tree::Node* game = tree.getRoot().firstChild();
        // The walk has no end check: it relies on both root moves having been expanded, whichever
        // of them came first.
        while (game->getAction().getKind() != Kind::Game) {
            game = game->nextSibling();
        }
        unsigned hides = 0;
        for (const auto* child = game->firstChild(); child != nullptr;
             child = child->nextSibling()) {
            ++hides;
        }
        EXPECT_EQ(hides, merged ? 1u : 2u);
    }
}

}  // namespace
