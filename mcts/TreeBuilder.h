#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "mcts/Arena.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Node.h"
#include "mcts/Tree.h"
#include "mcts/WorkerThreads.h"
#include "mcts/parallel/SummedVisits.h"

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
// the creator and the strategies, read-only, and the per-thread engines and
// arenas. The expectation (ExpectedMoves.h) tells the information-set trees
// which seats play by a known rule; the trees of one world ignore it.
template <class ParallelPolicy, class NodeCreatorT, class SelectionT, class BackpropagationT,
          class FinalSelectionT, class ExpectationT = NoExpectedMoves>
class TreeBuilder {
public:
    using NodeType = typename NodeCreatorT::NodeType;
    using State = typename NodeType::State;
    using Action = typename NodeType::Action;
    using TreeType = Tree<NodeType, SelectionT, BackpropagationT, FinalSelectionT>;
    using RootChild = parallel::RootChild<Action>;
    // Threads the tasks of all searches share: enough for a new search
    // beside a cancelled one that is still ending its batch.
    static constexpr unsigned kMaxWorkerThreads = 8;
    // A policy that votes on the trees' root children receives those instead
    // of every tree's pick.
    static constexpr bool kVotesOnRoots =
        requires(const ParallelPolicy& p, const std::vector<RootChild>& children) {
        p.choose(children);
    };

