#pragma once

namespace mcts_rokka::detail {

// The statistics of one search-tree node that every strategy reads, without
// the game types. Plain data: nodes live in an arena and are never destroyed
// one by one.
class NodeBase {
public:
    NodeBase(NodeBase* parent, unsigned playerIndex) : parent_(parent), playerIndex_(playerIndex) {}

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

protected:
    NodeBase* getParentBase() const { return parent_; }

private:
    // 20 bytes, so that a derived node's move of four or eight bytes packs
    // right after them.
    NodeBase* parent_;
    unsigned playerIndex_;
    unsigned visitCount_ = 0;
    float reward_ = 0.0f;
};

}  // namespace mcts_rokka::detail
