/*
 * Parses, names and plays the panel's simple styles. `choose` takes the seat's legal cards as bit
 * masks, one bit per card with higher bits for higher cards, and lets the style pick in the
 * situations it cares about. Whatever a style doesn't decide falls through to the smallest-card
 * rule at the end.
 */
#include "Styles.h"

#include "CommandLine.h"
#include "engine/core/BitOps.h"
#include "engine/rokka/SmallestCardRule.h"
#include "mcts/Random.h"

namespace rokka_sim {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::SmallestCardRule;
using engine_rokka::rokka::State;

// An unknown text gives an empty result, which lets `SeatPolicy::parse` go on to the difficulties.
// "noisy20" stores its percentage as the share 0.2.
std::optional<Style> Style::parse(const std::string& text) {
    if (text == "keephigh") {
        return Style{Kind::KeepHigh, 0.0};
    }
    if (text == "highbeat") {
        return Style{Kind::HighBeat, 0.0};
    }
    if (text == "leadhigh") {
        return Style{Kind::LeadHigh, 0.0};
    }
    const std::string noisy = "noisy";
    if (text.rfind(noisy, 0) == 0) {
        const auto percent = rokka_tools::parseInteger(text.substr(noisy.size()), 0, 100);
        if (percent) {
            return Style{Kind::Noisy, static_cast<double>(*percent) / 100.0};
        }
    }
    return std::nullopt;
}

std::string Style::name() const {
    switch (kind) {
        case Kind::KeepHigh:
            return "keephigh";
        case Kind::HighBeat:
            return "highbeat";
        case Kind::LeadHigh:
            return "leadhigh";
        case Kind::Noisy:
            break;
    }
    // Adding 0.5 rounds to the nearest percent: 0.29 * 100.0 comes out just below 29 and would
    // otherwise be cut to 28.
    return "noisy" + std::to_string(static_cast<int>(noise * 100.0 + 0.5));
}

namespace {

std::uint64_t highestBit(std::uint64_t bits) {
    // `__builtin_clzll` is undefined for 0, hence the separate case. For binary 0110 it counts 61
    // zeros, and 63 - 61 = 2 gives 0100.
    return bits == 0 ? 0 : std::uint64_t{1} << (63 - __builtin_clzll(bits));
}

// `card` must have exactly one bit set.
Action playOf(const State::MoveSets& sets, std::uint64_t card) {
    return Action(sets.type, RokkaCard(engine_rokka::lowestBitIndex(card)));
}

}  // namespace

Action Style::choose(const State& state, std::minstd_rand& engine) const {
    const unsigned seat = state.getNextPlayerIndex();
    const State::MoveSets sets = state.getMoveSets(seat);
    const bool leads = sets.type == Action::Type::Play && (state.isNew() || state.isNewRound());
    const bool beats = sets.type == Action::Type::Play && !leads && sets.cards != 0;
    switch (kind) {
        case Kind::Noisy:
            // One draw decides whether to stray and a second picks the move, which may happen to
            // be the rule's own.
            if (mcts_rokka::random::unit(engine) < noise) {
                const auto moves = state.getLegalMoveList(seat);
                return moves[mcts_rokka::random::below(engine,
                                                       static_cast<std::uint32_t>(moves.size()))];
            }
            break;
        case Kind::HighBeat:
            if (beats) {
                return playOf(sets, highestBit(sets.cards));
            }
            break;
        case Kind::LeadHigh:
            if (leads) {
                return playOf(sets, highestBit(sets.cards));
            }
            break;
        case Kind::KeepHigh:
            if (sets.type == Action::Type::Play && state.getRound() <= 4) {
                const std::uint64_t hand = state.getCollection(seat).getMask();
                const std::uint64_t top = highestBit(hand);
                // With a single card in hand the second term is 0 and only that card is kept.
                const std::uint64_t kept = top | highestBit(hand & ~top);
                if (const std::uint64_t others = sets.cards & ~kept) {
                    // `x & (~x + 1)` leaves the lowest set bit, as 0110 becomes 0010, so the
                    // smallest card not kept is played.
                    return playOf(sets, others & (~others + 1));
                }
                if (beats && sets.thieps != 0) {
                    return Action::createThiepAction(
                        RokkaCard(engine_rokka::lowestBitIndex(sets.thieps & (~sets.thieps + 1))));
                }
            }
            break;
    }
    // KeepHigh also ends here after round 4, or when it leads with only its two kept cards.
    return SmallestCardRule::choose(state);
}

}  // namespace rokka_sim
