#pragma once

namespace mcts_rokka {

// Makes the root state of one tree from the state the search was asked
// about; a game with hidden information re-deals what the mover cannot see.
template <class NodeT>
class NodeCreator {
public:
    using NodeType = NodeT;
    using State = typename NodeT::State;
    virtual ~NodeCreator() = default;
    virtual State createRootState(const State& state) const = 0;
};

// For games without hidden information: the root holds the state as it is.
template <class NodeT>
class StateCopyNodeCreator final : public NodeCreator<NodeT> {
public:
    typename NodeT::State createRootState(const typename NodeT::State& state) const override {
        return state;
    }
};

}  // namespace mcts_rokka
