/*
 * Grows information-set trees over small toy games while telling them how some seats are expected
 * to move, then reads the finished trees back through their child and sibling links. An
 * expectation pairs a belief per seat with a rule naming that seat's move in a given world. The
 * tests look at the root's preferred move, at the children of a fully believed seat, and at
 * whether zero beliefs leave growth unchanged. The Nim tests use a root creator that alternates
 * two pile sizes, so one node may stand for two worlds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "NimState.h"
#include "ReplyState.h"
#include "SameTrees.h"
#include "mcts/Arena.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Node.h"
#include "mcts/NodeCreator.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/normalizer/ApproxSigmoid.h"

namespace {

using mcts_test::NimAction;
using mcts_test::NimState;
using mcts_test::ReplyAction;
using mcts_test::ReplyState;

template <class NodeT>
using Lead =
    mcts_rokka::backpropagation::MaximizeRewardDifference<NodeT,
                                                          mcts_rokka::normalizer::ApproxSigmoid>;

// The deadline lies far enough ahead that the clock should not be what ends a growth, which would
// make the trees depend on the machine's speed.
auto later() {
    return std::chrono::steady_clock::now() + std::chrono::seconds(30);
}

// Ties go to the earlier child, since only a strictly higher count replaces it. A node without
// children yields null, so callers that dereference the result need a grown tree.
template <class TreeNode>
const TreeNode* mostVisited(const TreeNode& node) {
    const TreeNode* most = node.firstChild();
    for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
        if (child->getVisitCount() > most->getVisitCount()) {
            most = child;
        }
    }
    return most;
}

// Against a seat 1 that chooses for itself the sure win is right; against
// one known to give, handing it the choice is.
TEST(ExpectedMoves, ABelievedReplyChangesTheSearchersChoice) {
    using Node = mcts_rokka::Node<ReplyState>;
    using Expectation = mcts_test::FirstMoveExpectation<ReplyState, 2>;
    using Tree = mcts_rokka::InformationSetTree<ReplyState, mcts_rokka::StateCopyNodeCreator<Node>,
                                                Lead<Node>, Expectation>;
    static_assert(Tree::kExpectsMoves);
    const mcts_rokka::StateCopyNodeCreator<Node> creator;
    mcts_rokka::Arena arena;
    const struct {
        float belief;
        ReplyAction::Kind chosen;
    } cases[] = {{0.0f, ReplyAction::Kind::Sure}, {1.0f, ReplyAction::Kind::Offer}};
    for (const auto& c : cases) {
        // Only seat 1's belief varies; the searching seat 0 keeps 0 and so is never bound to a
        // move.
        Tree tree(4000, creator, Lead<Node>(), 2.0f, false, Expectation{{0.0f, c.belief}});
        tree.grow(ReplyState(), arena, later());
        EXPECT_EQ(mostVisited(tree.getRoot())->getAction().getKind(), c.chosen)
            << "belief " << c.belief;
    }
}

// Worlds of one pile or one stone more, alternately: a seat's rule can name
// another move in each.
template <class NodeT>
class OneMoreStoneCreator final : public mcts_rokka::NodeCreator<NodeT> {
public:
    NimState createRootState(const NimState& state) const override {
        // The counter is per creator: from 14 stones successive calls give 14, 15, 14 and so on.
        // It is mutable because this override is const.
        return NimState(state.getStones() + (worlds_++ % 2), state.getPlayerCount());
    }

private:
    mutable unsigned worlds_ = 0;
};

// Takes one more stone than the pile's remainder by three.
struct RemainderRule {
    float beliefs[3] = {};
    float getBelief(unsigned seat) const { return seat < 3 ? beliefs[seat] : 0.0f; }
    NimAction expectedMove(const NimState& world, unsigned) const {
        // The result is 1 to 3, capped at the pile: 14 stones give 14 % 3 + 1 = 3, 15 give 1, and
        // 2 would give 3 but take 2. An empty pile would yield a take of 0, so callers rule out
        // finished worlds first.
        const unsigned take = world.getStones() % 3 + 1;
        return NimAction(take < world.getStones() ? take : world.getStones());
    }
};

using NimNode = mcts_rokka::Node<NimState>;
using ExpectingNimTree = mcts_rokka::InformationSetTree<NimState, OneMoreStoneCreator<NimNode>,
                                                        Lead<NimNode>, RemainderRule>;

// Walks the tree in both worlds at once (a node may be reachable in one of
// them only) and checks every child of a node where seat 1 moves.
void checkBelievedChildren(const ExpectingNimTree::Node& node, std::vector<NimState> worlds,
                           const RemainderRule& rule, unsigned& believedNodes) {
    for (const auto* child = node.firstChild(); child != nullptr; child = child->nextSibling()) {
        std::vector<NimState> reached;
        bool ruleMove = false;
        for (const NimState& world : worlds) {
            // Skipping a take larger than the pile also keeps applyAction from wrapping the
            // unsigned stone count.
            if (world.isTerminal() || child->getAction().getTake() > world.getStones()) {
                continue;
            }
            // One agreeing world is enough. After seat 0 takes 1 from 14 or 15, the rule names 2
            // for 13 stones and 3 for 14, so seat 1 may have children 2 and 3 but not 1.
            ruleMove = ruleMove || rule.expectedMove(world, 1) == child->getAction();
            NimState next = world;
            next.applyAction(child->getAction());
            reached.push_back(next);
        }
        // A failed assertion leaves only this call, not the callers above it. Passing means that
        // some world allows the move.
        ASSERT_FALSE(reached.empty());
        if (child->getPlayerIndex() == 1) {
            ++believedNodes;
            EXPECT_TRUE(ruleMove) << "seat 1 took " << child->getAction().getTake();
        }
        checkBelievedChildren(*child, reached, rule, believedNodes);
    }
}

TEST(ExpectedMoves, ABelievedSeatsChildrenAreItsRulesMovesInTheWorlds) {
    const OneMoreStoneCreator<NimNode> creator;
    const RemainderRule rule{{0.0f, 1.0f, 0.0f}};
    mcts_rokka::Arena arena;
    ExpectingNimTree tree(5000, creator, Lead<NimNode>(), 2.0f, false, rule);
    tree.grow(NimState(14, 3), arena, later());
    unsigned believedNodes = 0;
    // These two worlds must match what the creator makes from 14 stones, or valid children would
    // be reported as wrong.
    checkBelievedChildren(tree.getRoot(), {NimState(14, 3), NimState(15, 3)}, rule, believedNodes);
    // Guards against an empty pass: a tree with no children for seat 1 would satisfy the walk.
    EXPECT_GT(believedNodes, 100u);
}

using test_support::expectSameTrees;

// With every belief 0 the tree draws and grows exactly as without an
// expectation.
TEST(ExpectedMoves, BeliefsOfZeroGrowTheTreeOfNoExpectation) {
    using PlainTree =
        mcts_rokka::InformationSetTree<NimState, OneMoreStoneCreator<NimNode>, Lead<NimNode>>;
    static_assert(!PlainTree::kExpectsMoves);
    // Both trees draw from the same engines, so these are seeded again before each growth.
    const auto seed = [] {
        mcts_rokka::random::seedEngines<NimState>(3);
        mcts_rokka::random::seedEngines<mcts_rokka::ExpansionEngineTag>(5);
    };
    mcts_rokka::Arena plainArena;
    mcts_rokka::Arena expectingArena;
    // Each tree gets its own creator so that both start with the 20-stone world; a shared one
    // would carry its count into the second growth.
    const OneMoreStoneCreator<NimNode> plainCreator;
    const OneMoreStoneCreator<NimNode> expectingCreator;
    seed();
    PlainTree plain(3000, plainCreator, Lead<NimNode>(), 2.0f);
    plain.grow(NimState(20, 3), plainArena, later());
    seed();
    ExpectingNimTree expecting(3000, expectingCreator, Lead<NimNode>(), 2.0f, false,
                               RemainderRule{});
    expecting.grow(NimState(20, 3), expectingArena, later());
    expectSameTrees(plain.getRoot(), expecting.getRoot());
}

}  // namespace
