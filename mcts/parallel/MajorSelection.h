#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mcts_rokka::parallel {

// Combines the picks of many trees by a vote over classes of equal actions.
// The largest class wins; among equally large classes the one whose first
// vote comes latest. The answer is the first listed action of that class.
template <class ActionT, class Hash = std::hash<ActionT>, class Equal = std::equal_to<ActionT>>
class MajorSelection {
public:
    explicit MajorSelection(Hash hash = {}, Equal equal = {})
        : hash_(std::move(hash)), equal_(std::move(equal)) {}

    // An empty list has no winner: the default action.
    ActionT choose(const std::vector<ActionT>& actions) const {
        if (actions.empty()) {
            return ActionT{};
        }
        struct Class {
            std::size_t firstIndex;
            unsigned votes;
        };
        std::vector<Class> classes;
        std::unordered_map<ActionT, std::size_t, Hash, Equal> classOf(actions.size(), hash_,
                                                                      equal_);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const auto [it, added] = classOf.try_emplace(actions[i], classes.size());
            if (added) {
                classes.push_back({i, 0});
            }
            ++classes[it->second].votes;
        }
        std::size_t best = classes.size() - 1;
        for (std::size_t k = classes.size(); k-- > 0;) {
            if (classes[k].votes > classes[best].votes) {
                best = k;
            }
        }
        return actions[classes[best].firstIndex];
    }

private:
    Hash hash_;
    Equal equal_;
};

}  // namespace mcts_rokka::parallel
