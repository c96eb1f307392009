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
#include "engine/rokka/SearchShape.h"
#include "engine/rokka/State.h"

namespace rokka_sim {

// How a seat chooses its moves. A search seat is a difficulty of the game
// ("level1" to "level5", "expert" or "level6") and thinks through the
// table's controller exactly as a computer seat at the table does; options
// in parentheses change what is measured:
//   levelN(time=MS)                 another thinking time
//   levelN(slips=S)                 another share of slips (0 to 1)
//   expert(c=C,iterations=N,folds=merged|apart,read=on|off,own=S,reading=B)
//                                   the expert's tuned choices (SearchShape)
// A seat with a shape option searches the same move search (makeMoveSearch)
// on the frame loop's thread. The other policies are the panel's baselines:
// "random", "greedy" (the smallest-card rule) and the styles of Styles.h.
struct SeatPolicy {
    enum class Kind { Search, Random, Greedy, Style };
    Kind kind = Kind::Search;
    unsigned difficulty = engine_rokka::rokka::Parameter::kFallbackDifficulty;
    std::int64_t thinkingMs = engine_rokka::rokka::Parameter::thinkingMsOf(
        difficulty, engine_rokka::rokka::Parameter::kNormalPaceSeconds);
    // A panel opponent's way of playing.
    Style style{};

    // The options of a search seat; none: as the table plays.
    std::optional<float> slipShare;
    std::optional<float> exploration;
    std::optional<std::uint32_t> iterationLimit;
    std::optional<bool> mergeHiddenMoves;
    std::optional<bool> expectSmallestCard;
    std::optional<float> ownSmallestCardShare;
    std::optional<float> ruleReadingBelief;

    // Thinking times beyond a minute are no difficulty of the game.
    static constexpr std::int64_t kMaxThinkingMs = 60000;

    // The policy a text names, or the problem with it.
    static std::optional<SeatPolicy> parse(const std::string& text, std::string& problem);
    std::string describe() const;

    bool isSearch() const { return kind == Kind::Search; }
    // A search seat whose shape is the table's: it thinks through the
    // controller (its parameter may still differ in time or slips).
    bool searchesAsTheTable() const;
    // What the search seat runs with: the table's settings for its
    // difficulty and time, the beliefs of the table's reading, its options.
    engine_rokka::rokka::Parameter parameter(
        const std::array<float, engine_rokka::rokka::State::kPlayerCount>& beliefs) const;
    engine_rokka::rokka::SearchShape shape(const engine_rokka::rokka::Parameter& parameter) const;
};

// The baseline pick, from the seat's legal moves.
engine_rokka::rokka::Action chooseRandomMove(const engine_rokka::rokka::State& state);

// One computer seat of the headless table. It answers its turn events the
// way the table's seats do (a search seat calls `think`; the others send
// their move at once) and times every turn until its move lands.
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
};

}  // namespace rokka_sim
