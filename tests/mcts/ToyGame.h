#pragma once

#include <ostream>
#include <random>

#include "mcts/ActionProtocol.h"
#include "mcts/Random.h"
#include "mcts/StateProtocol.h"

namespace mcts_test {

// A move of a toy game: one of a few kinds (`KindT` has a `None`).
template <class KindT>
class KindAction : public mcts_rokka::ActionProtocol {
public:
    using Kind = KindT;
    KindAction() = default;
    explicit KindAction(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void dump(std::ostream& out) const { out << static_cast<int>(kind_); }
    friend bool operator==(const KindAction& a, const KindAction& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_ = Kind::None;
};

// What the toy two-seat games share: whose turn it is, the last move, and
// seat 0's points (seat 1 gets the opposite). A game gives its moves and
// applies them with `record` first, then sets the turn or `finish`es.
// Random moves draw from the engine of the game's own type.
template <class Game, class ActionT>
class TwoSeatGame : public mcts_rokka::StateProtocol<ActionT> {
public:
    bool isTerminal() const override { return over_; }
    unsigned getLastPlayerIndex() const override { return last_; }
    unsigned getNextPlayerIndex() const override { return next_; }
    unsigned getPlayerCount() const override { return 2; }
    float getReward(unsigned player) const override { return player == 0 ? points_ : -points_; }
    void applyRandomAction() override {
        const auto moves = this->getActions();
        std::uniform_int_distribution<std::size_t> pick(0, moves.size() - 1);
        this->applyAction(moves[pick(mcts_rokka::random::minstdEngine<Game>())]);
    }
    ActionT getLastAction() const override { return lastAction_; }

protected:
    void record(const ActionT& action) {
        lastAction_ = action;
        last_ = next_;
    }
    void finish(float points) {
        points_ = points;
        over_ = true;
    }

    unsigned next_ = 0;
    ActionT lastAction_;
    bool over_ = false;

private:
    unsigned last_ = 0xFFFFFFFFu;
    float points_ = 0;
};

}  // namespace mcts_test
