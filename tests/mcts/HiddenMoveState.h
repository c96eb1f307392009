#pragma once

#include <ostream>
#include <random>
#include <vector>

#include "mcts/ActionProtocol.h"
#include "mcts/Random.h"
#include "mcts/StateProtocol.h"

namespace mcts_test {

// Seat 0 either takes a small sure win or plays a guessing game: seat 1 hides
// a stone left or right, face down, and seat 0 guesses where (+1 when right,
// -1 when wrong; seat 1 gets the opposite). Against a seat 1 that hides at
// random the game is worth nothing, so the sure win is right; a tree that
// lets seat 0 guess knowing where the stone lies thinks the game a sure +1.
class HiddenMoveAction : public mcts_rokka::ActionProtocol {
public:
    enum class Kind { None, Sure, Game, HideLeft, HideRight, Hidden, GuessLeft, GuessRight };
    HiddenMoveAction() = default;
    explicit HiddenMoveAction(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void dump(std::ostream& out) const override { out << static_cast<int>(kind_); }
    friend bool operator==(const HiddenMoveAction& a, const HiddenMoveAction& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_ = Kind::None;
};

class HiddenMoveState final : public mcts_rokka::StateProtocol<HiddenMoveAction> {
public:
    using Kind = HiddenMoveAction::Kind;

    bool isTerminal() const override { return over_; }
    unsigned getLastPlayerIndex() const override { return last_; }
    unsigned getNextPlayerIndex() const override { return next_; }
    unsigned getPlayerCount() const override { return 2; }
    float getReward(unsigned player) const override { return player == 0 ? points_ : -points_; }
    void applyRandomAction() override {
        const auto moves = getActions();
        std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
        applyAction(moves[pick(mcts_rokka::random::minstdEngine<HiddenMoveState>())]);
    }
    HiddenMoveAction getLastAction() const override { return last_action_; }
    void applyAction(const HiddenMoveAction& action) override {
        last_action_ = action;
        last_ = next_;
        switch (action.getKind()) {
            case Kind::Sure:
                points_ = 0.25f;
                over_ = true;
                break;
            case Kind::Game:
                next_ = 1;
                break;
            case Kind::HideLeft:
            case Kind::HideRight:
                left_ = action.getKind() == Kind::HideLeft;
                next_ = 0;
                break;
            case Kind::GuessLeft:
            case Kind::GuessRight:
                points_ = (action.getKind() == Kind::GuessLeft) == left_ ? 1.0f : -1.0f;
                over_ = true;
                break;
            default:
                break;
        }
    }
    std::vector<HiddenMoveAction> getActions() const override {
        if (over_) {
            return {};
        }
        if (last_action_.getKind() == Kind::None) {
            return {HiddenMoveAction(Kind::Sure), HiddenMoveAction(Kind::Game)};
        }
        if (next_ == 1) {
            return {HiddenMoveAction(Kind::HideLeft), HiddenMoveAction(Kind::HideRight)};
        }
        return {HiddenMoveAction(Kind::GuessLeft), HiddenMoveAction(Kind::GuessRight)};
    }

    // Where seat 1 hid the stone shows to nobody else.
    static HiddenMoveAction observedBy(const HiddenMoveAction& move, unsigned mover,
                                       unsigned observer) {
        const bool hide = move.getKind() == Kind::HideLeft || move.getKind() == Kind::HideRight;
        return hide && mover != observer ? HiddenMoveAction(Kind::Hidden) : move;
    }

private:
    unsigned last_ = 0xFFFFFFFFu;
    unsigned next_ = 0;
    HiddenMoveAction last_action_;
    bool over_ = false;
    bool left_ = false;
    float points_ = 0;
};

}  // namespace mcts_test
