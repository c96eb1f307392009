#pragma once

#include "mcts/selection/SelectionStrategy.h"

namespace mcts_rokka::selection {

// The child with the highest win rate, the earlier one on equal rates; none
// when the node has no children.
template <class NodeT>
class SelectMaxChild final : public SelectionStrategy<NodeT> {
public:
    NodeT* select(NodeT& node) const override {
        return node.selectBestChild([](const NodeT& child) { return child.getWinRate(); });
    }
};

}  // namespace mcts_rokka::selection
