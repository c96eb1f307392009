#pragma once

#include "mcts/backpropagation/BackpropagationStrategy.h"
#include "mcts/backpropagation/SeatValues.h"

namespace mcts_rokka::backpropagation {

// Scores a playout 1 for the seat that ends with the highest reward and 0 for
// every other (seats level at the top share the 1): the search then
// maximises each seat's chance of winning, whatever the margin.
template <class NodeT>
class WinningSeat final : public BackpropagationStrategy<NodeT> {
public:
    SeatValues computeValues(const typename NodeT::State& finalState) const {
        const unsigned count = checkedPlayerCount(finalState);
        SeatValues rewards{};
        float best = 0;
        for (unsigned i = 0; i < count; ++i) {
            rewards[i] = finalState.getReward(i);
            if (i == 0 || rewards[i] > best) {
                best = rewards[i];
            }
        }
        unsigned winners = 0;
        for (unsigned i = 0; i < count; ++i) {
            winners += rewards[i] == best ? 1 : 0;
        }
        SeatValues values{};
        for (unsigned i = 0; i < count; ++i) {
            values[i] = rewards[i] == best ? 1.0f / static_cast<float>(winners) : 0.0f;
        }
        return values;
    }

    void update(NodeT& node, const typename NodeT::State& finalState) const override {
        creditPath(node, computeValues(finalState));
    }
};

}  // namespace mcts_rokka::backpropagation
