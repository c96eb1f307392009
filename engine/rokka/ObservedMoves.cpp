/*
 * Replays the deal from the state's stored cards and lists the moves in the order they were made,
 * each with the card it had to beat. Both factories run the same build and differ only in which
 * seats are recorded; every seat's cards still drive the replay. Rounds 1 to 4 take two passes
 * each, one to find the leader and one to walk the seats from it, and round 5 is walked from the
 * trung cards.
 */
#include "engine/rokka/ObservedMoves.h"

#include "engine/core/BitOps.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/Generator.h"

namespace engine_rokka::rokka {

namespace {

// The cards a seat gave from its round-`round` card on.
std::uint64_t givenFrom(const PlayerState& player, unsigned round) {
    std::uint64_t given = 0;
    const auto& ordered = player.played_n_thieped_card_collection;
    // The move's own card is included. For round 5 the index starts at 4, past the last ordered
    // card, so just the trung and xo cards count. A round of 0 would wrap around.
    for (unsigned k = round - 1; k < ordered.size(); ++k) {
        given |= std::uint64_t{1} << ordered[k].getValue();
    }
    for (const RokkaCard shown : {player.trung_card, player.xo_card}) {
        if (!shown.isNone()) {
            given |= std::uint64_t{1} << shown.getValue();
        }
    }
    return given;
}

}  // namespace

ObservedMoves ObservedMoves::fromState(const State& state) {
    return build(state, false);
}

ObservedMoves ObservedMoves::ofEverySeat(const State& state) {
    return build(state, true);
}

ObservedMoves ObservedMoves::build(const State& state, bool everySeat) {
    ObservedMoves observed;
    const unsigned mover = state.getNextPlayerIndex();
    const auto hidden = [&state, mover, everySeat](unsigned seat) {
        return everySeat || (seat != mover && !state.getCollection(seat).isEmpty());
    };
    const auto record = [&observed, &state](unsigned seat, unsigned round, bool leads,
                                            RokkaCard card, RokkaCard toBeat) {
        observed.moves_[observed.count_++] = {
            static_cast<std::uint8_t>(seat),
            static_cast<std::uint8_t>(round),
            leads,
            state.getPlayerState(seat).thieped_card_collection.contains(card),
            card,
            toBeat,
            givenFrom(state.getPlayerState(seat), round)};
    };

    unsigned nextLeader = state.getFirstRoundPlayerIndex();
    const unsigned lastPlayRound = state.getRound() < 4 ? state.getRound() : 4;
    for (unsigned round = 1; round <= lastPlayRound; ++round) {
        // The round's lead is its lowest play; its winner, who leads the next
        // round, made the highest.
        unsigned leader = State::kPlayerCount;
        RokkaCard lowest = RokkaCard::none();
        RokkaCard highest = RokkaCard::none();
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            const PlayerState& player = state.getPlayerState(seat);
            if (player.played_n_thieped_card_collection.size() < round) {
                continue;
            }
            const RokkaCard c = player.played_n_thieped_card_collection[round - 1];
            // Folds must not set the lead or the winner. With plays 21, 29 and 37 and a fold of 8,
            // the lowest is 21 and the highest 37; counting the 8 would make the folder the
            // leader.
            if (!player.played_card_collection.contains(c)) {
                continue;
            }
            if (lowest.isNone() || c.getValue() < lowest.getValue()) {
                lowest = c;
                leader = seat;
            }
            if (highest.isNone() || c.getValue() > highest.getValue()) {
                highest = c;
                nextLeader = seat;
            }
        }
        // Nobody has played in this round yet, so there is nothing to replay.
        if (leader == State::kPlayerCount) {
            break;
        }
        RokkaCard winning = RokkaCard::none();
        for (unsigned step = 0; step < State::kPlayerCount; ++step) {
            const unsigned seat = (leader + step) % State::kPlayerCount;
            const PlayerState& player = state.getPlayerState(seat);
            if (player.played_n_thieped_card_collection.size() < round) {
                continue;
            }
            const RokkaCard c = player.played_n_thieped_card_collection[round - 1];
            // Recorded before the winning card moves on, so a move never faces itself. In turn
            // order 21, 29, fold 8, 37 face none, 21, 29 and 29.
            if (hidden(seat)) {
                record(seat, round, step == 0, c, winning);
            }
            if (player.played_card_collection.contains(c)) {
                winning = c;
            }
        }
    }
    if (state.getRound() >= 5) {
        // Past round 5 the leader is the seat left by the loop above, which made round 4's highest
        // play.
        const unsigned leader =
            state.getRound() == 5 ? state.getFirstRoundPlayerIndex() : nextLeader;
        RokkaCard winning = RokkaCard::none();
        for (unsigned step = 0; step < State::kPlayerCount; ++step) {
            const unsigned seat = (leader + step) % State::kPlayerCount;
            const RokkaCard shown = state.getPlayerState(seat).trung_card;
            if (shown.isNone()) {
                continue;
            }
            if (hidden(seat)) {
                record(seat, 5, winning.isNone(), shown, winning);
            }
            // A show that does not beat leaves the same card for the next seat to face.
            if (winning.isNone() || Checker::isGreaterThan(shown, winning)) {
                winning = shown;
            }
        }
    }
    return observed;
}

}  // namespace engine_rokka::rokka
