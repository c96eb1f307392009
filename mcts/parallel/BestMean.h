#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "mcts/parallel/SummedVisits.h"

namespace mcts_rokka::parallel {

// Combines the trees through their roots by the mean reward of each class of
// equal actions, summed over all trees, among the classes that received at
// least a share of the most visited class's visits (so a move tried a few
// times with lucky playouts cannot win); on equal means the more visited.
template <class ActionT, class Hash = std::hash<ActionT>, class Equal = std::equal_to<ActionT>>
class BestMean {
public:
    explicit BestMean(double visitFloor = 0.5, Hash hash = {}, Equal equal = {})
        : visitFloor_(visitFloor), hash_(std::move(hash)), equal_(std::move(equal)) {}

    // No children at all: the default action.
    ActionT choose(const std::vector<RootChild<ActionT>>& children) const {
        const std::vector<ActionClass> classes = sumByAction(children, hash_, equal_);
        unsigned long long most = 0;
        for (const ActionClass& c : classes) {
            most = std::max(most, c.visits);
        }
        const ActionClass* best = nullptr;
        double bestMean = 0;
        for (const ActionClass& c : classes) {
            if (c.visits == 0 || static_cast<double>(c.visits) < visitFloor_ * most) {
                continue;
            }
            const double mean = c.reward / static_cast<double>(c.visits);
            if (best == nullptr || mean > bestMean ||
                (mean == bestMean && c.visits > best->visits)) {
                best = &c;
                bestMean = mean;
            }
        }
        return best != nullptr ? children[best->first].action : ActionT{};
    }

private:
    double visitFloor_;
    Hash hash_;
    Equal equal_;
};

}  // namespace mcts_rokka::parallel
