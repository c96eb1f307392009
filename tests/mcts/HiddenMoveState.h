#pragma once

#include <vector>

#include "ToyGame.h"

namespace mcts_test {

// Seat 0 either takes a small sure win or plays a guessing game: seat 1 hides
// a stone left or right, face down, and seat 0 guesses where (+1 when right,
// -1 when wrong; seat 1 gets the opposite). Against a seat 1 that hides at
// random the game is worth nothing, so the sure win is right; a tree that
// lets seat 0 guess knowing where the stone lies thinks the game a sure +1.
enum class HiddenMoveKind { None, Sure, Game, HideLeft, HideRight, Hidden, GuessLeft, GuessRight };
using HiddenMoveAction = KindAction<HiddenMoveKind>;

class HiddenMoveState final : public TwoSeatGame<HiddenMoveState, HiddenMoveAction> {
public:
    using Kind = HiddenMoveAction::Kind;

    void applyAction(const HiddenMoveAction& action) override {
        record(action);
        switch (action.getKind()) {
            case Kind::Sure:
                finish(0.25f);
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
                finish((action.getKind() == Kind::GuessLeft) == left_ ? 1.0f : -1.0f);
                break;
            default:
                break;
        }
    }
    std::vector<HiddenMoveAction> getActions() const override {
        if (over_) {
            return {};
        }
        if (lastAction_.getKind() == Kind::None) {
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
    bool left_ = false;
};

}  // namespace mcts_test
