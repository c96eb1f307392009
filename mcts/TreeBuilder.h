#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

#include "mcts/Tree.h"

namespace mcts_rokka {

// What one computeActions did, for measurement.
struct SearchStatistics {
    std::uint64_t iterations = 0;
    unsigned trees = 0;
    // Trees stopped by the iteration limit rather than the clock.
    unsigned treesAtIterationLimit = 0;
};

// The whole search: N parallel tasks each grow M trees in turn from roots the
// node creator makes, every tree picks an action, and the parallel policy
// votes over the N x M picks (task order, then tree order). Tasks share only
// the creator and the strategies, read-only, and the per-thread engines.
template <class ParallelPolicy, class NodeCreatorT, class SelectionT, class BackpropagationT,
          class FinalSelectionT>
class TreeBuilder {
public:
    using NodeType = typename NodeCreatorT::NodeType;
    using State = typename NodeType::State;
    using Action = typename NodeType::Action;
    using TreeType = Tree<NodeType, SelectionT, BackpropagationT, FinalSelectionT>;

    TreeBuilder(ParallelPolicy policy, NodeCreatorT creator, SelectionT selection,
                BackpropagationT backpropagation, FinalSelectionT finalSelection)
        : policy_(std::move(policy)),
          creator_(std::move(creator)),
          selection_(std::move(selection)),
          backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)) {}

    TreeBuilder& setParallelPolicy(ParallelPolicy policy) {
        policy_ = std::move(policy);
        return *this;
    }
    // Whole search time in milliseconds; each tree gets its share (T / M).
    TreeBuilder& setTimeLimit(std::int64_t ms) {
        timeLimitMs_ = std::max<std::int64_t>(0, ms);
        return *this;
    }
    TreeBuilder& setIterationLimit(unsigned limit) {
        iterationLimit_ = limit;
        return *this;
    }
    TreeBuilder& setParallelTaskCount(unsigned count) {
        taskCount_ = count;
        return *this;
    }
    TreeBuilder& setTreesPerTask(unsigned count) {
        treesPerTask_ = count;
        return *this;
    }

    std::int64_t getTimeLimit() const { return timeLimitMs_; }
    unsigned getIterationLimit() const { return iterationLimit_; }
    unsigned getParallelTaskCount() const { return taskCount_; }
    unsigned getTreesPerTask() const { return treesPerTask_; }

    // The chosen action of the state's next player. At least one task and one
    // tree per task always run, so a tiny time budget (which makes the trees
    // per task 0) still yields a searched legal move instead of an empty vote.
    // A raised stop flag (a cancelled computation) cuts every tree short;
    // the answer is then still a move, just a poorly searched one.
    Action computeActions(const State& state, const LogCallback& log = {},
                          SearchStatistics* statistics = nullptr,
                          const std::atomic<bool>* stop = nullptr) const {
        const unsigned tasks = std::max(1u, taskCount_);
        const unsigned trees = std::max(1u, treesPerTask_);
        const std::int64_t perTreeMs = timeLimitMs_ / trees;

        struct TaskResult {
            std::vector<Action> picks;
            SearchStatistics statistics;
        };
        auto runTask = [this, &state, &log, stop, trees, perTreeMs]() {
            TaskResult result;
            result.picks.reserve(trees);
            for (unsigned m = 0; m < trees; ++m) {
                NodeType root = creator_.createNode(state);
                TreeType tree(iterationLimit_, perTreeMs, selection_, backpropagation_,
                              finalSelection_);
                result.picks.push_back(tree.computeAction(root, log, stop));
                result.statistics.iterations += tree.getIterationCount();
                result.statistics.trees += 1;
                result.statistics.treesAtIterationLimit += tree.reachedIterationLimit() ? 1 : 0;
            }
            return result;
        };

        const auto launch = tasks == 1 ? std::launch::deferred : std::launch::async;
        std::vector<std::future<TaskResult>> futures;
        futures.reserve(tasks);
        for (unsigned n = 0; n < tasks; ++n) {
            futures.push_back(std::async(launch, runTask));
        }
        std::vector<Action> picks;
        picks.reserve(static_cast<std::size_t>(tasks) * trees);
        SearchStatistics total;
        for (auto& future : futures) {
            TaskResult result = future.get();
            picks.insert(picks.end(), result.picks.begin(), result.picks.end());
            total.iterations += result.statistics.iterations;
            total.trees += result.statistics.trees;
            total.treesAtIterationLimit += result.statistics.treesAtIterationLimit;
        }
        if (statistics != nullptr) {
            *statistics = total;
        }
        return policy_.choose(picks);
    }

private:
    ParallelPolicy policy_;
    NodeCreatorT creator_;
    SelectionT selection_;
    BackpropagationT backpropagation_;
    FinalSelectionT finalSelection_;
    std::int64_t timeLimitMs_ = 1000;
    unsigned iterationLimit_ = 50000;
    unsigned taskCount_ = 4;
    unsigned treesPerTask_ = 1;
};

template <class ParallelPolicy, class NodeCreatorT, class SelectionT, class BackpropagationT,
          class FinalSelectionT>
TreeBuilder<ParallelPolicy, NodeCreatorT, SelectionT, BackpropagationT, FinalSelectionT>
make_tree_builder(ParallelPolicy policy, NodeCreatorT creator, SelectionT selection,
                  BackpropagationT backpropagation, FinalSelectionT finalSelection) {
    return {std::move(policy), std::move(creator), std::move(selection), std::move(backpropagation),
            std::move(finalSelection)};
}

}  // namespace mcts_rokka
