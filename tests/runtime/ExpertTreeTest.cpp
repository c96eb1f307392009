/*
 * Checks how folds of other seats appear in the expert's information-set tree. The first test pins
 * down State::observedBy, which strips the card from a fold when another seat looks at it. The
 * second grows a tree from one fixed deal, once with merging off and once with it on, and
 * countFolds sorts the fold nodes by who folded and whether the node still holds a card.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "RokkaFixtures.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/State.h"
#include "mcts/Arena.h"
#include "mcts/InformationSetTree.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::RandomizedNodeCreator;
using engine_rokka::rokka::State;
using Tree = mcts_rokka::InformationSetTree<State, RandomizedNodeCreator,
                                            engine_rokka::rokka::SearchBackpropagation>;

TEST(ExpertTree, AFoldShowsItsCardToItsMoverAlone) {
    const Action fold = Action::createThiepAction(engine_rokka::rokka::RokkaCard(5));
    const Action play = Action::createPlayAction(engine_rokka::rokka::RokkaCard(5));
    EXPECT_EQ(State::observedBy(fold, 2, 2), fold);
    EXPECT_EQ(State::observedBy(fold, 2, 0), Action(Action::Type::Thiep, {}));
    EXPECT_EQ(State::observedBy(play, 2, 0), play);
}

struct Folds {
    unsigned ownHidden = 0;
    unsigned othersWithCard = 0;
    unsigned othersHidden = 0;
};

// Recurses through first children and their siblings, so each node below the given one is visited
// once and the given node itself is not counted. The counts are only added to, so the caller
// passes a fresh Folds per tree.
void countFolds(const Tree::Node& node, unsigned searcher, Folds& folds) {
    for (const Tree::Node* child = node.firstChild(); child != nullptr;
         child = child->nextSibling()) {
        if (child->getAction().getType() == Action::Type::Thiep) {
            const bool hidden = child->getAction().getCard().isNone();
            if (child->getPlayerIndex() == searcher) {
                folds.ownHidden += hidden ? 1 : 0;
            } else if (hidden) {
                ++folds.othersHidden;
            } else {
                ++folds.othersWithCard;
            }
        }
        countFolds(*child, searcher, folds);
    }
}

// The expert's tree branches on what its seat sees: another seat's fold is
// one node without a card, its own folds keep theirs.
TEST(ExpertTree, BranchesOnOtherSeatsFoldsOnlyAsTheSearcherSeesThem) {
    const State state(0, runtime_test::fullDealHands());
    const RandomizedNodeCreator creator;
    mcts_rokka::Arena arena;
    for (const bool merged : {false, true}) {
        Tree tree(6000, creator, {}, 2.0f, merged);
        tree.grow(state, arena, Tree::Clock::now() + std::chrono::seconds(30));
        Folds folds;
        countFolds(tree.getRoot(), state.getNextPlayerIndex(), folds);
        EXPECT_EQ(folds.ownHidden, 0u);
        if (merged) {
            EXPECT_EQ(folds.othersWithCard, 0u);
            // A tree without any fold by another seat would pass the zero check too, so this count
            // must also be above zero.
            EXPECT_GT(folds.othersHidden, 0u);
        } else {
            EXPECT_GT(folds.othersWithCard, 0u);
            EXPECT_EQ(folds.othersHidden, 0u);
        }
    }
}

}  // namespace
