/*
 * Derives a search's shape from its parameter: the type-vote style changes only the tree count,
 * while any other style keeps the default count and takes the expert's settings.
 */
#include "engine/rokka/SearchShape.h"

#include <algorithm>
#include <cmath>

namespace engine_rokka::rokka {

std::uint32_t SearchShape::treesPerTaskFor(std::int64_t searchMs) {
    // The cast drops the fraction: 1000 ms gives about 11.2, so 11 trees.
    return static_cast<std::uint32_t>(
        std::pow(static_cast<double>(std::max<std::int64_t>(0, searchMs)), kTreesPerTaskExponent));
}

SearchShape SearchShape::of(const Parameter& parameter) {
    SearchShape shape;
    if (parameter.style == SearchStyle::TypeVote) {
        shape.treesPerTask = treesPerTaskFor(parameter.timeLimitMs);
        return shape;
    }
    shape.iterationLimitPerTree = kExpertIterationLimit;
    shape.mergeHiddenMoves = true;
    shape.expectSmallestCard = true;
    shape.ownSmallestCardShare = kOwnSmallestCardShare;
    return shape;
}

}  // namespace engine_rokka::rokka
