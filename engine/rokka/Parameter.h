#pragma once

#include <cstdint>

#include "mcts/Tree.h"

namespace engine_rokka::rokka {

// The search settings of one computer move.
struct Parameter {
    std::int64_t timeLimitMs = 0;
    std::uint32_t parallelTaskCount = 4;
    std::uint32_t treesPerTask = 1;
    std::uint32_t iterationLimitPerTree = 50000;
    mcts_rokka::LogCallback log;

    // The controller's settings for a search time S: 4 tasks of floor(S^0.35)
    // trees of at most 50000 iterations. A negative S counts as 0.
    static Parameter forSearchTime(std::int64_t searchMs);
};

}  // namespace engine_rokka::rokka
