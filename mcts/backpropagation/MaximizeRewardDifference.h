#pragma once

#include <algorithm>
#include <limits>

#include "mcts/backpropagation/BackpropagationStrategy.h"
#include "mcts/backpropagation/SeatValues.h"

namespace mcts_rokka::backpropagation {

// Scores a playout for each seat by its lead over the best other seat, mapped
// into (0, 1) by the normalizer (0.5 = level). Every node on the path below
// the root adds the value of the seat that moved into it; the root only
// counts the visit.
template <class NodeT, class Normalizer>
class MaximizeRewardDifference final : public BackpropagationStrategy<NodeT> {
public:
    MaximizeRewardDifference() = default;
    explicit MaximizeRewardDifference(Normalizer normalizer) : normalizer_(normalizer) {}

    // The value of every seat for one final state; seats past the player
    // count are 0.
    SeatValues computeValues(const typename NodeT::State& finalState) const {
        const unsigned count = checkedPlayerCount(finalState);
        SeatValues rewards{};
        for (unsigned i = 0; i < count; ++i) {
            rewards[i] = finalState.getReward(i);
        }
        // Best and second best reward give every seat's best opponent at once.
        float best = std::numeric_limits<float>::lowest();
        float second = std::numeric_limits<float>::lowest();
        unsigned bestIndex = 0;
        for (unsigned i = 0; i < count; ++i) {
            if (rewards[i] > best) {
                second = best;
                best = rewards[i];
                bestIndex = i;
            } else if (rewards[i] > second) {
                second = rewards[i];
            }
        }
        SeatValues values{};
        for (unsigned i = 0; i < count; ++i) {
            const float opponent = (i == bestIndex) ? second : best;
            values[i] = (normalizer_(rewards[i] - opponent) + 1.0f) * 0.5f;
        }
        return values;
    }

    void update(NodeT& node, const typename NodeT::State& finalState) const override {
        creditPath(node, computeValues(finalState));
    }

private:
    Normalizer normalizer_{};
};

}  // namespace mcts_rokka::backpropagation