    TreeBuilder(ParallelPolicy policy, NodeCreatorT creator, SelectionT selection,
                BackpropagationT backpropagation, FinalSelectionT finalSelection,
                ExpectationT expectation = {})
        : policy_(std::move(policy)),
          creator_(std::move(creator)),
          selection_(std::move(selection)),
          backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)),
          expectation_(std::move(expectation)) {}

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
    // Each task grows one tree over what the mover knows, re-dealing the
    // hidden cards at every iteration, instead of trees of one re-dealt world
    // each (the trees per task are then unused).
    TreeBuilder& setInformationSets(bool on) {
        informationSets_ = on;
        return *this;
    }

    // Information-set trees branch on moves as the searching seat sees them
    // (another seat's hidden moves share a node), when the state says how a
    // move looks to others.
    TreeBuilder& setMergeHiddenMoves(bool on) {
        mergeHiddenMoves_ = on;
        return *this;
    }

    // Which seats the information-set trees expect to play by a rule, and
    // how surely.
    TreeBuilder& setExpectation(ExpectationT expectation) {
        expectation_ = std::move(expectation);
        return *this;
    }
    const ExpectationT& getExpectation() const { return expectation_; }

    std::int64_t getTimeLimit() const { return timeLimitMs_; }
    unsigned getIterationLimit() const { return iterationLimit_; }
    unsigned getParallelTaskCount() const { return taskCount_; }
    unsigned getTreesPerTask() const { return treesPerTask_; }

    // The chosen action of the state's next player. At least one task and one
    // tree per task always run, so a tiny time budget (which makes the trees
    // per task 0) still yields a searched legal move instead of an empty vote;
    // a state with a single legal move is answered without a search. A
    // raised stop flag (a cancelled computation) cuts every tree short; the
    // answer is then still a move, just a poorly searched one.
    //
    // The time limit covers the whole call: the m-th tree of every task ends
    // (m + 1) / M of the way through it, whatever the earlier trees overran,
    // and freeing a tree is resetting its thread's arena.
    Action computeActions(const State& state, const LogCallback& log = {},
                          SearchStatistics* statistics = nullptr,
                          const std::atomic<bool>* stop = nullptr) const {
        if (statistics != nullptr) {
            *statistics = {};
        }
        if (const std::optional<Action> only = onlyLegalMove(state)) {
            return *only;
        }
        const unsigned tasks = std::max(1u, taskCount_);
        const Clock::time_point start = Clock::now();
        const auto runTask = [this, &state, &log, stop, start]() {
            return informationSets_ ? growInformationSetTree(state, start, stop)
                                    : growWorldTrees(state, start, log, stop);
        };
        TaskResult all;
        const auto collect = [&all](TaskResult result) { all.add(std::move(result)); };
        // Task 0 runs on the calling thread; the others on reused workers.
        WorkerThreads::shared<TreeBuilder, kMaxWorkerThreads>().runAndCollect(tasks, runTask,
                                                                              collect);
        if (statistics != nullptr) {
            *statistics = all.statistics;
        }
        if constexpr (kVotesOnRoots) {
            return policy_.choose(all.rootChildren);
        } else {
            return policy_.choose(all.picks);
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    // What one task's trees picked, their root children and their counts.
    struct TaskResult {
        std::vector<Action> picks;
        std::vector<RootChild> rootChildren;
        SearchStatistics statistics;

        void add(TaskResult other) {
            picks.insert(picks.end(), other.picks.begin(), other.picks.end());
            rootChildren.insert(rootChildren.end(), other.rootChildren.begin(),
                                other.rootChildren.end());
            statistics.iterations += other.statistics.iterations;
            statistics.trees += other.statistics.trees;
            statistics.treesAtIterationLimit += other.statistics.treesAtIterationLimit;
        }
        template <class Tree>
        void count(const Tree& tree) {
            statistics.iterations += tree.getIterationCount();
            statistics.trees += 1;
            statistics.treesAtIterationLimit += tree.reachedIterationLimit() ? 1 : 0;
        }
    };

    // The move of a state that offers one, or none when there is a choice.
    static std::optional<Action> onlyLegalMove(const State& state) {
        unsigned legal = 0;
        Action only{};
        forEachLegalAction(state, [&legal, &only](const Action& a) {
            if (legal++ == 0) {
                only = a;
            }
        });
        return legal <= 1 ? std::optional<Action>(only) : std::nullopt;
    }

    // The arena lives as long as its thread, which the worker set reuses:
    // the nodes of every tree of this thread go into it.
    static Arena& threadArena() {
        thread_local Arena arena;
        return arena;
    }

    // One task's information-set tree over the whole time: its most visited
    // root child is the task's pick.
    TaskResult growInformationSetTree(const State& state, Clock::time_point start,
                                      const std::atomic<bool>* stop) const {
        TaskResult result;
        InformationSetTree<State, NodeCreatorT, BackpropagationT, ExpectationT,
                           decltype(scoringOf(selection_))>
            tree(iterationLimit_, creator_, backpropagation_, scoringOf(selection_),
                 mergeHiddenMoves_, expectation_);
        tree.grow(state, threadArena(), start + std::chrono::milliseconds(timeLimitMs_), stop);
        const auto* most = tree.getRoot().firstChild();
        for (const auto* child = most; child != nullptr; child = child->nextSibling()) {
            result.rootChildren.push_back(
                {child->getAction(), child->getVisitCount(), child->getReward()});
            if (child->getVisitCount() > most->getVisitCount()) {
                most = child;
            }
        }
        result.picks.push_back(most != nullptr ? most->getAction() : Action{});
        result.count(tree);
        return result;
    }

    // One task's M trees of one re-dealt world each, in turn: the m-th ends
    // (m + 1) / M of the way through the time, whatever the earlier overran.
    TaskResult growWorldTrees(const State& state, Clock::time_point start, const LogCallback& log,
                              const std::atomic<bool>* stop) const {
        TaskResult result;
        const unsigned trees = std::max(1u, treesPerTask_);
        const std::int64_t totalUs = timeLimitMs_ * 1000;
        result.picks.reserve(trees);
        for (unsigned m = 0; m < trees; ++m) {
            const State root = creator_.createRootState(state);
            TreeType tree(iterationLimit_, totalUs / 1000 / trees, selection_, backpropagation_,
                          finalSelection_);
            tree.setDeadline(start + std::chrono::microseconds(totalUs * (m + 1) / trees));
            result.picks.push_back(tree.computeAction(root, threadArena(), log, stop));
            if constexpr (kVotesOnRoots) {
                const NodeType& grown = tree.getRoot();
                for (std::size_t i = 0; i < grown.getChildrenCount(); ++i) {
                    const NodeType* child = grown.getChild(i);
                    result.rootChildren.push_back(
                        {child->getAction(), child->getVisitCount(), child->getReward()});
                }
            }
            result.count(tree);
        }
        return result;
    }

    // The information-set tree scores children as the selection does, by
    // its scoring when it has one (UCB1 otherwise).
    static auto scoringOf(const SelectionT& selection) {
        if constexpr (requires { selection.scoring(); }) {
            return selection.scoring();
        } else {
            return selection::UpperConfidenceScore();
        }
    }

    ParallelPolicy policy_;
    NodeCreatorT creator_;
    SelectionT selection_;
    BackpropagationT backpropagation_;
    FinalSelectionT finalSelection_;
    ExpectationT expectation_;
    std::int64_t timeLimitMs_ = 1000;
    unsigned iterationLimit_ = 50000;
    unsigned taskCount_ = 4;
    unsigned treesPerTask_ = 1;
    bool informationSets_ = false;
    bool mergeHiddenMoves_ = false;
};

template <class ParallelPolicy, class NodeCreatorT, class SelectionT, class BackpropagationT,
          class FinalSelectionT>
TreeBuilder<ParallelPolicy, NodeCreatorT, SelectionT, BackpropagationT, FinalSelectionT>
make_tree_builder(ParallelPolicy policy, NodeCreatorT creator, SelectionT selection,
                  BackpropagationT backpropagation, FinalSelectionT finalSelection) {
    return {std::move(policy), std::move(creator), std::move(selection), std::move(backpropagation),
            std::move(finalSelection)};
}

template <class ParallelPolicy, class NodeCreatorT, class SelectionT, class BackpropagationT,
          class FinalSelectionT, class ExpectationT>
TreeBuilder<ParallelPolicy, NodeCreatorT, SelectionT, BackpropagationT, FinalSelectionT,
            ExpectationT>
make_tree_builder(ParallelPolicy policy, NodeCreatorT creator, SelectionT selection,
                  BackpropagationT backpropagation, FinalSelectionT finalSelection,
                  ExpectationT expectation) {
    return {std::move(policy),          std::move(creator),        std::move(selection),
            std::move(backpropagation), std::move(finalSelection), std::move(expectation)};
}

}  // namespace mcts_rokka
