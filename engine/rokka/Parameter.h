#pragma once

#include <array>
#include <cstdint>

#include "engine/rokka/State.h"
#include "mcts/Tree.h"

namespace engine_rokka::rokka {

// How the trees of a search agree on a move: the five difficulties vote on
// move types with the first tree's card; the expert sums the root visits of
// whole moves over many more re-dealt trees.
enum class SearchStyle { TypeVote, Expert };

// The search settings of one computer move.
struct Parameter {
    // The difficulties a player chooses from: 1 to 5 vote on move types with
    // their thinking time, 6 is the expert.
    static constexpr unsigned kLowestDifficulty = 1;
    static constexpr unsigned kExpertDifficulty = 6;
    // What the table plays a stored difficulty outside 1 to 6 at.
    static constexpr unsigned kFallbackDifficulty = 5;

    SearchStyle style = SearchStyle::TypeVote;
    std::int64_t timeLimitMs = 0;
    std::uint32_t parallelTaskCount = 4;
    std::uint32_t treesPerTask = 1;
    std::uint32_t iterationLimitPerTree = 50000;
    // One tree per task over what the mover knows (re-dealt every iteration).
    bool informationSets = false;
    // The expert's re-deals agree with what the table has shown (folds and
    // round-5 shows); the five difficulties always re-deal uniformly.
    bool inferHands = false;
    // With inferred hands: of this many agreeing worlds one is kept by the
    // likelihood of the moves seen when opponents give their smallest fitting
    // card with this share (1 world: no weighing).
    std::uint32_t weighedWorlds = 1;
    double smallCardShare = 0.0;
    // The expert re-deals the other seats' folds as well, which the table
    // shows face down (before the settings above).
    bool foldsFaceDown = false;
    // Information-set trees branch on moves as the mover sees them: another
    // seat's face-down fold is one node whatever its card.
    bool mergeHiddenMoves = false;
    // For each seat, how sure the mover may be, from what the table has
    // shown, that the seat gives its smallest fitting card
    // (SmallestCardRule): 0 knows nothing of it. The expert can read such
    // seats' hands by the rule and expect their replies.
    std::array<float, State::kPlayerCount> smallestCardBelief{};
    // With inferred hands: the seats believed to follow the rule, at least
    // ruleReadingBelief sure, are re-dealt only hands with which the rule
    // makes their moves seen (TableReading gives the beliefs at the table).
    bool readSmallestCardRule = false;
    static constexpr float kRuleReadingBelief = 0.8f;
    float ruleReadingBelief = kRuleReadingBelief;
    // Those seats, a bit per seat; none unless the re-deal reads them.
    unsigned seatsReadByRule() const;
    // The expert's trees expect the believed seats' replies
    // (SmallestCardExpectation); otherwise they see every belief as 0.
    // Beliefs of at least certainBelief are expected as certainties: such a
    // seat's node and playout moves are then the rule's without a draw.
    bool expectSmallestCard = false;
    float certainBelief = 1.0f;
    std::array<float, State::kPlayerCount> expectedBeliefs() const;
    // While the trees expect some seat believed at least ruleReadingBelief,
    // the mover's own playout moves give its smallest card with this share.
    float ownSmallestCardShare = 0.0f;
    // While every other seat still in the deal is read by the rule (at
    // least ruleReadingBelief), the expert solves re-dealt worlds instead of
    // growing its trees: in such a world the others' replies are the rule's,
    // so each of its moves is worth the best line it leaves there
    // (SolvedWorlds). Of its own decisions the first `solvedDecisions` are
    // searched, the later ones given by the rule too; each task solves at
    // most `solvedWorldLimit` worlds.
    bool solveReadWorlds = false;
    std::uint32_t solvedDecisions = 8;
    std::uint32_t solvedWorldLimit = 20000;
    // Instead, the expert's trees grow as ever over those worlds, and each
    // playout below a leaf is the world's best line (SolvedPlayouts): its
    // own decisions in the tree are taken without knowing the hands.
    bool solveInTrees = false;
    // Whether the expert solves the worlds of this state.
    bool solvesWorldsIn(const State& state) const;
    // C of the selection's R/n + sqrt(C ln N / n).
    float exploration = 2.0f;
    // The share of a lower difficulty's moves that keep the move type the
    // trees voted for but give another card of that type, drawn alike: the
    // slips of a player who knows whether to beat or fold but not yet which
    // card to give. Never another type, so never a fold where the trees
    // would beat (nor a beat where they would fold).
    float slipShare = 0.0f;
    mcts_rokka::LogCallback log;

    // The controller's settings for a search time S: 4 tasks of floor(S^0.35)
    // trees of at most 50000 iterations. A negative S counts as 0.
    static Parameter forSearchTime(std::int64_t searchMs);

    // The settings of a difficulty (1 to 6; anything else plays as 5) for
    // a search time S: the expert for 6, otherwise forSearchTime with the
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

    // The expert's settings for a search time S: 4 tasks, each one tree over
    // what the mover knows (other seats' folds merged in the tree and dealt
    // again in every world, the seats the table reads as giving their
    // smallest card expected so), voting on summed root visits of whole
    // moves. The iteration cap bounds the trees' memory (one node per
    // iteration) when a slow table grants long thinking times.
    static constexpr std::uint32_t kExpertIterationLimit = 100000;
    static Parameter forExpert(std::int64_t searchMs);
    // The expert as it was while it kept the other seats' folds where they
    // lie: worlds that agree with them weighed by the moves seen, the seats
    // read by the rule re-dealt by it, and their worlds solved in its
    // playouts. For measurement (rokka-sim `seen-`) and the tests of that
    // reading; the table never plays it.
    static Parameter forExpertSeeingFolds(std::int64_t searchMs);
};

}  // namespace engine_rokka::rokka
