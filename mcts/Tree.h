#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace mcts_rokka {

// Receives progress lines of a search; the search may leave it unused.
using LogCallback = std::function<void(const std::string&)>;

// One search tree over a given root: selection, expansion, random playout
// and backpropagation, repeated in batches of 30 until the iteration limit or
// the time limit (checked once per batch, so a tree may overrun its time by
// one batch).
template <class NodeT, class SelectionT, class BackpropagationT, class FinalSelectionT>
class Tree {
public:
    using State = typename NodeT::State;
    using Action = typename NodeT::Action;

    static constexpr unsigned kBatch = 30;
    // A playout longer than this is cut: a state whose next player cannot
    // move would otherwise spin a search thread forever.
    static constexpr unsigned kMaxPlayoutMoves = 4096;

    Tree(unsigned iterationLimit, std::int64_t timeLimitMs, SelectionT selection,
         BackpropagationT backpropagation, FinalSelectionT finalSelection)
        : iterationLimit_(iterationLimit),
          timeLimitMs_(timeLimitMs),
          selection_(std::move(selection)),
          backpropagation_(std::move(backpropagation)),
          finalSelection_(std::move(finalSelection)) {}

    // Grows the tree from the root and returns the action of the child the
    // final selection picks; the default action when the root has no child.
    // A raised stop flag ends the growth at the next batch.
    Action computeAction(NodeT& root, const LogCallback& /*log*/ = {},
                         const std::atomic<bool>* stop = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        const auto limit = std::chrono::microseconds(timeLimitMs_ * 1000);
        iterations_ = 0;
        while (iterations_ < iterationLimit_) {
            for (unsigned i = 0; i < kBatch; ++i) {
                fourSteps(root);
            }
            iterations_ += kBatch;
            if (std::chrono::steady_clock::now() - start > limit ||
                (stop != nullptr && stop->load(std::memory_order_relaxed))) {
                break;
            }
        }
        NodeT* chosen = finalSelection_.select(root);
        return chosen != nullptr ? chosen->getAction() : Action{};
    }

    void fourSteps(NodeT& root) {
        NodeT* node = select(&root);
        if (!node->isTerminal()) {
            node = node->expand();
        }
        const State finalState = simulate(*node);
        backpropagation_.update(*node, finalState);
    }

    // Descends through fully expanded, non-terminal nodes.
    NodeT* select(NodeT* node) const {
        while (node->getChildrenCount() > 0 && node->isExpanded() && !node->isTerminal()) {
            node = selection_.select(*node);
        }
        return node;
    }

    // Plays uniformly random moves from the node's state to the end.
    State simulate(const NodeT& node) const {
        State state = node.getState();
        for (unsigned moves = 0; !state.isTerminal() && moves < kMaxPlayoutMoves; ++moves) {
            state.applyRandomAction();
        }
        return state;
    }

    // Iterations of the last computeAction, and whether the limit stopped it.
    unsigned getIterationCount() const { return iterations_; }
    bool reachedIterationLimit() const { return iterations_ >= iterationLimit_; }

private:
    unsigned iterationLimit_;
    std::int64_t timeLimitMs_;
    SelectionT selection_;
    BackpropagationT backpropagation_;
    FinalSelectionT finalSelection_;
    unsigned iterations_ = 0;
};

}  // namespace mcts_rokka
