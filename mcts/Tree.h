#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "mcts/Arena.h"

namespace mcts_rokka {

// Receives progress lines of a search; the search may leave it unused.
using LogCallback = std::function<void(const std::string&)>;

// Plays uniformly random moves from the state to the end: through the
// state's own `playOut` when it has one. A playout longer than 4096 moves is
// cut: a state whose next player cannot move would otherwise spin a search
// thread forever.
template <class State>
void playOut(State& state) {
    if constexpr (requires { state.playOut(); }) {
        state.playOut();
    } else {
        for (unsigned moves = 0; !state.isTerminal() && moves < 4096; ++moves) {
            state.applyRandomAction();
        }
    }
}

// One search tree over a root state: selection, expansion, random playout
// and backpropagation, repeated in batches of 30 until the iteration limit,
// the time limit or the deadline (checked once per batch, so a tree may
// overrun by one batch). Nodes live in the arena the caller lends; the state
// of a node is rebuilt on every descent by replaying the moves from the root.
template <class NodeT, class SelectionT, class BackpropagationT, class FinalSelectionT>
class Tree {
public:
    using State = typename NodeT::State;
    using Action = typename NodeT::Action;
    using Clock = std::chrono::steady_clock;

    static constexpr unsigned kBatch = 30;

    Tree(unsigned iterationLimit, std::int64_t timeLimitMs, SelectionT selection,
         BackpropagationT backpropagation, FinalSelectionT finalSelection)
        : iterationLimit_(iterationLimit),
          timeLimitMs_(timeLimitMs),
          selection_(std::move(selection)),
          backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)) {}

    // Ends the growth at this moment instead of the time limit after its
    // start: the whole search hands its trees consecutive deadlines so that
    // their overruns do not add up.
    void setDeadline(Clock::time_point deadline) { deadline_ = deadline; }

    // Grows a tree over the state (the arena is reset first, which ends the
    // previous tree grown in it) and returns the action of the child the
    // final selection picks; the default action when the root has no child.
    // A raised stop flag ends the growth at the next batch.
    Action computeAction(const State& rootState, Arena& arena, const LogCallback& /*log*/ = {},
                         const std::atomic<bool>* stop = nullptr) {
        const auto deadline =
            deadline_.value_or(Clock::now() + std::chrono::microseconds(timeLimitMs_ * 1000));
        arena.reset();
        arena_ = &arena;
        rootState_ = &rootState;
        // The root lives in the arena with the rest of the tree.
        root_ = new (arena.allocate<NodeT>(1)) NodeT(NodeT::createRoot(rootState));
        iterations_ = 0;
        while (iterations_ < iterationLimit_) {
            for (unsigned i = 0; i < kBatch; ++i) {
                fourSteps();
            }
            iterations_ += kBatch;
            if (Clock::now() > deadline ||
                (stop != nullptr && stop->load(std::memory_order_relaxed))) {
                break;
            }
        }
        NodeT* chosen = finalSelection_.select(*root_);
        return chosen != nullptr ? chosen->getAction() : Action{};
    }

    // One iteration from the root of the tree being grown.
    void fourSteps() {
        State state = *rootState_;
        NodeT* node = root_;
        while (node->getChildrenCount() > 0 && node->isExpanded() && !node->isTerminal()) {
            node = selection_.select(*node);
            if constexpr (requires { node->prefetchChildren(); }) {
                node->prefetchChildren();
            }
            state.applyAction(node->getAction());
        }
        if (!node->isTerminal()) {
            node = node->expand(state, *arena_);
        }
        simulate(state);
        backpropagation_.update(*node, state);
    }

    // Plays uniformly random moves from the state to the end.
    static void simulate(State& state) { playOut(state); }

    // The root of the last tree; valid until the arena is reset.
    const NodeT& getRoot() const { return *root_; }
    // Iterations of the last computeAction, and whether the limit stopped it.
    unsigned getIterationCount() const { return iterations_; }
    bool reachedIterationLimit() const { return iterations_ >= iterationLimit_; }

private:
    unsigned iterationLimit_;
    std::int64_t timeLimitMs_;
    SelectionT selection_;
    BackpropagationT backpropagation_;
    FinalSelectionT finalSelection_;
    std::optional<Clock::time_point> deadline_;
    Arena* arena_ = nullptr;
    const State* rootState_ = nullptr;
    NodeT* root_ = nullptr;
    unsigned iterations_ = 0;
};

}  // namespace mcts_rokka
