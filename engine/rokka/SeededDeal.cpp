/*
 * Deals repeatable hands by giving each deal its own engine, seeded from the run's seed and the
 * deal's index, so no deal depends on how many came before.
 */
#include "engine/rokka/SeededDeal.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace engine_rokka::rokka {

Hands uniformHands(std::mt19937& engine) {
    std::array<unsigned, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0u);
    std::shuffle(deck.begin(), deck.end(), engine);
    Hands hands{};
    // Cards 0 to 5 of the shuffled deck go to seat 0, 6 to 11 to seat 1, and so on; 36 are dealt
    // and 16 stay out.
    for (unsigned i = 0; i < 6 * State::kPlayerCount; ++i) {
        hands[i / 6].addCard(RokkaCard(deck[i]));
    }
    return hands;
}

Hands seededHands(std::uint32_t seed, unsigned index) {
    std::seed_seq seeds{seed, index};
    std::mt19937 engine(seeds);
    return uniformHands(engine);
}

// The lead rotates with the index: deal 8 is led by seat 2.
unsigned seededLeader(unsigned index) {
    return index % State::kPlayerCount;
}

void seedDeal(StateBuilder& builder, std::uint32_t seed, unsigned index) {
    builder.setCardCollections(seededHands(seed, index));
    builder.setStartSeat(seededLeader(index));
}

}  // namespace engine_rokka::rokka
