#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "mcts/Arena.h"
#include "mcts/NodeBase.h"
#include "mcts/Random.h"

namespace mcts_rokka {

// Draws of the expansion order; kept apart from the rules' and the re-deal's.
struct ExpansionEngineTag {};

// Calls `f(action)` for every legal action of the state's next player: through
// the state's own `forEachLegalAction` when it has one (no vector per call),
// otherwise through `getActions`.
template <class State, class F>
void forEachLegalAction(const State& state, F&& f) {
    if constexpr (requires { state.forEachLegalAction(f); }) {
        state.forEachLegalAction(f);
    } else {
        for (const auto& action : state.getActions()) {
            f(action);
        }
    }
}

// A search-tree node over a concrete state: the move that led here and one
// child slot per legal move of the next player, listed in shuffled order on
// the first expansion (child k belongs to the k-th shuffled move). A node
// holds no state: the tree replays the moves from its root state on the way
// down, so a node is a few dozen bytes in the tree's arena.
template <class StateT>
class Node final : public detail::NodeBase {
public:
    using State = StateT;
    using Action = typename StateT::Action;

    Node(Node* parent, unsigned playerIndex, const Action& action, bool terminal)
        : NodeBase(parent, playerIndex), action_(action), listed_(false), terminal_(terminal) {}

    // A root over the state: no parent, the state's last mover and last move.
    static Node createRoot(const State& state) {
        return Node(nullptr, state.getLastPlayerIndex(), state.getLastAction(), state.isTerminal());
    }

    Node* getParent() const { return static_cast<Node*>(getParentBase()); }
    const Action& getAction() const { return action_; }
    bool isTerminal() const { return terminal_; }
    // Every legal move of the node's state has its child.
    bool isExpanded() const { return listed_ && expanded_ == slots_; }
    std::size_t getChildrenCount() const { return expanded_; }
    Node* getChild(std::size_t index) { return &children_[index]; }
    const Node* getChild(std::size_t index) const { return &children_[index]; }

    // Adds the child of the next unexpanded move and returns it; `state` is
    // this node's state and becomes the child's. The first call lists and
    // shuffles the moves. A node with nothing left to expand returns itself
    // and leaves the state alone.
    Node* expand(State& state, Arena& arena) {
        if (!listed_) {
            list(state, arena);
        }
        if (expanded_ >= slots_) {
            return this;
        }
        Node& child = children_[expanded_++];
        state.applyAction(child.action_);
        child.terminal_ = state.isTerminal();
        return &child;
    }

    // The child with the highest score, the earlier one on equal scores;
    // none when there are no children.
    template <class Score>
    Node* selectBestChild(Score&& score) {
        Node* best = nullptr;
        float bestScore = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < expanded_; ++i) {
            const float s = score(children_[i]);
            if (best == nullptr || s > bestScore) {
                best = &children_[i];
                bestScore = s;
            }
        }
        return best;
    }

    // Asks for the first children's memory ahead of the selection among
    // them, so that the fetch overlaps the move the tree replays first.
    void prefetchChildren() const {
#if defined(__GNUC__)
        const auto* bytes = reinterpret_cast<const char*>(children_);
        const std::size_t size = std::min<std::size_t>(expanded_ * sizeof(Node), kPrefetchedBytes);
        for (std::size_t offset = 0; offset < size; offset += 64) {
            __builtin_prefetch(bytes + offset);
        }
#endif
    }

    // This node and all its descendants.
    std::size_t getTotalChildrenCount() const {
        std::size_t total = 1;
        for (std::size_t i = 0; i < expanded_; ++i) {
            total += children_[i].getTotalChildrenCount();
        }
        return total;
    }
    // The largest number of children of any node in this subtree.
    std::size_t getMaxChildrenCount() const {
        std::size_t most = expanded_;
        for (std::size_t i = 0; i < expanded_; ++i) {
            most = std::max(most, children_[i].getMaxChildrenCount());
        }
        return most;
    }

private:
    // Four cache lines: the children of a typical node of this game.
    static constexpr std::size_t kPrefetchedBytes = 256;

    void list(const State& state, Arena& arena) {
        listed_ = true;
        std::vector<Action>& moves = scratch();
        moves.clear();
        forEachLegalAction(state, [&moves](const Action& a) { moves.push_back(a); });
        random::shuffle(moves.begin(), moves.end(), random::mt19937Engine<ExpansionEngineTag>());
        children_ = arena.allocate<Node>(moves.size());
        const unsigned mover = state.getNextPlayerIndex();
        for (std::size_t i = 0; i < moves.size(); ++i) {
            new (&children_[i]) Node(this, mover, moves[i], false);
        }
        slots_ = static_cast<std::uint32_t>(moves.size());
    }

    // One list per thread, grown once, so listing never allocates after the
    // first trees.
    static std::vector<Action>& scratch() {
        thread_local std::vector<Action> moves;
        return moves;
    }

    // The flags fill the room after an eight-byte move: this game's node is
    // 48 bytes, so a scan of its children reads three cache lines where
    // nodes of 64 bytes took four.
    Action action_;
    bool listed_;
    bool terminal_;
    Node* children_ = nullptr;
    std::uint32_t slots_ = 0;
    std::uint32_t expanded_ = 0;
};

}  // namespace mcts_rokka
