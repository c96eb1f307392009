/*
 * Scores how closely each seat's visible moves fit the smallest-card rule and turns the score into
 * a probability. The check step gathers moves from every seat, works out which cards the rule says
 * the mover could not have held, and looks for them among the cards seen later. Passes and
 * failures become log odds, which are kept between deals within a limit. A belief for a deal under
 * way adds that deal's evidence to the kept odds without storing it, so a deal should be added
 * once, after it ends.
 */
#include "engine/rokka/TableReading.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BitOps.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"

namespace engine_rokka::rokka {

namespace {

std::uint64_t bitOf(RokkaCard card) {
    return std::uint64_t{1} << card.getValue();
}

// Every lower value in all suits, as a mask: value 8 gives bits 0 to 7.
std::uint64_t below(RokkaCard card) {
    return bitOf(card) - 1;
}

// The cards of `low`'s suit above `low` and below `high`.
std::uint64_t between(RokkaCard low, RokkaCard high) {
    return HandInference::beating(low).getMask() & below(high);
}

bool isTwoOrThree(RokkaCard card) {
    return ((kTwosMask | kThreesMask) & bitOf(card)) != 0;
}

// Whether the table turns a finished seat's hand face up: a special hand,
// the hands it beat and a den lang payer's; a seat that lost or went guc
// tung keeps its cards face down.
bool showsItsHand(PlayerRanking ranking) {
    return ranking == PlayerRanking::ToiTrang || ranking == PlayerRanking::ToiTrangLost ||
           ranking == PlayerRanking::DenLang;
}

// What the table saw the seat give after its card of `round`: its later
// plays (not its folds, face down), its round-5 and round-6 cards and, once
// it is finished, the hand it shows.
std::uint64_t shownAfter(const State& state, unsigned seat, unsigned round) {
    const PlayerState& player = state.getPlayerState(seat);
    std::uint64_t shown = 0;
    const auto& ordered = player.played_n_thieped_card_collection;
    // The list counts from 0 and rounds from 1, so index `round` is the first card after the one
    // being checked.
    for (unsigned k = round; k < ordered.size(); ++k) {
        if (player.played_card_collection.contains(ordered[k])) {
            shown |= bitOf(ordered[k]);
        }
    }
    // A round-5 move must not find its own card among the later ones.
    if (round < 5 && !player.trung_card.isNone()) {
        shown |= bitOf(player.trung_card);
    }
    if (!player.xo_card.isNone()) {
        shown |= bitOf(player.xo_card);
    }
    if (showsItsHand(player.getRanking())) {
        shown |= player.collection.getMask();
    }
    return shown;
}

// Finite only for p strictly between 0 and 1; the prior 0.25 gives ln(1/3), about -1.10.
double logit(double p) {
    return std::log(p / (1.0 - p));
}

// Zero log odds give back the prior 0.25; carried odds of 6 give about 0.993.
float beliefOf(double logOdds) {
    return static_cast<float>(1.0 / (1.0 + std::exp(-(logit(TableReading::kPrior) + logOdds))));
}

}  // namespace

unsigned TableReading::Tally::checks() const {
    unsigned n = 0;
    for (unsigned k = 0; k < kCheckKinds; ++k) {
        n += passed[k] + failed[k];
    }
    return n;
}

unsigned TableReading::Tally::failures() const {
    unsigned n = 0;
    for (const std::uint32_t f : failed) {
        n += f;
    }
    return n;
}

// Counts from zero on each call. A pass can turn into a failure later in the same deal, once a
// card that contradicts it is shown.
TableReading::Tallies TableReading::check(const State& state) {
    Tallies tallies{};
    const ObservedMoves moves = ObservedMoves::ofEverySeat(state);
    for (unsigned i = 0; i < moves.size(); ++i) {
        const ObservedMoves::Move& m = moves[i];
        const std::uint64_t later = shownAfter(state, m.seat, m.round);
        // With nothing seen later the move is unsettled; counting it as a pass would raise the
        // belief without evidence.
        if (later == 0) {
            continue;
        }
        Check kind = Check::Lead;
        bool passed = true;
        if (m.round == 5) {
            // Two cards, the other shown in round 6: the rule shows the lower
            // one whenever the rules leave the choice.
            const RokkaCard other(lowestBitIndex(later));
            if (!m.leads) {
                const bool beats = Checker::isGreaterThan(m.card, m.toBeat);
                const bool otherBeats = Checker::isGreaterThan(other, m.toBeat);
                // The choice is free only if both cards beat or neither does; in the second case
                // their low two value bits must also differ and neither may be a two or three.
                // With neither beating, values 21 and 29 (both 1 in those bits) are skipped, while
                // 21 and 22 are compared.
                const bool forced =
                    beats ? !otherBeats
                          : otherBeats || ((m.card.getValue() ^ other.getValue()) & 3u) == 0 ||
                                isTwoOrThree(m.card) || isTwoOrThree(other);
                if (forced) {
                    continue;
                }
            }
            kind = Check::Show;
            passed = m.card.getValue() < other.getValue();
        } else {
            std::uint64_t ruledOut = 0;
            if (m.leads) {
                kind = Check::Lead;
                ruledOut = below(m.card);
            } else if (m.folded) {
                kind = Check::Fold;
                ruledOut = HandInference::beating(m.toBeat).getMask();
            } else {
                kind = Check::Beat;
                ruledOut = between(m.toBeat, m.card);
            }
            // An empty mask could not fail, as with a lead of value 0, so it is no evidence.
            if (ruledOut == 0) {
                continue;
            }
            passed = (later & ruledOut) == 0;
        }
        Tally& tally = tallies[m.seat];
        ++(passed ? tally.passed : tally.failed)[static_cast<unsigned>(kind)];
    }
    return tallies;
}

// Sums log likelihood ratios, treating checks as independent. A passed lead adds ln(0.97/0.5),
// about 0.66, and a failed one ln(0.03/0.5), about -2.81, so it takes five passed leads to
// outweigh one failure.
double TableReading::logOddsOf(const Tally& tally) {
    double sum = 0.0;
    for (unsigned k = 0; k < kCheckKinds; ++k) {
        sum += tally.passed[k] * std::log((1.0 - kTremble) / kOthersPass[k]);
        sum += tally.failed[k] * std::log(kTremble / (1.0 - kOthersPass[k]));
    }
    return sum;
}

void TableReading::addDeal(const State& finished) {
    const Tallies tallies = check(finished);
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        // The limit applies after each deal, so the odds cannot be rebuilt from the carried
        // tallies, which are not limited.
        logOdds_[seat] =
            std::clamp(logOdds_[seat] + logOddsOf(tallies[seat]), -kMaxLogOdds, kMaxLogOdds);
        for (unsigned k = 0; k < kCheckKinds; ++k) {
            carried_[seat].passed[k] += tallies[seat].passed[k];
            carried_[seat].failed[k] += tallies[seat].failed[k];
        }
    }
    ++deals_;
}

void TableReading::reset() {
    *this = TableReading();
}

std::array<float, State::kPlayerCount> TableReading::beliefs(const State& current) const {
    const Tallies tallies = check(current);
    std::array<float, State::kPlayerCount> result{};
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        // This sum is not clamped, so the current deal can push past the carried limit.
        result[seat] = beliefOf(logOdds_[seat] + logOddsOf(tallies[seat]));
    }
    return result;
}

std::array<float, State::kPlayerCount> TableReading::beliefs() const {
    std::array<float, State::kPlayerCount> result{};
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        result[seat] = beliefOf(logOdds_[seat]);
    }
    return result;
}

}  // namespace engine_rokka::rokka
