#pragma once

#include <array>
#include <stdexcept>

#include "mcts/backpropagation/BackpropagationStrategy.h"

namespace mcts_rokka::backpropagation {

// Scores a playout 1 for the seat that ends with the highest reward and 0 for
// every other (seats level at the top share the 1): the search then
// maximises each seat's chance of winning, whatever the margin. Every node on
// the path below the root adds the value of the seat that moved into it; the
// root only counts the visit.
template <class NodeT>
class WinningSeat final : public BackpropagationStrategy<NodeT> {
public:
    static constexpr unsigned kMaxPlayers = 16;

    std::array<float, kMaxPlayers> computeValues(const typename NodeT::State& finalState) const {
        const unsigned count = finalState.getPlayerCount();
        if (count > kMaxPlayers) {
            throw std::length_error("too many players");
        }
        std::array<float, kMaxPlayers> rewards{};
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
        std::array<float, kMaxPlayers> values{};
        for (unsigned i = 0; i < count; ++i) {
            values[i] = rewards[i] == best ? 1.0f / static_cast<float>(winners) : 0.0f;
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
};

}  // namespace mcts_rokka::backpropagation
