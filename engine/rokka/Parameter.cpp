#include "engine/rokka/Parameter.h"

#include <algorithm>

namespace engine_rokka::rokka {

Parameter Parameter::forSearchTime(std::int64_t searchMs) {
    Parameter parameter;
    parameter.timeLimitMs = std::max<std::int64_t>(0, searchMs);
    return parameter;
}

float Parameter::slipShareOf(unsigned difficulty) {
    // Level 5 is the search as it is; each level below slips more often, so
    // that every level is measurably stronger than the one below it and
    // level 1 is one a newcomer beats. The shares space the levels evenly on
    // the strength curve measured at 1, 0.75, 0.5, 0.25 and 0, where the
    // first quarter of slips cost level 5 least (docs/search-strength.md,
    // "The panel" and "Levels spaced on the measured curve").
    static constexpr float kSlipShares[] = {1.0f, 0.78f, 0.5f, 0.33f, 0.0f};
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
    return parameter;
}

}  // namespace engine_rokka::rokka
