#pragma once

#include <cstdint>
#include <random>

#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"

namespace engine_rokka::rokka {

// Six hands of six cards from a uniformly shuffled deck.
Hands uniformHands(std::mt19937& engine);

// Deal `index` of a run seeded with `seed`: the same uniform hands in every
// run with that seed, whatever was dealt or played before, and seat
// index mod 6 leads. For runs that must meet the same deals again.
Hands seededHands(std::uint32_t seed, unsigned index);
unsigned seededLeader(unsigned index);

// Makes `builder` deal deal `index` of the seed's run.
void seedDeal(StateBuilder& builder, std::uint32_t seed, unsigned index);

}  // namespace engine_rokka::rokka
