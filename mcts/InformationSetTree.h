#pragma once

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "mcts/Arena.h"
#include "mcts/Node.h"
#include "mcts/NodeBase.h"
#include "mcts/Random.h"
#include "mcts/Tree.h"

namespace mcts_rokka {

// One tree over what the mover knows rather than over one re-dealt world:
// every iteration re-deals the hidden cards (the node creator's root state)
// and walks the tree along the moves that are legal in that world, so the
// statistics of a node gather over all the worlds it was reachable in.
// Selection scores a child against how often it was available, not how
// often its parent was visited (an opponent's move exists only in the worlds
// where that seat holds the card).
template <class StateT, class NodeCreatorT, class BackpropagationT>
class InformationSetTree {
    // The backpropagation strategy lends only its scoring of a finished
    // state (`computeValues`); this tree walks its own nodes.
public:
    using State = StateT;
    using Action = typename StateT::Action;
    using Clock = std::chrono::steady_clock;
    static constexpr unsigned kBatch = 30;

    class Node final : public detail::NodeBase {
    public:
        using State = StateT;
        Node(Node* parent, unsigned playerIndex, const Action& action)
            : NodeBase(parent, playerIndex), action_(action) {}
        Node* getParent() const { return static_cast<Node*>(getParentBase()); }
        const Action& getAction() const { return action_; }
        // Children, the latest tried first.
        Node* firstChild() const { return first_; }
        Node* nextSibling() const { return next_; }
        unsigned getAvailability() const { return available_; }

    private:
        friend class InformationSetTree;
        Action action_;
        Node* first_ = nullptr;
        Node* next_ = nullptr;
        unsigned available_ = 0;
    };

    InformationSetTree(unsigned iterationLimit, const NodeCreatorT& creator,
                       BackpropagationT backpropagation, float exploration = 2.0f)
        : iterationLimit_(iterationLimit),
          creator_(creator),
          backpropagation_(std::move(backpropagation)),
          exploration_(exploration) {}

    // Grows the tree until the deadline, the iteration limit or the stop
    // flag (checked once per batch); the arena is reset first. The root's
    // children are then the mover's moves with their statistics.
    void grow(const State& state, Arena& arena, Clock::time_point deadline,
              const std::atomic<bool>* stop = nullptr) {
        arena.reset();
        arena_ = &arena;
        state_ = &state;
        // The root lives in the arena with the rest of the tree.
        root_ = new (arena.allocate<Node>(1))
            Node(nullptr, state.getLastPlayerIndex(), state.getLastAction());
        iterations_ = 0;
        while (iterations_ < iterationLimit_) {
            for (unsigned i = 0; i < kBatch; ++i) {
                iterate();
            }
            iterations_ += kBatch;
            if (Clock::now() > deadline ||
                (stop != nullptr && stop->load(std::memory_order_relaxed))) {
                break;
            }
        }
    }

    const Node& getRoot() const { return *root_; }
    unsigned getIterationCount() const { return iterations_; }
    bool reachedIterationLimit() const { return iterations_ >= iterationLimit_; }

private:
    void iterate() {
        State world = creator_.createRootState(*state_);
        Node* node = root_;
        std::vector<Action>& legal = scratch();
        while (!world.isTerminal()) {
            legal.clear();
            forEachLegalAction(world, [&legal](const Action& a) { legal.push_back(a); });
            if (legal.empty()) {
                break;
            }
            // Children legal here gain an availability; legal moves without a
            // child are the untried ones.
            Node* best = nullptr;
            float bestScore = std::numeric_limits<float>::lowest();
            std::size_t untried = legal.size();
            for (Node* child = node->first_; child != nullptr; child = child->next_) {
                for (std::size_t k = 0; k < untried; ++k) {
                    if (legal[k] == child->action_) {
                        legal[k] = legal[--untried];
                        legal[untried] = child->action_;
                        ++child->available_;
                        const float visits = static_cast<float>(child->getVisitCount());
                        const float score =
                            child->getReward() / visits +
                            std::sqrt(exploration_ *
                                      std::log(static_cast<float>(child->available_)) / visits);
                        if (best == nullptr || score > bestScore) {
                            best = child;
                            bestScore = score;
                        }
                        break;
                    }
                }
            }
            if (untried > 0) {
                std::uniform_int_distribution<std::size_t> pick(0, untried - 1);
                const Action& action = legal[pick(random::mt19937Engine<ExpansionEngineTag>())];
                Node* child =
                    new (arena_->allocate<Node>(1)) Node(node, world.getNextPlayerIndex(), action);
                child->available_ = 1;
                child->next_ = node->first_;
                node->first_ = child;
                world.applyAction(action);
                node = child;
                break;
            }
            world.applyAction(best->action_);
            node = best;
        }
        playOut(world);
        // The seat that moved into a node scores the playout, as in the trees
        // of one world; the root only counts the visit.
        const auto values = backpropagation_.computeValues(world);
        for (; !node->isRoot(); node = node->getParent()) {
            const unsigned player = node->getPlayerIndex();
            node->addReward(player < values.size() ? values[player] : 0.0f);
            node->increaseVisitCount();
        }
        node->increaseVisitCount();
    }

    static std::vector<Action>& scratch() {
        thread_local std::vector<Action> moves;
        return moves;
    }

    unsigned iterationLimit_;
    const NodeCreatorT& creator_;
    BackpropagationT backpropagation_;
    float exploration_;
    Arena* arena_ = nullptr;
    const State* state_ = nullptr;
    Node* root_ = nullptr;
    unsigned iterations_ = 0;
};

}  // namespace mcts_rokka
