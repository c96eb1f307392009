#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "mcts/NodeBase.h"
#include "mcts/Random.h"

namespace mcts_rokka {

// Draws of the expansion order; kept apart from the rules' and the re-deal's.
struct ExpansionEngineTag {};

// A search-tree node over a concrete state: the move that led here, the state
// after it (a full copy), the next player's legal actions in shuffled order
// and one child per action expanded so far (child k belongs to action k).
// The children vector is reserved for all actions on the first expansion, so
// children never move and the parent links of grandchildren stay valid.
template <class StateT>
class Node final : public detail::NodeBase {
public:
    using State = StateT;
    using Action = typename StateT::Action;

    Node(Node* parent, unsigned playerIndex, const Action& action, const State& state)
        : NodeBase(parent, playerIndex), action_(action), state_(state) {}

    // A root over the state: no parent, the state's last mover and last move.
    static Node createRoot(const State& state) {
        return Node(nullptr, state.getLastPlayerIndex(), state.getLastAction(), state);
    }

    // Moving a node re-points its children at the new address.
    Node(Node&& other) noexcept
        : NodeBase(other),
          action_(std::move(other.action_)),
          state_(std::move(other.state_)),
          actions_(std::move(other.actions_)),
          children_(std::move(other.children_)),
          listed_(other.listed_) {
        for (Node& child : children_) {
            child.setParent(this);
        }
    }
    Node& operator=(Node&&) = delete;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Node* getParent() override { return static_cast<Node*>(NodeBase::getParent()); }
    const Node* getParent() const override {
        return static_cast<const Node*>(NodeBase::getParent());
    }
    const Action& getAction() const override { return action_; }
    const State& getState() const override { return state_; }
    bool isExpanded() const override { return listed_ && children_.size() == actions_.size(); }
    std::size_t getChildrenCount() const override { return children_.size(); }
    Node* getChild(std::size_t index) override { return &children_[index]; }
    const Node* getChild(std::size_t index) const override { return &children_[index]; }
    bool isTerminal() const { return state_.isTerminal(); }

    Node* expand() override {
        if (!listed_) {
            listed_ = true;
            actions_ = state_.getActions();
            std::shuffle(actions_.begin(), actions_.end(),
                         random::mt19937Engine<ExpansionEngineTag>());
            children_.reserve(actions_.size());
        }
        if (children_.size() >= actions_.size()) {
            return this;
        }
        const Action& action = actions_[children_.size()];
        Node& child = children_.emplace_back(this, state_.getNextPlayerIndex(), action, state_);
        child.state_.applyAction(action);
        return &child;
    }

    // The child with the highest score, the earlier one on equal scores;
    // none when there are no children.
    template <class Score>
    Node* selectBestChild(Score&& score) {
        Node* best = nullptr;
        float bestScore = std::numeric_limits<float>::lowest();
        for (Node& child : children_) {
            const float s = score(child);
            if (best == nullptr || s > bestScore) {
                best = &child;
                bestScore = s;
            }
        }
        return best;
    }

private:
    Action action_;
    State state_;
    std::vector<Action> actions_;
    std::vector<Node> children_;
    bool listed_ = false;
};

}  // namespace mcts_rokka
