#pragma once

#include <array>

#include "engine/rokka/Action.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// The expert's expectation of the other seats (mcts/ExpectedMoves.h): a seat
// believed with b gives its smallest fitting card (SmallestCardRule) with
// probability b at its nodes of the information-set trees and in the
// playouts; with every belief 0 the trees are the ones without it.
class SmallestCardExpectation {
public:
    using Beliefs = State::SeatShares;

    SmallestCardExpectation() = default;
    explicit SmallestCardExpectation(const Beliefs& beliefs) : beliefs_(beliefs) {}

    float getBelief(unsigned seat) const { return seat < beliefs_.size() ? beliefs_[seat] : 0.0f; }
    Action expectedMove(const State& world, unsigned seat) const {
        return SmallestCardRule::choose(world, seat);
    }
    // The playout with the beliefs, the searcher's own moves random.
    void playOut(State& world, unsigned searcher) const {
        State::SeatShares shares = beliefs_;
        if (searcher < shares.size()) {
            shares[searcher] = 0.0f;
        }
        world.playOut(shares);
    }

private:
    Beliefs beliefs_{};
};

}  // namespace engine_rokka::rokka
