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
    // With `ownShare`, the searcher's own playout moves give its smallest
    // card with that share too, while some other seat is believed at least
    // `readBelief`: a table that plays by the rule is played out as such a
    // table plays, not by a searcher that moves at random among rule-bound
    // seats. Without such a seat the searcher's playout moves stay random.
    explicit SmallestCardExpectation(const Beliefs& beliefs, float ownShare = 0.0f,
                                     float readBelief = 1.0f)
        : beliefs_(beliefs), ownShare_(ownShare), readBelief_(readBelief) {}

    float getBelief(unsigned seat) const { return seat < beliefs_.size() ? beliefs_[seat] : 0.0f; }
    Action expectedMove(const State& world, unsigned seat) const {
        return SmallestCardRule::choose(world, seat);
    }
    // The playout with the beliefs and the searcher's own share.
    void playOut(State& world, unsigned searcher) const {
        State::SeatShares shares = beliefs_;
        if (searcher < shares.size()) {
            shares[searcher] = readsAnotherSeat(searcher) ? ownShare_ : 0.0f;
        }
        world.playOut(shares);
    }

private:
    bool readsAnotherSeat(unsigned searcher) const {
        for (unsigned seat = 0; seat < beliefs_.size(); ++seat) {
            if (seat != searcher && beliefs_[seat] >= readBelief_) {
                return true;
            }
        }
        return false;
    }

    Beliefs beliefs_{};
    float ownShare_ = 0.0f;
    float readBelief_ = 1.0f;
};

}  // namespace engine_rokka::rokka
