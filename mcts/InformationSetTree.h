#pragma once

#include <atomic>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "mcts/Arena.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/Node.h"
#include "mcts/NodeBase.h"
#include "mcts/Random.h"
#include "mcts/Tree.h"
#include "mcts/selection/CountLog.h"
#include "mcts/selection/UpperConfidenceBound.h"

namespace mcts_rokka {

// One tree over what the mover knows rather than over one re-dealt world:
// every iteration re-deals the hidden cards (the node creator's root state)
// and walks the tree along the moves that are legal in that world, so the
// statistics of a node gather over all the worlds it was reachable in.
// Selection scores a child against how often it was available, not how
// often its parent was visited (an opponent's move exists only in the worlds
// where that seat holds the card), by the selection's scoring (`ScoringT`,
// called with a child's reward, visits and availability). An expectation
// (ExpectedMoves.h) may name seats that play by a known rule: at their nodes,
// and in the playouts, the tree then takes the rule's move with the seat's
// belief.
template <class StateT, class NodeCreatorT, class BackpropagationT,
          class ExpectationT = NoExpectedMoves, class ScoringT = selection::UpperConfidenceScore>
class InformationSetTree {
    // The backpropagation strategy lends only its scoring of a finished
    // state (`computeValues`); this tree walks its own nodes.
public:
    using State = StateT;
    using Action = typename StateT::Action;
    using Clock = std::chrono::steady_clock;
    // Iterations between two looks at the clock: 30, or fewer when the
    // expectation's playouts are long enough that a batch of them would
    // overrun the deadline (its static `kPlayoutBatch`).
    static constexpr unsigned kBatch = [] {
        if constexpr (requires { ExpectationT::kPlayoutBatch; }) {
            return static_cast<unsigned>(ExpectationT::kPlayoutBatch);
        } else {
            return 30u;
        }
    }();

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
        // The availability fills the room after an eight-byte move: this
        // game's node is 48 bytes.
        Action action_;
        unsigned available_ = 0;
        Node* first_ = nullptr;
        Node* next_ = nullptr;
    };

    // With `mergeHiddenMoves`, and a state that says how a move looks to
    // another seat (a static `observedBy(move, mover, observer)`), the tree
    // branches on what the searching seat sees: another seat's moves that
    // look alike to it share one node, so its later choices cannot depend on
    // what it could not have seen.
    InformationSetTree(unsigned iterationLimit, const NodeCreatorT& creator,
                       BackpropagationT backpropagation, ScoringT scoring = {},
                       bool mergeHiddenMoves = false, ExpectationT expectation = {})
        : iterationLimit_(iterationLimit),
          creator_(creator),
          backpropagation_(std::move(backpropagation)),
          scoring_(std::move(scoring)),
          mergeHiddenMoves_(mergeHiddenMoves),
          expectation_(std::move(expectation)) {}

    static constexpr bool kExpectsMoves = ExpectsMoves<ExpectationT, State>;

    // The state can tell how a move looks to a seat other than its mover.
    static constexpr bool kStateHidesMoves = requires(const Action& move, unsigned seat) {
        { State::observedBy(move, seat, seat) } -> std::convertible_to<Action>;
    };

