#pragma once

#include <algorithm>
#include <array>
#include <stdexcept>

#include "mcts/backpropagation/BackpropagationStrategy.h"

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
    static constexpr unsigned kMaxPlayers = 16;

    // The lowest and highest reward a seat can end with; lowest < highest.
    ScaledOwnReward(float lowest, float highest)
        : lowest_(lowest), scale_(1.0f / (highest - lowest)) {
        if (!(highest > lowest)) {
            throw std::invalid_argument("empty reward range");
        }
    }

    std::array<float, kMaxPlayers> computeValues(const typename NodeT::State& finalState) const {
        const unsigned count = finalState.getPlayerCount();
        if (count > kMaxPlayers) {
            throw std::length_error("too many players");
        }
        std::array<float, kMaxPlayers> values{};
        for (unsigned i = 0; i < count; ++i) {
            values[i] = std::clamp((finalState.getReward(i) - lowest_) * scale_, 0.0f, 1.0f);
        }
        return values;
    }

    void update(NodeT& node, const typename NodeT::State& finalState) const override {
        const auto values = computeValues(finalState);
        NodeT* current = &node;
        while (!current->isRoot()) {
            const unsigned player = current->getPlayerIndex();
            current->addReward(player < kMaxPlayers ? values[player] : 0.0f);
            current->increaseVisitCount();
            current = current->getParent();
        }
        current->increaseVisitCount();
    }

private:
    float lowest_;
    float scale_;
};

}  // namespace mcts_rokka::backpropagation
