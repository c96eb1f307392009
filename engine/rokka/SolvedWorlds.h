#pragma once

#include <atomic>
#include <cstdint>

#include "engine/rokka/Action.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/State.h"
#include "engine/rokka/WorldSolver.h"

namespace engine_rokka::rokka {

// The expert's move by solved worlds: while every other seat still in the
// deal is read by the smallest-card rule, the expert's re-deal (the one its
// trees draw from) gives worlds in which the rule makes those seats' moves,
// and in each such world every move of the mover is worth the best line it
// leaves there (WorldSolver). The move of the best mean over the worlds
// wins; on equal means the first in the rules' order (the smaller card).
// The parameter's tasks solve worlds side by side on the expert's worker
// threads until its time, their world limit or the stop flag; the clock
// covers the whole call.
class SolvedWorlds {
public:
    struct Statistics {
        std::uint64_t worlds = 0;
        // The chosen move's mean solved value over the worlds: what the
        // solutions promise, which knowing the hands later would keep.
        double chosenMean = 0.0;
    };

    static Action choose(const State& state, const Parameter& parameter,
                         const std::atomic<bool>* stop = nullptr, Statistics* statistics = nullptr,
                         WorldSolver::Reward reward = WorldSolver::Reward::Lead);
};

}  // namespace engine_rokka::rokka
