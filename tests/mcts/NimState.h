/*
 * A small, fully visible game for exercising the tree search, with rules simple enough to check by
 * hand. Seats move in rotation starting with seat 0, and each applied move shrinks the pile,
 * records itself and passes the turn. The winner is not stored but read from the seat that moved
 * last once the pile is empty.
 */
#pragma once

#include <ostream>
#include <random>
#include <vector>

#include "mcts/ActionProtocol.h"
#include "mcts/Random.h"
#include "mcts/StateProtocol.h"

namespace mcts_test {

// A move of the toy game: take 1..3 stones.
class NimAction : public mcts_rokka::ActionProtocol {
public:
    NimAction() = default;
    explicit NimAction(unsigned take) : take_(take) {}
    unsigned getTake() const { return take_; }
    void dump(std::ostream& out) const { out << "TAKE " << take_; }
    friend bool operator==(const NimAction& a, const NimAction& b) { return a.take_ == b.take_; }

private:
    unsigned take_ = 0;
};

// Nim for a number of players on one pile: whoever takes the last stone wins
// (+1), every other player loses (-1). With two players, leaving a multiple
// of four stones wins.
class NimState final : public mcts_rokka::StateProtocol<NimAction> {
public:
    NimState(unsigned stones, unsigned players = 2) : stones_(stones), players_(players) {}

    bool isTerminal() const override { return stones_ == 0; }
    unsigned getLastPlayerIndex() const override { return last_; }
    unsigned getNextPlayerIndex() const override { return next_; }
    unsigned getPlayerCount() const override { return players_; }
    float getReward(unsigned player) const override {
        return isTerminal() ? (player == last_ ? 1.0f : -1.0f) : 0.0f;
    }
    void applyRandomAction() override {
        const unsigned most = stones_ < 3 ? stones_ : 3;
        // Draws from the same moves getActions lists: with 2 stones left, a take of 1 or 2. It
        // needs a pile that is not empty.
        applyAction(NimAction(
            1 + mcts_rokka::random::below(mcts_rokka::random::minstdEngine<NimState>(), most)));
    }
    NimAction getLastAction() const override { return lastAction_; }
    void applyAction(const NimAction& action) override {
        // Legality is not checked here; a take above the pile would wrap the unsigned count.
        stones_ -= action.getTake();
        lastAction_ = action;
        last_ = next_;
        next_ = (next_ + 1) % players_;
    }
    std::vector<NimAction> getActions() const override {
        std::vector<NimAction> actions;
        for (unsigned take = 1; take <= 3 && take <= stones_; ++take) {
            actions.emplace_back(take);
        }
        return actions;
    }

    unsigned getStones() const { return stones_; }

private:
    unsigned stones_;
    unsigned players_;
    // Matches no seat until a move is made, so a game created with 0 stones is over with -1 for
    // everybody.
    unsigned last_ = 0xFFFFFFFFu;
    unsigned next_ = 0;
    NimAction lastAction_;
};

}  // namespace mcts_test
