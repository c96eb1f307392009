#pragma once

#include <algorithm>
#include <cstddef>

#include "mcts/ActionProtocol.h"
#include "mcts/StateProtocol.h"

namespace mcts_rokka::detail {

// One search-tree node without the game types: the statistics every strategy
// reads, and the shape of the tree for inspection.
class NodeBase {
public:
    NodeBase(NodeBase* parent, unsigned playerIndex) : parent_(parent), playerIndex_(playerIndex) {}
    virtual ~NodeBase() = default;

    virtual NodeBase* getParent() { return parent_; }
    virtual const NodeBase* getParent() const { return parent_; }

    virtual const ActionProtocol& getAction() const = 0;
    virtual const StateProtocolBase& getState() const = 0;
    // Every legal action of the node's state has its child.
    virtual bool isExpanded() const = 0;
    // Adds the child of the next unexpanded action and returns it; a node with
    // nothing left to expand returns itself.
    virtual NodeBase* expand() = 0;
    virtual std::size_t getChildrenCount() const = 0;
    virtual NodeBase* getChild(std::size_t index) = 0;
    virtual const NodeBase* getChild(std::size_t index) const = 0;

    bool isRoot() const { return parent_ == nullptr; }
    // The seat whose move led here (for the root, the state's last mover).
    unsigned getPlayerIndex() const { return playerIndex_; }
    float getReward() const { return reward_; }
    void addReward(float amount) { reward_ += amount; }
    unsigned getVisitCount() const { return visitCount_; }
    void increaseVisitCount() { ++visitCount_; }
    // Mean reward per visit, 0 before the first visit.
    float getWinRate() const {
        return visitCount_ == 0 ? 0.0f : reward_ / static_cast<float>(visitCount_);
    }
    bool isTerminal() const { return getState().isTerminal(); }

    // This node and all its descendants.
    std::size_t getTotalChildrenCount() const {
        std::size_t total = 1;
        for (std::size_t i = 0; i < getChildrenCount(); ++i) {
            total += getChild(i)->getTotalChildrenCount();
        }
        return total;
    }
    // The largest number of children of any node in this subtree.
    std::size_t getMaxChildrenCount() const {
        std::size_t most = getChildrenCount();
        for (std::size_t i = 0; i < getChildrenCount(); ++i) {
            most = std::max(most, getChild(i)->getMaxChildrenCount());
        }
        return most;
    }

protected:
    NodeBase(const NodeBase&) = default;
    NodeBase& operator=(const NodeBase&) = default;
    void setParent(NodeBase* parent) { parent_ = parent; }

private:
    NodeBase* parent_;
    unsigned playerIndex_;
    unsigned visitCount_ = 0;
    float reward_ = 0.0f;
};

}  // namespace mcts_rokka::detail
