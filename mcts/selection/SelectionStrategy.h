#pragma once

namespace mcts_rokka::selection {

// Picks the child to descend into (or to return as the search's answer).
template <class NodeT>
class SelectionStrategy {
public:
    virtual ~SelectionStrategy() = default;
    virtual NodeT* select(NodeT& node) const = 0;
};

}  // namespace mcts_rokka::selection
