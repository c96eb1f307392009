#pragma once

#include <array>
#include <ostream>
#include <random>
#include <vector>

#include "mcts/ActionProtocol.h"
#include "mcts/NodeCreator.h"
#include "mcts/Random.h"
#include "mcts/StateProtocol.h"

namespace mcts_test {

// One choice of seat 0 among three seats: a safe move that loses a little
// for sure, or a gamble on a coin the mover cannot see that either wins or
// loses big. Chosen so that the gamble's mean is worse in points
// ((5 - 10) / 2 = -2.5 against -1) while it looks better as a lead over the
// best other seat through a sigmoid (its win is worth far more than either
// loss is worse than the other).
class GambleAction : public mcts_rokka::ActionProtocol {
public:
    enum class Kind { None, Safe, Gamble };
    GambleAction() = default;
    explicit GambleAction(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void dump(std::ostream& out) const {
        out << (kind_ == Kind::Safe ? "SAFE" : kind_ == Kind::Gamble ? "GAMBLE" : "NONE");
    }
    friend bool operator==(const GambleAction& a, const GambleAction& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_ = Kind::None;
};

class GambleState final : public mcts_rokka::StateProtocol<GambleAction> {
public:
    using Kind = GambleAction::Kind;

    bool isTerminal() const override { return chosen_ != Kind::None; }
    unsigned getLastPlayerIndex() const override { return isTerminal() ? 0 : 0xFFFFFFFFu; }
    unsigned getNextPlayerIndex() const override { return 0; }
    unsigned getPlayerCount() const override { return 3; }
    float getReward(unsigned player) const override {
        static constexpr std::array<float, 3> kSafe{-1, 5, -1};
        static constexpr std::array<float, 3> kWon{5, -1, -1};
        static constexpr std::array<float, 3> kLost{-10, 10, 0};
        if (chosen_ == Kind::Safe) {
            return kSafe[player];
        }
        if (chosen_ == Kind::Gamble) {
            return heads_ ? kWon[player] : kLost[player];
        }
        return 0;
    }
    void applyRandomAction() override {
        std::uniform_int_distribution<int> pick(0, 1);
        applyAction(GambleAction(pick(mcts_rokka::random::minstdEngine<GambleState>()) == 0
                                     ? Kind::Safe
                                     : Kind::Gamble));
    }
    GambleAction getLastAction() const override { return GambleAction(chosen_); }
    void applyAction(const GambleAction& action) override { chosen_ = action.getKind(); }
    std::vector<GambleAction> getActions() const override {
        if (isTerminal()) {
            return {};
        }
        return {GambleAction(Kind::Safe), GambleAction(Kind::Gamble)};
    }

    void setHeads(bool heads) { heads_ = heads; }

private:
    Kind chosen_ = Kind::None;
    bool heads_ = false;
};

// Tosses the hidden coin afresh for every world, alternating so that the
// two sides come up equally often.
template <class NodeT>
class CoinTossCreator final : public mcts_rokka::NodeCreator<NodeT> {
public:
    GambleState createRootState(const GambleState& state) const override {
        GambleState world = state;
        world.setHeads((tosses_++ % 2) == 0);
        return world;
    }

private:
    mutable unsigned tosses_ = 0;
};

}  // namespace mcts_test
