#pragma once

#include "engine/rokka/Action.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/State.h"
#include "engine/rokka/WorldSolver.h"

namespace engine_rokka::rokka {

// An expectation for the expert's information-set trees in read worlds: the
// other seats reply by the rule as SmallestCardExpectation has them, and a
// playout is the world's best line for the searcher (WorldSolver) instead
// of random moves. The tree keeps the searcher's own decisions above its
// leaves apart from the worlds (one node for all of them), so only the
// lines below a leaf are solved as if the hands were known.
class SolvedPlayouts {
public:
    // A solved playout early in a deal takes up to a millisecond, so the
    // trees look at the clock after every one.
    static constexpr unsigned kPlayoutBatch = 1;

    SolvedPlayouts() = default;
    SolvedPlayouts(const SmallestCardExpectation& rule, WorldSolver::Reward reward,
                   unsigned exactDecisions)
        : rule_(rule), reward_(reward), exactDecisions_(exactDecisions) {}

    float getBelief(unsigned seat) const { return rule_.getBelief(seat); }
    Action expectedMove(const State& world, unsigned seat) const {
        return rule_.expectedMove(world, seat);
    }
    void playOut(State& world, unsigned searcher) const {
        world = WorldSolver(searcher, reward_, exactDecisions_).bestLine(world);
    }

private:
    SmallestCardExpectation rule_;
    WorldSolver::Reward reward_ = WorldSolver::Reward::Lead;
    unsigned exactDecisions_ = WorldSolver::kAllDecisions;
};

}  // namespace engine_rokka::rokka