    // Grows the tree until the deadline, the iteration limit or the stop
    // flag (checked once per batch); the arena is reset first. The root's
    // children are then the mover's moves with their statistics.
    void grow(const State& state, Arena& arena, Clock::time_point deadline,
              const std::atomic<bool>* stop = nullptr) {
        arena.reset();
        arena_ = &arena;
        state_ = &state;
        observer_ = state.getNextPlayerIndex();
        // With no belief above 0 the tree draws and walks exactly as one
        // without an expectation.
        expecting_ = expectsAnySeat(expectation_, state, observer_);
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
    // One iteration: a world dealt, the tree walked and grown in it, a
    // playout to its end and the result credited along the way.
    void iterate() {
        State world = creator_.createRootState(*state_);
        Node* leaf = descend(world);
        finishPlayout(world);
        backPropagate(leaf, world);
    }

    // A believed seat's move drawn for this visit: its rule's in the world,
    // and how the searching seat sees it.
    struct Expected {
        bool drawn = false;
        Action move{};
        Action seen{};
    };

    // The children legal in the world at a node, scanned: each gains an
    // availability, the best scored is kept with the move made through it,
    // and the legal moves without a child are left at the front of the list.
    struct Scan {
        Node* best = nullptr;
        Action bestMove{};
        Node* expectedChild = nullptr;
        std::size_t untried = 0;
    };

    // Selection and expansion in this world, applying the moves on the way:
    // the node the playout starts from.
    Node* descend(State& world) {
        Node* node = root_;
        std::vector<Action>& legal = scratch();
        while (!world.isTerminal()) {
            legal.clear();
            forEachLegalAction(world, [&legal](const Action& a) { legal.push_back(a); });
            if (legal.empty()) {
                return node;
            }
            const unsigned mover = world.getNextPlayerIndex();
            const Expected expected = drawExpected(world, mover);
            const Scan scan = scanChildren(*node, mover, legal, expected);
            if (expected.drawn && scan.expectedChild != nullptr) {
                world.applyAction(expected.move);
                node = scan.expectedChild;
                continue;
            }
            if (expected.drawn) {
                world.applyAction(expected.move);
                return addChild(node, mover, expected.seen);
            }
            if (scan.untried > 0) {
                const Action action = legal[drawBelow(static_cast<unsigned>(scan.untried))];
                world.applyAction(action);
                return addChild(node, mover, observed(action, mover));
            }
            world.applyAction(scan.bestMove);
            node = scan.best;
        }
        return node;
    }

    // A believed seat's move is its rule's in this world, with its belief;
    // the other children still count this visit as one they were available
    // in.
    Expected drawExpected(const State& world, unsigned mover) const {
        Expected expected;
        if constexpr (kExpectsMoves) {
            if (expecting_ && mover != observer_ &&
                drawsExpectedMove(expectation_.getBelief(mover))) {
                expected.drawn = true;
                expected.move = expectation_.expectedMove(world, mover);
                expected.seen = observed(expected.move, mover);
            }
        }
        return expected;
    }

    // A child stands for a move as the searching seat sees it, so with hidden
    // moves merged several legal moves (another seat's face-down folds) meet
    // in one child, and one of them, drawn uniformly, is the move made
    // through it.
    Scan scanChildren(Node& node, unsigned mover, std::vector<Action>& legal,
                      const Expected& expected) const {
        Scan scan;
        scan.untried = legal.size();
        float bestScore = std::numeric_limits<float>::lowest();
        for (Node* child = node.first_; child != nullptr; child = child->next_) {
            unsigned matches = 0;
            Action move{};
            for (std::size_t k = 0; k < scan.untried;) {
                if (!(observed(legal[k], mover) == child->action_)) {
                    ++k;
                    continue;
                }
                ++matches;
                if (matches == 1 || drawBelow(matches) == 0) {
                    move = legal[k];
                }
                std::swap(legal[k], legal[--scan.untried]);
                if (!mergesHiddenMoves()) {
                    break;
                }
            }
            if (matches == 0) {
                continue;
            }
            ++child->available_;
            if (expected.drawn && child->action_ == expected.seen) {
                scan.expectedChild = child;
            }
            const float score = scoring_(
                child->getReward(), static_cast<float>(child->getVisitCount()), child->available_);
            if (scan.best == nullptr || score > bestScore) {
                scan.best = child;
                scan.bestMove = move;
                bestScore = score;
            }
        }
        return scan;
    }

    // The seat that moved into a node scores the playout, as in the trees of
    // one world; the root only counts the visit.
    void backPropagate(Node* node, const State& world) {
        const auto values = backpropagation_.computeValues(world);
        for (; !node->isRoot(); node = node->getParent()) {
            const unsigned player = node->getPlayerIndex();
            node->addReward(player < values.size() ? values[player] : 0.0f);
            node->increaseVisitCount();
        }
        node->increaseVisitCount();
    }

    void finishPlayout(State& world) const {
        if constexpr (kExpectsMoves) {
            if (expecting_) {
                playOutExpecting(world, expectation_, observer_);
                return;
            }
        }
        playOut(world);
    }

    // A new first child of the node, available once (this visit).
    Node* addChild(Node* node, unsigned mover, const Action& seen) {
        Node* child = new (arena_->allocate<Node>(1)) Node(node, mover, seen);
        child->available_ = 1;
        child->next_ = node->first_;
        node->first_ = child;
        return child;
    }

    bool mergesHiddenMoves() const {
        if constexpr (kStateHidesMoves) {
            return mergeHiddenMoves_;
        } else {
            return false;
        }
    }

    Action observed(const Action& move, unsigned mover) const {
        if constexpr (kStateHidesMoves) {
            if (mergeHiddenMoves_) {
                return State::observedBy(move, mover, observer_);
            }
        }
        return move;
    }

    static std::size_t drawBelow(unsigned bound) {
        return random::below(random::mt19937Engine<ExpansionEngineTag>(), bound);
    }

    static std::vector<Action>& scratch() {
        thread_local std::vector<Action> moves;
        return moves;
    }

    unsigned iterationLimit_;
    const NodeCreatorT& creator_;
    BackpropagationT backpropagation_;
    ScoringT scoring_;
    bool mergeHiddenMoves_;
    ExpectationT expectation_;
    bool expecting_ = false;
    unsigned observer_ = 0;
    Arena* arena_ = nullptr;
    const State* state_ = nullptr;
    Node* root_ = nullptr;
    unsigned iterations_ = 0;
};

}  // namespace mcts_rokka
