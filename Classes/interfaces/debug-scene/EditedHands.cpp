#include "interfaces/debug-scene/EditedHands.h"

namespace rokka {

using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;

namespace {

// Every card a seat has laid down in this deal: played, folded, shown or revealed.
RokkaCardCollection laidDown(const engine_rokka::rokka::State& state) {
    RokkaCardCollection cards;
    for (unsigned seat = 0; seat < engine_rokka::rokka::State::kPlayerCount; ++seat) {
        const auto& player = state.getPlayerState(seat);
        cards = cards | player.played_card_collection | player.thieped_card_collection;
        for (RokkaCard card : {player.trung_card, player.xo_card}) {
            if (card != RokkaCard::none())
                cards.addCard(card);
        }
    }
    return cards;
}

}  // namespace

std::optional<std::string> checkEditedHands(const engine_rokka::rokka::State& state,
                                            const engine_rokka::rokka::Hands& edited) {
    const auto original = state.getCollections();
    const RokkaCardCollection gone = laidDown(state);
    RokkaCardCollection seen;
    for (unsigned seat = 0; seat < edited.size(); ++seat) {
        const std::string who = "player " + std::to_string(seat);
        const RokkaCardCollection hand = edited[seat];
        if (!(hand & seen).isEmpty())
            return who + " holds a card another player holds";
        seen = seen | hand;
        if (!(hand & gone).isEmpty())
            return who + " holds a card that was played already";
        if (state.getPlayerState(seat).isFinished() && !(hand == original[seat]))
            return who + " has finished: the hand cannot change";
        if (hand.count() != original[seat].count()) {
            return who + " must hold " + std::to_string(original[seat].count()) + " cards, not " +
                   std::to_string(hand.count());
        }
    }
    return std::nullopt;
}

}  // namespace rokka
