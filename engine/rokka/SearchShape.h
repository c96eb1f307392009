#pragma once

#include <cstdint>

#include "engine/rokka/Parameter.h"

namespace engine_rokka::rokka {

// How the trees of one search are built. What the table plays is
// SearchShape::of(parameter): the five difficulties' search and the expert's
// tuned choices, each with the measurement that chose it
// (docs/search-strength.md). rokka-sim varies a copy of it to measure
// another choice against the shipped one; the table never does.
struct SearchShape {
    // Every difficulty: four parallel tasks, and C = 2 in the selection's
    // R/n + sqrt(C ln N / n) (for the expert C = 0.5, 1, 3 and 4 were no
    // better: "The expert's trees", "Tuning the expert's parameters").
    static constexpr std::uint32_t kParallelTasks = 4;
    static constexpr float kExploration = 2.0f;
    // Levels 1 to 5: floor(S^0.35) trees of one re-dealt world a task, each
    // at most 50000 iterations, voting on move types.
    static constexpr double kTreesPerTaskExponent = 0.35;
    static constexpr std::uint32_t kWorldTreeIterationLimit = 50000;
    // The expert: one information-set tree a task (+0.24 +- 0.23 a deal over
    // level 5 where more trees of one world gained +0.15: "Strength of the
    // computer seats"). The cap bounds a tree's memory (a node an iteration)
    // on long thinking times; without it, 3.5 or 12 times the iterations
    // gained +0.03 +- 0.07 and +0.07 +- 0.10 ("The expert's trees", "ten
    // times the thinking time").
    static constexpr std::uint32_t kExpertIterationLimit = 100000;
    // The expert's playouts give its own smallest card half the time while
    // its reading believes some other seat at least kRuleReadingBelief
    // (+0.11 +- 0.10 over 800 deals against rule followers, 0.8 no better:
    // "The expert's own playouts"). The threshold decides only a run's first
    // deals ("Tuning the expert's parameters").
    static constexpr float kOwnSmallestCardShare = 0.5f;
    static constexpr float kRuleReadingBelief = 0.8f;

    std::uint32_t parallelTaskCount = kParallelTasks;
    std::uint32_t treesPerTask = 1;
    std::uint32_t iterationLimitPerTree = kWorldTreeIterationLimit;
    float exploration = kExploration;
    // The expert's: one tree per task over what the mover knows, another
    // seat's face-down fold one node whatever its card (+0.13 +- 0.10 over
    // 1200 deals: "The expert's trees"), and the seats the table's reading
    // believes expected to give their smallest card (SmallestCardExpectation).
    bool mergeHiddenMoves = false;
    bool expectSmallestCard = false;
    float ownSmallestCardShare = 0.0f;
    float ruleReadingBelief = kRuleReadingBelief;

    bool operator==(const SearchShape&) const = default;

    // The shape the table searches with for the parameter's style and time.
    static SearchShape of(const Parameter& parameter);
    // Level 5's world trees for a search time S: floor(S^0.35) per task.
    static std::uint32_t treesPerTaskFor(std::int64_t searchMs);
};

}  // namespace engine_rokka::rokka
