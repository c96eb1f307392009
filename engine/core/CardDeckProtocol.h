#pragma once

#include <array>
#include <functional>

#include "engine/core/CardPlayerProtocol.h"

namespace engine_rokka::core {

// The table's dealer as the engine's driver sees it: seats register with it
// (not owned), and a deal hands each registered seat the hand of its player
// index, starting with the first player and going round the table. The deck
// tells every seat when the deal starts and ends (onDealingCardStarted,
// onDealingCardFinished) and each card as it arrives (onCardDealt with the
// receiving seat's index, sent to every seat), then runs `done` once. A deal
// may take many frames; the driver resumes the controller from `done`.
template <class CollectionT>
class CardDeckProtocol {
public:
    static constexpr unsigned kSeatCount = 6;

    using Collection = CollectionT;
    using Card = typename CollectionT::CardType;
    using Player = CardPlayerProtocol<Card>;
    using Hands = std::array<Collection, kSeatCount>;
    using DoneCallback = std::function<void()>;

    virtual ~CardDeckProtocol() = default;

    // Appends a seat; a deal serves seats in player-index order from the first
    // player.
    virtual void addPlayer(Player* seat) = 0;
    virtual void clearAllPlayers() = 0;
    // `hands` is indexed by player index; `firstPlayer` receives the first card.
    virtual void dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands) = 0;
};

}  // namespace engine_rokka::core
