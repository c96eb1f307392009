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

float Parameter::slipShareOf(unsigned difficulty) {
    // Level 5 is the search as it is; each level below slips more often, so
    // that every level is measurably stronger than the one below it and
    // level 1 is one a newcomer beats (docs/search-strength.md, "Six
    // difficulties").
    static constexpr float kSlipShares[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    if (difficulty < kLowestDifficulty || difficulty >= kExpertDifficulty) {
        return 0.0f;
    }
    return kSlipShares[difficulty - kLowestDifficulty];
}

float Parameter::thinkingShareOf(unsigned difficulty) {
    static constexpr float kShares[] = {0.05f, 0.1f, 0.2f, 0.35f, 0.5f};
    return difficulty >= kLowestDifficulty && difficulty < kExpertDifficulty
               ? kShares[difficulty - kLowestDifficulty]
               : kShares[kFallbackDifficulty - kLowestDifficulty];
}

std::int64_t Parameter::thinkingMsOf(unsigned difficulty, double paceSeconds) {
    return static_cast<std::int64_t>(paceSeconds * thinkingShareOf(difficulty) * 1000);
}

Parameter Parameter::forDifficulty(unsigned difficulty, std::int64_t searchMs) {
    if (difficulty == kExpertDifficulty) {
        return forExpert(searchMs);
    }
    if (difficulty < kLowestDifficulty || difficulty > kExpertDifficulty) {
        difficulty = kFallbackDifficulty;
    }
    Parameter parameter = forSearchTime(searchMs);
    parameter.slipShare = slipShareOf(difficulty);
    return parameter;
}

Parameter Parameter::forExpert(std::int64_t searchMs) {
    Parameter parameter = forSearchTime(searchMs);
    parameter.style = SearchStyle::Expert;
    // One tree per task over what it knows, the root visits of whole moves
    // summed (+0.24 +- 0.23 points a deal over level 5 against five greedy
    // seats, where more trees of one world each gained +0.15).
    parameter.informationSets = true;
    parameter.treesPerTask = 1;
    parameter.iterationLimitPerTree = kExpertIterationLimit;
    // Another seat's fold is one node whatever its card (+0.13 +- 0.10 over
    // 1200 deals).
    parameter.mergeHiddenMoves = true;
    // It never uses a card its seat has not seen: the other seats' folds,
    // which land face down, are dealt again with the other unseen cards.
    parameter.foldsFaceDown = true;
    // The seats the table's reading believes give their smallest card are
    // expected to in its trees, and against them its own playouts give the
    // smallest card half the time (+0.11 +- 0.10 points a deal over 800
    // deals against five greedy seats; nothing changes while no seat is
    // read).
    parameter.expectSmallestCard = true;
    parameter.ownSmallestCardShare = 0.5f;
    return parameter;
}

Parameter Parameter::forExpertSeeingFolds(std::int64_t searchMs) {
    Parameter parameter = forExpert(searchMs);
    parameter.foldsFaceDown = false;
    parameter.inferHands = true;
    parameter.weighedWorlds = 8;
    parameter.smallCardShare = 0.2;
    parameter.readSmallestCardRule = true;
    parameter.solveReadWorlds = true;
    parameter.solveInTrees = true;
    return parameter;
}

unsigned Parameter::seatsReadByRule() const {
    unsigned seats = 0;
    if (!readSmallestCardRule || !inferHands || foldsFaceDown) {
        return seats;
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (smallestCardBelief[seat] >= ruleReadingBelief) {
            seats |= 1u << seat;
        }
    }
    return seats;
}

bool Parameter::solvesWorldsIn(const State& state) const {
    if (!solveReadWorlds || state.isOver()) {
        return false;
    }
    const unsigned read = seatsReadByRule();
    const unsigned mover = state.getNextPlayerIndex();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != mover && !state.isFinished(seat) && (read & (1u << seat)) == 0) {
            return false;
        }
    }
    return true;
}

std::array<float, State::kPlayerCount> Parameter::expectedBeliefs() const {
    std::array<float, State::kPlayerCount> beliefs{};
    if (!expectSmallestCard) {
        return beliefs;
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const float belief = smallestCardBelief[seat];
        beliefs[seat] = belief >= certainBelief ? 1.0f : belief;
    }
    return beliefs;
}

}  // namespace engine_rokka::rokka
