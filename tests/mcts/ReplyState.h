#pragma once

#include <ostream>
#include <random>
#include <vector>

#include "mcts/ActionProtocol.h"
#include "mcts/Random.h"
#include "mcts/StateProtocol.h"

namespace mcts_test {

// Seat 0 takes a small sure win or hands seat 1 the choice: seat 1 may give
// seat 0 the deal (+1 for seat 0, -1 for seat 1) or keep it (the opposite).
// A seat 1 that chooses for itself keeps, so the sure win is right; a seat 1
// that plays by the rule "the first move offered" gives, and then handing it
// the choice is right.
class ReplyAction : public mcts_rokka::ActionProtocol {
public:
    enum class Kind { None, Sure, Offer, Give, Keep };
    ReplyAction() = default;
    explicit ReplyAction(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void dump(std::ostream& out) const override { out << static_cast<int>(kind_); }
    friend bool operator==(const ReplyAction& a, const ReplyAction& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_ = Kind::None;
};

class ReplyState final : public mcts_rokka::StateProtocol<ReplyAction> {
public:
    using Kind = ReplyAction::Kind;

    bool isTerminal() const override { return over_; }
    unsigned getLastPlayerIndex() const override { return last_; }
    unsigned getNextPlayerIndex() const override { return next_; }
    unsigned getPlayerCount() const override { return 2; }
    float getReward(unsigned player) const override { return player == 0 ? points_ : -points_; }
    void applyRandomAction() override {
        const auto moves = getActions();
        std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
        applyAction(moves[pick(mcts_rokka::random::minstdEngine<ReplyState>())]);
    }
    ReplyAction getLastAction() const override { return lastAction_; }
    void applyAction(const ReplyAction& action) override {
        lastAction_ = action;
        last_ = next_;
        switch (action.getKind()) {
            case Kind::Sure:
                points_ = 0.25f;
                over_ = true;
                break;
            case Kind::Offer:
                next_ = 1;
                break;
            case Kind::Give:
            case Kind::Keep:
                points_ = action.getKind() == Kind::Give ? 1.0f : -1.0f;
                over_ = true;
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

private:
    unsigned last_ = 0xFFFFFFFFu;
    unsigned next_ = 0;
    ReplyAction lastAction_;
    bool over_ = false;
    float points_ = 0;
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
