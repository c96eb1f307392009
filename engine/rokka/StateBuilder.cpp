/*
 * Builds the opening State of a deal from a shuffled deck. The deal comes first, then the dealing
 * aid may swap a table hand into seat 0, then hands set by the caller replace all six, and last
 * the start seat is picked. Each step overrides the one before it, and the setters only record
 * values for build() to read. The aid draws from its own clock-seeded engine, so switching it off
 * leaves the shuffle as it was.
 */
#include "engine/rokka/StateBuilder.h"

#include <algorithm>
#include <ctime>
#include <numeric>
#include <random>

#include "engine/rokka/HandTables.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

template <std::size_t N>
RokkaCardCollection pickHand(const std::array<std::uint64_t, N>& table, std::uint32_t seed) {
    // The distribution's upper bound is inclusive, hence N - 1. One seed gives one hand per table.
    std::mt19937 engine(seed);
    std::uniform_int_distribution<std::size_t> index(0, N - 1);
    return RokkaCardCollection(table[index(engine)]);
}

}  // namespace

void StateBuilder::setLastState(const State& state) {
    last_state_ = state;
    has_last_state_ = true;
}

void StateBuilder::setCardCollections(const Hands& hands) {
    hands_ = hands;
    has_hands_ = true;
}

StateBuilder::DealingAid StateBuilder::chooseDealingAid(std::int32_t gameNumber, unsigned b,
                                                        unsigned c, unsigned d) {
    unsigned k1 = 0, k2 = 6, k3 = 6;
    if (gameNumber <= 2) {
        k1 = 40, k2 = 20, k3 = 30;
    } else if (gameNumber <= 5) {
        k1 = 30, k2 = 10, k3 = 10;
    } else if (gameNumber <= 8) {
        k1 = 25, k2 = 8, k3 = 8;
    }
    // In game 1, b = 10 misses k1 = 40 and c = 25 stays below k3 = 30, so d decides: 80 gives
    // TableB, 69 gives TableA. Past game 8, k1 is 0 and c alone can keep the deal.
    if (b >= k1 && c >= k2) {
        return DealingAid::Keep;
    }
    if (c >= k3) {
        return DealingAid::TableA;
    }
    return d >= 70 ? DealingAid::TableB : DealingAid::TableA;
}

void StateBuilder::giveSeatZeroHand(Hands& hands, RokkaCardCollection& unused,
                                    RokkaCardCollection hand) {
    RokkaCardCollection needed = hand - hands[0];
    RokkaCardCollection surplus = hands[0] - hand;
    hands[0] = hand;
    for (unsigned seat = 5; seat >= 1; --seat) {
        // Each card taken is paid for with one surplus card, so the seat's count holds. This needs
        // `hand` to be as large as seat 0's old hand.
        const RokkaCardCollection taken = needed & hands[seat];
        for (unsigned n = taken.count(); n > 0; --n) {
            const RokkaCard given = surplus.getLowestCard();
            surplus.removeCard(given);
            hands[seat].addCard(given);
        }
        hands[seat] = hands[seat] - taken;
        needed = needed - taken;
    }
    // What is still needed lies in the unused pile, and the surplus left over takes its place.
    unused = (unused - needed) | surplus;
}

State StateBuilder::build() const {
    std::array<unsigned, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0u);
    std::minstd_rand shuffler(mcts_rokka::random::minstdSeed());
    std::shuffle(deck.begin(), deck.end(), shuffler);

    Hands hands{};
    for (unsigned i = 0; i < 36; ++i) {
        hands[i / 6].addCard(RokkaCard(deck[i]));
    }
    RokkaCardCollection unused;
    for (unsigned i = 36; i < 52; ++i) {
        unused.addCard(RokkaCard(deck[i]));
    }

    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    std::mt19937 aid(now);
    std::uniform_int_distribution<unsigned> draw(0, 100000);
    const unsigned b = draw(aid) % 250;
    const unsigned c = draw(aid) % 250;
    const unsigned d = draw(aid) % 250;
    switch (dealing_aid_ ? chooseDealingAid(game_number_, b, c, d) : DealingAid::Keep) {
        case DealingAid::Keep:
            break;
        case DealingAid::TableA:
            giveSeatZeroHand(hands, unused, pickHand(kHandTableA, now));
            break;
        case DealingAid::TableB:
            giveSeatZeroHand(hands, unused, pickHand(kHandTableB, now));
            break;
    }

    if (has_hands_) {
        hands = hands_;
    }
    unsigned start = has_last_state_ ? last_state_.getFirstPlayerIndex() : 0;
    if (start == State::kNoPlayer) {
        start = 0;
    }
    // The default kNoPlayer fails this test, which leaves the choice to the last deal.
    if (start_seat_ < State::kPlayerCount) {
        start = start_seat_;
    }
    return State(start, hands);
}

}  // namespace engine_rokka::rokka
