#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Styles.h"
#include "engine/rokka/Action.h"
#include "engine/rokka/CardPlayerProtocol.h"
#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/SolvedWorlds.h"
#include "engine/rokka/State.h"
#include "engine/rokka/TableReading.h"
#include "engine/rokka/WorldSolver.h"

namespace rokka_sim {

// How a seat chooses its moves: the search with a thinking time (as every
// computer seat at the table), or, for measurement only, a baseline policy
// or the same search voting over whole moves (type and card) instead of move
// types, run in place of `think` (it holds the frame loop while it runs).
struct SeatPolicy {
    enum class Kind { Search, Random, Greedy, CardVote, Expert, Style };
    Kind kind = Kind::Search;
    std::int64_t thinkingMs = 35;
    // The difficulty a search seat thinks at ("levelN": 1 to 5 with the
    // table's thinking time at normal speed; a bare time plays level 5).
    unsigned difficulty = engine_rokka::rokka::Parameter::kFallbackDifficulty;
    // A panel opponent's way of playing (Styles.h).
    Style style{};
    // The expert's iterations per task; 0 for its own.
    std::uint32_t iterationLimit = 0;
    bool informationSets = false;
    // The selection's C, 0 for the search's own.
    float exploration = 0;
    // How the expert re-deals: as it ships, or forced to re-deals that agree
    // with the table ("infer-" before the expert) or to uniform ones
    // ("uniform-"); "peek-" lets it search the real hands, a bound on what
    // knowing the hands could ever buy (measurement only); "facedown-"
    // re-deals the other seats' folds too, unseen as at the table.
    // "seen-" is the expert as it was before it dealt the folds again
    // (Parameter::forExpertSeeingFolds).
    enum class Hands { AsShipped, Inferred, Uniform, Peek, FaceDown, Seen };
    Hands hands = Hands::AsShipped;
    // "weighSxK-" before the expert: inferred hands, of K agreeing worlds one
    // kept by how likely the seen moves were when opponents give their
    // smallest card with share S/10. K = 0: as the expert ships.
    std::uint32_t weighedWorlds = 0;
    double smallCardShare = 0.0;
    // What a playout is worth to a seat in the expert's trees: its lead over
    // the best other seat through the sigmoid, or its own points scaled from
    // the game's range onto [0, 1], or 1 for winning the deal and 0 else.
    enum class Reward { Lead, Points, Win };
    Reward reward = Reward::Lead;
    // Visits before a node of an information-set tree gains children; 0 for
    // the search's own.
    std::uint32_t expansionVisits = 0;
    // Above 0: the move of the best summed mean among those with at least
    // this share of the most visits, instead of the most visited.
    double meanVisitFloor = 0;
    // Another seat's face-down folds share one node of the trees ("hidden")
    // or not ("seen"); none for the expert's own.
    std::optional<bool> mergeHiddenMoves = std::nullopt;
    // An oracle of who gives the smallest card (measurement only, like
    // "peek-"): "expect-" before the expert believes every greedy seat of
    // the run for sure, "expectN-" with N/10; "expectall-" / "expectallN-"
    // believe every other seat whatever it plays by, a wrong belief against
    // seats that search.
    enum class Expect { AsShipped, GreedySeats, OtherSeats };
    Expect expect = Expect::AsShipped;
    float expectedBelief = 0;
    // The oracle's beliefs per seat, from the six policies of the run
    // (fillOracleBeliefs).
    std::array<float, engine_rokka::rokka::State::kPlayerCount> oracleBeliefs{};
    // What the expert does with its TableReading of the run's seats (its
    // beliefs always reach the parameter), as it ships unless a prefix says:
    // "read-" only re-deals the seats it believes follow the smallest-card
    // rule by the rule, "readtrees-" only lets its trees expect their
    // replies, "readboth-" does both, "noread-" neither.
    std::optional<bool> readRule = std::nullopt;
    std::optional<bool> expectRead = std::nullopt;
    // "ownN-": the expert's own playout moves give its smallest card with
    // share N/10 while it reads another seat by the rule ("own0-": never).
    std::optional<float> ownShare = std::nullopt;
    // isexpert options "reading=P": the belief (P/100) from which the expert
    // re-deals a seat by the rule and plays its own playouts by it too;
    // "sure=P": beliefs of at least P/100 expected as certainties.
    std::optional<float> ruleReadingBelief = std::nullopt;
    std::optional<float> certainBelief = std::nullopt;
    // "solve-" before the expert: while it reads every other seat still in
    // the deal by the rule it solves re-dealt worlds instead of growing its
    // trees (Parameter::solveReadWorlds); "solveK-" searches only its next K
    // own decisions and gives its smallest card after them; "solvewin-" /
    // "solvepoints-" (also after K) score a line by winning the deal or by
    // its own points instead of the trees' lead; "solvetree-" (also before
    // K and the reward) grows its trees over those worlds with each playout
    // the world's best line (Parameter::solveInTrees, as the expert ships);
    // "nosolve-" never solves (the expert before). None: as shipped.
    std::optional<bool> solve = std::nullopt;
    bool solveInTrees = false;
    std::uint32_t solvedDecisions = 0;
    engine_rokka::rokka::WorldSolver::Reward solveReward =
        engine_rokka::rokka::WorldSolver::Reward::Lead;

