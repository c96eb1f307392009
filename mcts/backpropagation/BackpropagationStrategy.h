#pragma once

namespace mcts_rokka::backpropagation {

// Carries the outcome of one playout from the expanded node up to the root.
template <class NodeT>
class BackpropagationStrategy {
public:
    virtual ~BackpropagationStrategy() = default;
    virtual void update(NodeT& node, const typename NodeT::State& finalState) const = 0;
};

}  // namespace mcts_rokka::backpropagation
