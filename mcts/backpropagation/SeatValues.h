#pragma once

#include <array>
#include <stdexcept>

namespace mcts_rokka::backpropagation {

// What a playout is worth to each seat, on [0, 1]; seats past the player
// count are 0.
constexpr unsigned kMaxSeats = 16;
using SeatValues = std::array<float, kMaxSeats>;

// The state's player count, refused when the values cannot hold it.
template <class StateT>
unsigned checkedPlayerCount(const StateT& state) {
    const unsigned count = state.getPlayerCount();
    if (count > kMaxSeats) {
        throw std::length_error("too many players");
    }
    return count;
}

// Every node on the path below the root adds the value of the seat that
// moved into it; the root only counts the visit.
template <class NodeT>
void creditPath(NodeT& node, const SeatValues& values) {
    NodeT* current = &node;
    while (!current->isRoot()) {
        const unsigned player = current->getPlayerIndex();
        current->addReward(player < kMaxSeats ? values[player] : 0.0f);
        current->increaseVisitCount();
        current = current->getParent();
    }
    current->increaseVisitCount();
}

}  // namespace mcts_rokka::backpropagation
