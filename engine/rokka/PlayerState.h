#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SavedMap.h"
#include "engine/core/StaticVector.h"
#include "engine/rokka/PlayerRanking.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {

// One seat of a deal. Plain data; copied with the state.
class PlayerState {
public:
    // The seat's cards of rounds 1-4, played or folded, in order.
    using OrderedCards = StaticVector<RokkaCard, 4>;

    // Inline: the playout applies these millions of times per second.
    void play(RokkaCard card) {
        collection.removeCard(card);
        played_n_thieped_card_collection.push_back(card);
        played_card_collection.addCard(card);
    }
    void thiep(RokkaCard card) {
        collection.removeCard(card);
        played_n_thieped_card_collection.push_back(card);
        thieped_card_collection.addCard(card);
    }
    void trung(RokkaCard card) {
        collection.removeCard(card);
        trung_card = card;
    }
    void xo(RokkaCard card) {
        collection.removeCard(card);
        xo_card = card;
    }
    // Records an own card (already out of the hand) as beaten while winning.
    void cup(RokkaCard card) { cupped_card_collection.addCard(card); }
    void finish(PlayerRanking ranking) { this->ranking = ranking; }
    void addPoints(std::int64_t delta) { points += delta; }

    bool isFinished() const { return ranking != PlayerRanking::Unfinished; }
    PlayerRanking getRanking() const { return ranking; }
    bool isInstantWin() const { return instant_win != InstantWin::NoInstantWin; }
    InstantWin getInstantWin() const { return instant_win; }
    std::int64_t getPoints() const { return points; }
    bool isOutOfCards() const { return collection.isEmpty(); }
    unsigned getCuppedCardCount() const { return cupped_card_collection.count(); }
    RokkaCardCollection getCardCollection() const { return collection; }
    void setCardCollection(RokkaCardCollection hand) { collection = hand; }
    // Every card the seat was dealt, wherever it lies now: in hand, given
    // in rounds 1 to 4, or shown in round 5 or 6.
    RokkaCardCollection getDealtCollection() const;

    // Won no round of the first four: all four cards folded or cupped.
    // (The cupped cards are played ones, so the two sets never overlap.)
    bool isGucTung() const {
        return collection.count() == 2 &&
               (cupped_card_collection | thieped_card_collection).count() == 4;
    }
    bool isChayAce() const;
    // Stores and returns the special hand the current hand makes.
    InstantWin checkInstantWin();

    void save(unsigned seat, SavedStateMap& map) const;
    bool load(unsigned seat, const SavedStateMap& map);

    friend bool operator==(const PlayerState&, const PlayerState&) = default;

    // Field names double as the saved keys.
    PlayerRanking ranking = PlayerRanking::Unfinished;
    InstantWin instant_win = InstantWin::NoInstantWin;
    std::int64_t points = 0;
    RokkaCardCollection collection;
    OrderedCards played_n_thieped_card_collection;
    RokkaCardCollection played_card_collection;
    RokkaCardCollection cupped_card_collection;
    RokkaCardCollection thieped_card_collection;
    RokkaCard trung_card;
    RokkaCard xo_card;
};

}  // namespace engine_rokka::rokka
