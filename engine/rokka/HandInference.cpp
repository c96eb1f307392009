#include "engine/rokka/HandInference.h"

#include <cstdint>

#include "engine/core/BitOps.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/ObservedMoves.h"

namespace engine_rokka::rokka {

namespace {

// The cards of `card`'s suit below it.
std::uint64_t lowerOfSuit(RokkaCard card) {
    const std::uint64_t below = (std::uint64_t{1} << card.getValue()) - 1;
    return below & RokkaCardCollection::getSuitMask(card.getSuit().getOrder());
}

// The seat that won round 4 led round 5: its round-4 card was the last and
// highest of that round's plays, which all follow the leader's suit upwards.
unsigned roundFiveLeader(const State& state) {
    unsigned leader = state.getFirstRoundPlayerIndex();
    RokkaCard highest = RokkaCard::none();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const PlayerState& player = state.getPlayerState(seat);
        if (player.played_n_thieped_card_collection.size() < 4) {
            continue;
        }
        const RokkaCard fourth = player.played_n_thieped_card_collection[3];
        if (player.played_card_collection.contains(fourth) &&
            (highest.isNone() || fourth.getValue() > highest.getValue())) {
            highest = fourth;
            leader = seat;
        }
    }
    return leader;
}

}  // namespace

RokkaCardCollection HandInference::forcedBefore(RokkaCard card) {
    // Below the card in value: lower ranks, and its rank in lower suits.
    const std::uint64_t below = (std::uint64_t{1} << card.getValue()) - 1;
    const unsigned rank = card.getRank().getOrder();
    if (rank == 0) {
        return RokkaCardCollection(below & kTwosMask);
    }
    if (rank == 1) {
        return RokkaCardCollection(kTwosMask | (below & kThreesMask));
    }
    return RokkaCardCollection(kTwosMask | kThreesMask | lowerOfSuit(card));
}

RokkaCardCollection HandInference::beating(RokkaCard card) {
    const std::uint64_t upToCard = (std::uint64_t{2} << card.getValue()) - 1;
    return RokkaCardCollection(~upToCard &
                               RokkaCardCollection::getSuitMask(card.getSuit().getOrder()));
}

HandInference HandInference::fromState(const State& state, bool folds) {
    HandInference inference;
    const unsigned mover = state.getNextPlayerIndex();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const PlayerState& player = state.getPlayerState(seat);
        if (seat == mover || player.collection.isEmpty() || !folds) {
            continue;
        }
        RokkaCardCollection excluded;
        for (std::uint64_t bits = player.thieped_card_collection.getMask(); bits != 0;
             bits &= bits - 1) {
            excluded = excluded | forcedBefore(RokkaCard(lowestBitIndex(bits)));
        }
        inference.excluded_[seat] = excluded;
    }

    if (state.getRound() < 5) {
        return inference;
    }
    // Round 5 again in turn order from its leader: the seats that showed are
    // the first ones after it (guc tung seats show nothing), and the winning
    // card each of them faced is rebuilt as it went.
    const unsigned leader = roundFiveLeader(state);
    RokkaCard winning = state.getPlayerState(leader).trung_card;
    if (winning.isNone()) {
        return inference;
    }
    for (unsigned step = 1; step < State::kPlayerCount; ++step) {
        const unsigned seat = (leader + step) % State::kPlayerCount;
        const PlayerState& player = state.getPlayerState(seat);
        const RokkaCard shown = player.trung_card;
        if (shown.isNone()) {
            continue;
        }
        if (Checker::isGreaterThan(shown, winning)) {
            // A beating card may be shown beside any other card.
            winning = shown;
            continue;
        }
        // It could not beat, so its other card cannot either, and the shown
        // card was the one the rules force out of the two.
        if (seat != mover && !player.collection.isEmpty()) {
            inference.excluded_[seat] =
                inference.excluded_[seat] | forcedBefore(shown) | beating(winning);
        }
    }
    return inference;
}

bool HandInference::allows(const State& world) const {
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (!(world.getCollection(seat) & excluded_[seat]).isEmpty()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine_rokka::rokka
