#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mcts_rokka::parallel {

// One child of one tree's root, as the trees report it to a vote on roots.
template <class ActionT>
struct RootChild {
    ActionT action;
    unsigned visits;
    float reward;
};

// Root children summed per class of equal actions, in the order the classes
// were first met; `first` is the index of a class's first child.
struct ActionClass {
    std::size_t first;
    unsigned long long visits;
    double reward;
};

template <class ActionT, class Hash, class Equal>
std::vector<ActionClass> sumByAction(const std::vector<RootChild<ActionT>>& children,
                                     const Hash& hash, const Equal& equal) {
    std::vector<ActionClass> classes;
    std::unordered_map<ActionT, std::size_t, Hash, Equal> classOf(children.size(), hash, equal);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto [it, added] = classOf.try_emplace(children[i].action, classes.size());
        if (added) {
            classes.push_back({i, 0, 0.0});
        }
        classes[it->second].visits += children[i].visits;
        classes[it->second].reward += children[i].reward;
    }
    return classes;
}

// Combines the trees through their roots rather than their picks: the visits
// every root child received are summed per class of equal actions over all
// trees, and the class visited most wins (on equal visits the higher summed
// reward, then the class met first). A move that many re-dealt worlds found
// good, if not the best in each, beats one that a few worlds liked best.
template <class ActionT, class Hash = std::hash<ActionT>, class Equal = std::equal_to<ActionT>>
class SummedVisits {
public:
    explicit SummedVisits(Hash hash = {}, Equal equal = {})
        : hash_(std::move(hash)), equal_(std::move(equal)) {}

    // No children at all: the default action.
    ActionT choose(const std::vector<RootChild<ActionT>>& children) const {
        const std::vector<ActionClass> classes = sumByAction(children, hash_, equal_);
        if (classes.empty()) {
            return ActionT{};
        }
        std::size_t best = 0;
        for (std::size_t k = 1; k < classes.size(); ++k) {
            const ActionClass& c = classes[k];
            const ActionClass& b = classes[best];
            if (c.visits > b.visits || (c.visits == b.visits && c.reward > b.reward)) {
                best = k;
            }
        }
        return children[classes[best].first].action;
    }

private:
    Hash hash_;
    Equal equal_;
};

}  // namespace mcts_rokka::parallel
