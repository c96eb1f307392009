#pragma once

#include <array>
#include <cstdint>

#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// How sure the table may be that each seat gives its smallest fitting card
// (SmallestCardRule), from what the table shows only. Every lead, beat,
// fold and round-5 show of a seat is checked against the cards the seat
// showed later (its later plays, its round-5 and round-6 cards, the hand a
// finished seat shows face up): a lead of c says the seat held nothing below c, a
// beat of T with c nothing of T's suit between them, a fold facing T
// nothing that beats T (a folded card lies face down and is not read), a
// free round-5 show that the other card was the higher. A check passes or
// fails, and each result moves the odds by how likely it is for a seat that
// follows the rule (a small tremble for its rare misses) against one that
// does not. Evidence carries over from deal to deal while the same seats
// sit at the table; the current deal adds to it move by move.
class TableReading {
public:
    enum class Check : std::uint8_t { Lead, Beat, Fold, Show };
    static constexpr unsigned kCheckKinds = 4;

    // Checks of one seat, by kind.
    struct Tally {
        std::array<std::uint32_t, kCheckKinds> passed{};
        std::array<std::uint32_t, kCheckKinds> failed{};
        unsigned checks() const;
        unsigned failures() const;
    };
    using Tallies = std::array<Tally, State::kPlayerCount>;

    // The belief before any check.
    static constexpr double kPrior = 0.25;
    // A follower of the rule fails a check only by a tremble.
    static constexpr double kTremble = 0.03;
    // How often a seat that does not follow the rule passes each kind of
    // check: level 5's rates over 12 deals of five such seats (lead 17 of
    // 37, beat 31 of 39, fold 109 of 117, show 17 of 25). A fold that
    // passes says little: searching seats rarely fold what could beat.
    static constexpr std::array<double, kCheckKinds> kOthersPass = {0.5, 0.8, 0.93, 0.7};
    // The carried evidence stays within these log odds, so a seat that
    // changes its play can still be read anew.
    static constexpr double kMaxLogOdds = 6.0;

    // The checks that the public record of `state` (a deal under way or
    // finished) can settle so far.
    static Tallies check(const State& state);
    // The change of a seat's log odds for its tally.
    static double logOddsOf(const Tally& tally);

    // A finished deal's evidence joins what the table carries.
    void addDeal(const State& finished);
    // New seats at the table: no evidence.
    void reset();

    // The belief for each seat from the deals added and what `current` has
    // shown so far (not yet added).
    std::array<float, State::kPlayerCount> beliefs(const State& current) const;
    // From the deals added alone.
    std::array<float, State::kPlayerCount> beliefs() const;
    // The checks of the deals added.
    const Tally& carried(unsigned seat) const { return carried_[seat]; }
    unsigned dealCount() const { return deals_; }

private:
    std::array<double, State::kPlayerCount> logOdds_{};
    Tallies carried_{};
    unsigned deals_ = 0;
};

}  // namespace engine_rokka::rokka
