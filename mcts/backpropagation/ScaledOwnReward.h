#pragma once

#include <algorithm>
#include <stdexcept>

#include "mcts/backpropagation/BackpropagationStrategy.h"
#include "mcts/backpropagation/SeatValues.h"

namespace mcts_rokka::backpropagation {

// Scores a playout for each seat by its own reward alone, mapped linearly
// from the game's reward range onto [0, 1]: the search then maximises each
// seat's expected reward, so a large loss weighs as much more than a small
// one as it costs, which a lead over the best opponent through a sigmoid
// flattens. Every node on the path below the root adds the value of the
// seat that moved into it; the root only counts the visit.
template <class NodeT>
class ScaledOwnReward final : public BackpropagationStrategy<NodeT> {
public:
    // The lowest and highest reward a seat can end with; lowest < highest.
    ScaledOwnReward(float lowest, float highest)
        : lowest_(lowest), scale_(1.0f / (highest - lowest)) {
        if (!(highest > lowest)) {
            throw std::invalid_argument("empty reward range");
        }
    }

    SeatValues computeValues(const typename NodeT::State& finalState) const {
        const unsigned count = checkedPlayerCount(finalState);
        SeatValues values{};
        for (unsigned i = 0; i < count; ++i) {
            values[i] = std::clamp((finalState.getReward(i) - lowest_) * scale_, 0.0f, 1.0f);
        }
        return values;
    }

    void update(NodeT& node, const typename NodeT::State& finalState) const override {
        creditPath(node, computeValues(finalState));
    }

private:
    float lowest_;
    float scale_;
};

}  // namespace mcts_rokka::backpropagation
