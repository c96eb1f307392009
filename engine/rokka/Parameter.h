#pragma once

#include <array>
#include <cstdint>

#include "engine/rokka/State.h"
#include "mcts/Tree.h"

namespace engine_rokka::rokka {

// How the trees of a search agree on a move: the five difficulties vote on
// move types with the first tree's card; the expert sums the root visits of
// whole moves over its information-set trees.
enum class SearchStyle { TypeVote, Expert };

// What the table sets for one computer move at run time: the difficulty's
// style, weakening and thinking time, and what the table has read of the
// other seats. How the trees are built from it is SearchShape's.
struct Parameter {
    // The difficulties a player chooses from: 1 to 5 vote on move types with
    // their thinking time, 6 is the expert.
    static constexpr unsigned kLowestDifficulty = 1;
    static constexpr unsigned kExpertDifficulty = 6;
    // What the table plays a stored difficulty outside 1 to 6 at.
    static constexpr unsigned kFallbackDifficulty = 5;

    SearchStyle style = SearchStyle::TypeVote;
    std::int64_t timeLimitMs = 0;
    // For each seat, how sure the mover may be, from what the table has
    // shown, that the seat gives its smallest fitting card
    // (SmallestCardRule, TableReading): 0 knows nothing of it. Only the
    // expert's trees expect such replies.
    std::array<float, State::kPlayerCount> smallestCardBelief{};
    // The share of a lower difficulty's moves that keep the move type the
    // trees voted for but give another card of that type, drawn alike: the
    // slips of a player who knows whether to beat or fold but not yet which
    // card to give. Never another type, so never a fold where the trees
    // would beat (nor a beat where they would fold).
    float slipShare = 0.0f;
    mcts_rokka::LogCallback log;

    bool operator==(const Parameter& other) const {
        return style == other.style && timeLimitMs == other.timeLimitMs &&
               smallestCardBelief == other.smallestCardBelief && slipShare == other.slipShare;
    }

    // Level 5 for a search time S (a negative S counts as 0).
    static Parameter forSearchTime(std::int64_t searchMs);

    // The settings of a difficulty (1 to 6; anything else plays as 5) for
    // a search time S: the expert for 6, otherwise level 5's search with the
    // level's share of slips.
    static Parameter forDifficulty(unsigned difficulty, std::int64_t searchMs);
    static float slipShareOf(unsigned difficulty);
    // The share of the table's pace each difficulty thinks (the expert as
    // long as level 5), and the thinking time that gives at a pace of
    // `paceSeconds` a move, as the table computes it.
    static float thinkingShareOf(unsigned difficulty);
    static std::int64_t thinkingMsOf(unsigned difficulty, double paceSeconds);
    // The table's pace at normal speed.
    static constexpr double kNormalPaceSeconds = 0.7;

    // The expert for a search time S.
    static Parameter forExpert(std::int64_t searchMs);
};

}  // namespace engine_rokka::rokka
