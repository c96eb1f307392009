/*
 * Keeps the list of seats a deal goes to, checks it and passes calls on to the seats in the order
 * they were added. The pointers are borrowed, so a seat must stay alive while it is listed.
 */
#include "adapter/CardDeck.h"

#include <algorithm>

#include "ZUAssert.h"
#include "adapter/CardPlayer.h"

namespace rokka {

namespace {
constexpr const char* kSource = "Classes/adapter/CardDeck";
}

void CardDeck::addPlayer(Player* seat) {
    auto* player = dynamic_cast<CardPlayer*>(seat);
    if (player == nullptr) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    if (std::find(players_.begin(), players_.end(), player) != players_.end()) {
        ZU_LOG_ASSERTION(kSource);
    }
    players_.push_back(player);
}

// Compares each pair of seats once and stops at the first shared index, so several clashes give
// one log entry.
void CardDeck::verify() const {
    if (players_.size() > kSeatCount) {
        ZU_LOG_ASSERTION(kSource);
    }
    for (std::size_t i = 0; i < players_.size(); ++i) {
        for (std::size_t j = i + 1; j < players_.size(); ++j) {
            if (players_[i]->getPlayerIndex() == players_[j]->getPlayerIndex()) {
                ZU_LOG_ASSERTION(kSource);
                return;
            }
        }
    }
}

void CardDeck::notify(const std::function<void(CardPlayer*)>& call) const {
    // A copy: a call may register or drop seats.
    const std::vector<CardPlayer*> seats = players_;
    for (CardPlayer* seat : seats) {
        call(seat);
    }
}

// Fills in the default timings and hands over to the overload that the derived deck implements.
void CardDeck::dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands) {
    dealCards(std::move(done), firstPlayer, hands, kFlightTime, kGapTime);
}

}  // namespace rokka
