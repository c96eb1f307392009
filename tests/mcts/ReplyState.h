#pragma once

#include <vector>

#include "ToyGame.h"

namespace mcts_test {

// Seat 0 takes a small sure win or hands seat 1 the choice: seat 1 may give
// seat 0 the deal (+1 for seat 0, -1 for seat 1) or keep it (the opposite).
// A seat 1 that chooses for itself keeps, so the sure win is right; a seat 1
// that plays by the rule "the first move offered" gives, and then handing it
// the choice is right.
enum class ReplyKind { None, Sure, Offer, Give, Keep };
using ReplyAction = KindAction<ReplyKind>;

class ReplyState final : public TwoSeatGame<ReplyState, ReplyAction> {
public:
    using Kind = ReplyAction::Kind;

    void applyAction(const ReplyAction& action) override {
        record(action);
        switch (action.getKind()) {
            case Kind::Sure:
                finish(0.25f);
                break;
            case Kind::Offer:
                next_ = 1;
                break;
            case Kind::Give:
            case Kind::Keep:
                finish(action.getKind() == Kind::Give ? 1.0f : -1.0f);
                break;
            default:
                break;
        }
    }
    std::vector<ReplyAction> getActions() const override {
        if (over_) {
            return {};
        }
        if (next_ == 0) {
            return {ReplyAction(Kind::Sure), ReplyAction(Kind::Offer)};
        }
        return {ReplyAction(Kind::Give), ReplyAction(Kind::Keep)};
    }
};

// The rule a seat may play by in a toy game: the first legal move offered,
// believed for each seat as given.
template <class StateT, unsigned Seats>
struct FirstMoveExpectation {
    float beliefs[Seats] = {};
    float getBelief(unsigned seat) const { return seat < Seats ? beliefs[seat] : 0.0f; }
    typename StateT::Action expectedMove(const StateT& world, unsigned) const {
        return world.getActions().front();
    }
};

}  // namespace mcts_test
