#pragma once

#include <functional>
#include <vector>

#include "engine/rokka/CardDeckProtocol.h"

namespace rokka {

class CardPlayer;

// The seats a deal is dealt to (at most six, each a different player index;
// not owned). The dealing animation behind the five-argument dealCards
// belongs to the table.
class CardDeck : public engine_rokka::rokka::CardDeckProtocol {
public:
    static constexpr float kFlightTime = 0.6f;
    static constexpr float kGapTime = 0.01f;

    // Seats that are no CardPlayer are ignored (logged).
    void addPlayer(Player* seat) override;
    void clearAllPlayers() override { players_.clear(); }
    // Logs more than six seats and shared player indexes; play goes on.
    void verify() const;
    void notify(const std::function<void(CardPlayer*)>& call) const;
    void dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands) override;
    // `flight` seconds per card, `gap` seconds between two cards.
    virtual void dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands,
                           float flight, float gap) = 0;

    const std::vector<CardPlayer*>& getPlayers() const { return players_; }

protected:
    std::vector<CardPlayer*>& players() { return players_; }

private:
    std::vector<CardPlayer*> players_;
};

}  // namespace rokka