    // Thinking times beyond a minute are no difficulty of the game.
    static constexpr std::int64_t kMaxThinkingMs = 60000;

    // "level1" to "level6", "350", "random", "greedy", a panel style,
    // "cardvote:350" or "expert:350" (0 to kMaxThinkingMs ms), and
    // "isexpert:MS[:C*10][:OPTION]..." for variants of
    // its information-set trees, options "it=N" (iterations per task),
    // "points" (own points as the reward), "win" (winning the deal as the
    // reward), "expand=K" (visits before a node gains children), "mean=P"
    // (best mean among moves with P% of the most visits), "hidden" / "seen" (other
    // seats' folds merged or apart), "reading=P" and "sure=P" (above); each also
    // after "infer-" or "uniform-"); false for anything else.
    static bool parse(const std::string& text, SeatPolicy& policy);
    std::string describe() const;

    // An expert with none of the measured variants: it plays exactly as the
    // table's sixth difficulty (chooseExpertMove).
    bool isShippedExpert() const;
    // The expert's settings with this policy's variants, from the table's
    // own (Parameter::forDifficulty) and the seat's beliefs.
    engine_rokka::rokka::Parameter expertParameter(
        const std::array<float, engine_rokka::rokka::State::kPlayerCount>& beliefs) const;
};

// The oracle beliefs of every expecting seat, from the policies of all six.
void fillOracleBeliefs(std::vector<SeatPolicy>& seats);

// The baseline picks, from the seat's legal moves.
engine_rokka::rokka::Action chooseRandomMove(const engine_rokka::rokka::State& state);
// The search of `think` for the time, with a vote over whole moves.
engine_rokka::rokka::Action chooseByCardVote(const engine_rokka::rokka::State& state,
                                             std::int64_t thinkingMs);
// The expert's search, in the shape the policy gives, with the beliefs of
// the table's reading.
// With `solved`, what solving the worlds found (no worlds when it did not).
engine_rokka::rokka::Action chooseByExpert(
    const engine_rokka::rokka::State& state, const SeatPolicy& policy,
    const std::array<float, engine_rokka::rokka::State::kPlayerCount>& beliefs = {},
    engine_rokka::rokka::SolvedWorlds::Statistics* solved = nullptr);

// One computer seat of the headless table. It answers its turn events the
// way the table's seats do (a search seat calls `think`; a baseline seat
// sends its move at once) and times every turn until its move lands.
class SimSeat final : public engine_rokka::rokka::CardPlayerProtocol,
                      public engine_rokka::rokka::ControllerListener {
public:
    // The waiting time the table gives every computer seat.
    static constexpr std::int64_t kWaitingMs = 560;

    // `runSeed` seeds the draws of a panel opponent afresh at every deal, so
    // that seeded runs play each deal the same way while seat 0 does.
    SimSeat(unsigned index, SeatPolicy policy, std::uint32_t runSeed = 0);
    ~SimSeat() override;

    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void onDealingCardStarted() override {}
    void onDealingCardFinished() override {}
    engine_rokka::core::Transformation getCardTransformation(
        engine_rokka::rokka::RokkaCard) const override {
        return {};
    }
    void onCardDealt(unsigned, engine_rokka::rokka::RokkaCard) override {}

    const SeatPolicy& getPolicy() const { return policy_; }
    std::uint64_t getMoveCount() const { return thinkTimesMs_.size(); }
    const std::vector<double>& getThinkTimesMs() const { return thinkTimesMs_; }
    // What the seat read of the others' play over the run, deal by deal.
    const engine_rokka::rokka::TableReading& getReading() const { return reading_; }
    // The beliefs after each deal, and a few lines on how they went.
    const std::vector<std::array<float, 6>>& getBeliefHistory() const { return beliefHistory_; }
    std::string describeReading() const;

private:
    void onTurn(unsigned seat);
    void onMoved(unsigned seat);

    void seedForDeal();

    SeatPolicy policy_;
    std::uint32_t runSeed_ = 0;
    unsigned dealsSeen_ = 0;
    std::minstd_rand engine_;
    bool registered_ = false;
    bool turnOpen_ = false;
    std::chrono::steady_clock::time_point turnStart_{};
    std::vector<double> thinkTimesMs_;
    engine_rokka::rokka::TableReading reading_;
    std::vector<std::array<float, 6>> beliefHistory_;
    // A seat that solves worlds: the values its solutions promised at each
    // decision of the deal under way, by round, and per round over the run
    // the promise against what the deals gave (the optimism of solutions
    // that know the hands).
    struct Promise {
        unsigned round;
        double value;
    };
    std::vector<Promise> dealPromises_;
    struct Calibration {
        unsigned decisions = 0;
        double promised = 0.0;
        double realised = 0.0;
    };
    std::array<Calibration, 7> calibration_{};
};

}  // namespace rokka_sim
