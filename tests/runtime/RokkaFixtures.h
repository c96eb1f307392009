#pragma once

#include <vector>

#include "../engine/TestCards.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/rokka/RokkaController.h"

namespace runtime_test {

using engine_rokka::rokka::Hands;
using rokka_test::card;
using rokka_test::cards;
using rokka_test::hands;

// A controller on its own dispatcher and scheduler, so tests do not share
// the process-wide ones.
struct ControllerFixture {
    engine_rokka::core::EventDispatcher dispatcher;
    engine_rokka::core::Scheduler scheduler;
    engine_rokka::rokka::RokkaController controller{dispatcher, scheduler};

    // The kinds of the queued events, which leave the queue.
    std::vector<int> takeQueued() {
        std::vector<int> kinds;
        dispatcher.enumerateEvents([&kinds](const auto& event) {
            kinds.push_back(event->getId());
            return true;
        });
        return kinds;
    }
};

// Seat 0 leads three aces while everybody folds; in round 4 seat 2 beats
// seat 1, which is then guc tung, and seats 3 to 5 fold out; seats 0 and 2
// play rounds 5 and 6, which seat 0 wins.
inline Hands fullDealHands() {
    return hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
                 "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥");
}

// Seat 4 holds four nines (toi trang).
inline Hands toiTrangHands() {
    return hands("2♠ 4♠ 5♦ 6♣ 7♣ 8♦", "2♥ 4♥ 6♥ 7♥ 8♥ 10♥", "2♦ 4♦ 5♣ 6♠ 7♦ 8♠",
                 "2♣ 4♣ 5♠ 6♦ 7♠ 8♣", "9♠ 9♣ 9♦ 9♥ 10♠ 10♣", "3♣ 3♦ J♠ J♣ Q♦ K♥");
}

}  // namespace runtime_test
