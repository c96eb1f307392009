#pragma once

#include <array>
#include <cstdint>

#include "engine/rokka/Action.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// One world solved for one seat when every other seat gives its smallest
// fitting card (SmallestCardRule): the others' replies are then fixed, so
// the rest of the deal is a small tree of the seat's own choices alone (six
// decisions at most, a handful of moves each), walked depth first on the
// stack, no heap. The value of a line is what the expert's trees score a
// playout with, by default the seat's lead over the best other seat through
// the sigmoid.
//
// A solution knows the world: it plays the seat's later moves as if the
// seat had seen every hand, which a real seat has not. `exactDecisions`
// bounds how many of the seat's own decisions are searched; past them the
// seat gives its smallest card too, as the rule's playout would.
class WorldSolver {
public:
    enum class Reward : std::uint8_t { Lead, Win, Points };
    static constexpr unsigned kAllDecisions = 8;

    explicit WorldSolver(unsigned seat, Reward reward = Reward::Lead,
                         unsigned exactDecisions = kAllDecisions)
        : seat_(seat), reward_(reward), exactDecisions_(exactDecisions) {}

    unsigned seat() const { return seat_; }

    // The most the seat can make of the world from here, with any seat to
    // move.
    float value(const State& world) const;

    // The world played to its end along a best line of the seat (the first
    // best move in the rules' order at every decision).
    State bestLine(const State& world) const;

    // With the seat to move in the world: the value of each of its legal
    // moves, in the order of `State::findMoves`; returns how many it has.
    using MoveValues = std::array<float, State::kMaxMoves>;
    unsigned moveValues(const State& world, MoveValues& values) const;

    // What a finished deal is worth to the seat.
    float valueOf(const State& finished) const;

private:
    float solve(State& world, unsigned decisions, State* best) const;
    // The other seats' rule moves until the seat is to move or the deal ends.
    static void stepOthers(State& world, unsigned seat);

    unsigned seat_;
    Reward reward_;
    unsigned exactDecisions_;
};

}  // namespace engine_rokka::rokka
