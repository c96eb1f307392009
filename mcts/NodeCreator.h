#pragma once

namespace mcts_rokka {

// Makes the root of one tree from the state the search was asked about; a
// game with hidden information re-deals what the mover cannot see.
template <class NodeT>
class NodeCreator {
public:
    using NodeType = NodeT;
    virtual ~NodeCreator() = default;
    virtual NodeT createNode(const typename NodeT::State& state) const = 0;
};

// For games without hidden information: the root holds the state as it is.
template <class NodeT>
class StateCopyNodeCreator final : public NodeCreator<NodeT> {
public:
    NodeT createNode(const typename NodeT::State& state) const override {
        return NodeT::createRoot(state);
    }
};

}  // namespace mcts_rokka
