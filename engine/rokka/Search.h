#pragma once

#include <cstddef>

#include "engine/rokka/Action.h"
#include "engine/rokka/State.h"
#include "mcts/Node.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/normalizer/ApproxSigmoid.h"
#include "mcts/parallel/MajorSelection.h"
#include "mcts/parallel/SummedVisits.h"
#include "mcts/selection/SelectMaxChild.h"
#include "mcts/selection/UpperConfidenceBound.h"

// The generic search instantiated for this game.
namespace engine_rokka::rokka {

using SearchNode = mcts_rokka::Node<State>;
// The selection scans a node's children side by side in the arena: a bigger
// node costs the trees speed (and the memory of a decision).
static_assert(sizeof(Action) == 8 && sizeof(SearchNode) == 48);

// Votes count move types: two picks are the same vote when their types match.
struct ActionTypeHash {
    std::size_t operator()(const Action& a) const { return a.hash(); }
};
struct ActionTypeEqual {
    bool operator()(const Action& a, const Action& b) const { return a.hash() == b.hash(); }
};

using SearchSelection = mcts_rokka::selection::UpperConfidenceBound<SearchNode>;
using SearchBackpropagation =
    mcts_rokka::backpropagation::MaximizeRewardDifference<SearchNode,
                                                          mcts_rokka::normalizer::ApproxSigmoid>;
using SearchFinalSelection = mcts_rokka::selection::SelectMaxChild<SearchNode>;
using SearchVote = mcts_rokka::parallel::MajorSelection<Action, ActionTypeHash, ActionTypeEqual>;

// The expert's vote: whole moves (type and card), by the visits their root
// children received summed over every re-dealt tree.
struct WholeMoveHash {
    std::size_t operator()(const Action& a) const { return a.hash() * 64 + a.getCard().getValue(); }
};
using ExpertVote = mcts_rokka::parallel::SummedVisits<Action, WholeMoveHash>;

// The points a seat can end a deal with: a den lang payer pays 10, a toi
// trang or thang tung winner gets 10.
inline constexpr float kLowestDealPoints = -10.0f;
inline constexpr float kHighestDealPoints = 10.0f;

}  // namespace engine_rokka::rokka
