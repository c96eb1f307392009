#include "engine/rokka/Parameter.h"

#include <algorithm>
#include <cmath>

namespace engine_rokka::rokka {

Parameter Parameter::forSearchTime(std::int64_t searchMs) {
    Parameter parameter;
    parameter.timeLimitMs = std::max<std::int64_t>(0, searchMs);
    parameter.parallelTaskCount = 4;
    parameter.treesPerTask =
        static_cast<std::uint32_t>(std::pow(static_cast<double>(parameter.timeLimitMs), 0.35));
    parameter.iterationLimitPerTree = 50000;
    return parameter;
}

Parameter Parameter::forExpert(std::int64_t searchMs) {
    Parameter parameter = forSearchTime(searchMs);
    parameter.style = SearchStyle::Expert;
    parameter.informationSets = true;
    parameter.mergeHiddenMoves = true;
    // Worlds that agree with the table, weighed by how likely they made the
    // moves seen: the five levels' own play fits a small-card share of 0.2.
    parameter.inferHands = true;
    parameter.weighedWorlds = 8;
    parameter.smallCardShare = 0.2;
    parameter.treesPerTask = 1;
    parameter.iterationLimitPerTree = kExpertIterationLimit;
    return parameter;
}

}  // namespace engine_rokka::rokka
