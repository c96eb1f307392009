#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "HiddenMoveState.h"
#include "NimState.h"
#include "mcts/Arena.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Node.h"
#include "mcts/NodeCreator.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/normalizer/ApproxSigmoid.h"

namespace {

using mcts_test::NimAction;
using mcts_test::NimState;
using NimNode = mcts_rokka::Node<NimState>;

template <class NodeT>
using Lead =
    mcts_rokka::backpropagation::MaximizeRewardDifference<NodeT,
                                                          mcts_rokka::normalizer::ApproxSigmoid>;

// A tree that branches on where seat 1 hid the stone lets seat 0 guess as
// if it had seen it; merging the hidden moves into one node makes seat 0's
// guess one choice over both places, worth nothing, so it takes the sure win.
TEST(InformationSetTree, MergedHiddenMovesGiveTheSearcherNoKnowledgeItLacks) {
    using Kind = mcts_test::HiddenMoveAction::Kind;
    using Node = mcts_rokka::Node<mcts_test::HiddenMoveState>;
    using Tree = mcts_rokka::InformationSetTree<mcts_test::HiddenMoveState,
                                                mcts_rokka::StateCopyNodeCreator<Node>, Lead<Node>>;
    static_assert(Tree::kStateHidesMoves);
    const mcts_rokka::StateCopyNodeCreator<Node> creator;
    mcts_rokka::Arena arena;
    for (const bool merged : {false, true}) {
        Tree tree(5000, creator, Lead<Node>(), 2.0f, merged);
        tree.grow(mcts_test::HiddenMoveState(), arena,
                  Tree::Clock::now() + std::chrono::seconds(10));
        const Tree::Node* most = tree.getRoot().firstChild();
        for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
            if (child->getVisitCount() > most->getVisitCount()) {
                most = child;
            }
        }
        EXPECT_EQ(most->getAction().getKind(), merged ? Kind::Sure : Kind::Game)
            << (merged ? "merged" : "apart");
        // Below the game, seat 1's node has one child when merged, two apart.
        const Tree::Node* game = tree.getRoot().firstChild();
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
