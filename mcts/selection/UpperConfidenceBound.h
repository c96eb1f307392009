#pragma once

#include <cmath>

#include "mcts/selection/SelectionStrategy.h"

namespace mcts_rokka::selection {

// UCB1 over a fully expanded node (the tree expands the others first): the
// child with the highest R/n + sqrt(C ln N / n), the earlier child on equal
// scores; none for a node without children.
template <class NodeT>
class UpperConfidenceBound final : public SelectionStrategy<NodeT> {
public:
    UpperConfidenceBound() = default;
    explicit UpperConfidenceBound(float exploration) : exploration_(exploration) {}

    NodeT* select(NodeT& node) const override {
        const float logVisits = std::log(static_cast<float>(node.getVisitCount()));
        return node.selectBestChild([this, logVisits](const NodeT& child) {
            const float visits = static_cast<float>(child.getVisitCount());
            return child.getReward() / visits + std::sqrt(exploration_ * logVisits / visits);
        });
    }

    float getExploration() const { return exploration_; }

private:
    float exploration_ = 2.0f;
};

}  // namespace mcts_rokka::selection
