#pragma once

#include "adapter/CardDeck.h"
#include "engine/core/StateListenerList.h"
#include "platform/ui/Widget.h"

namespace rokka {

class CardSprite;

// The dealer: flies the cards face down from a pile to the seats, one at a
// time round the table from the first player, and tells every seat of each
// card so its hand grows with the flights.
class PlayCardContainer : public platform::Widget, public CardDeck {
public:
    static platform::RefPtr<PlayCardContainer> create();

    using CardDeck::dealCards;
    void dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands, float flight,
                   float gap) override;
    // Stops a deal under way and removes its cards.
    void clear();
    bool isDealing() const { return dealing_; }

    void onExit() override;

private:
    void dealOne(CardPlayer* seat, Card card, int z, float flight);

    engine_rokka::core::StateListenerList listeners_;
    bool dealing_ = false;
};

}  // namespace rokka
