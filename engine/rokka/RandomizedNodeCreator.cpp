/*
 * Samples one world the mover could be facing, on a copy so that the given state stays untouched.
 * The unseen cards are gathered once as a bit mask and unpacked into an array; each attempt
 * shuffles that array and deals it into a fresh copy. Seeding names the same engine tag as the
 * shuffle, so it reaches the draws made here.
 */
#include "engine/rokka/RandomizedNodeCreator.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/BitOps.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

// The re-deal's own engine, apart from the rules' and the expansion's.
struct RedealEngineTag {};

}  // namespace

State RandomizedNodeCreator::redeal(const State& state) {
    const unsigned mover = state.getNextPlayerIndex();
    std::array<RokkaCard, 52> pool{};
    unsigned poolSize = 0;
    RokkaCardCollection hidden;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != mover) {
            hidden = hidden | state.getCollection(seat);
        }
    }
    // Clearing the lowest set bit each time walks the mask upwards: 0b1100 yields 2, then 3, then
    // stops.
    for (std::uint64_t bits = hidden.getMask(); bits != 0; bits &= bits - 1) {
        pool[poolSize++] = RokkaCard(lowestBitIndex(bits));
    }

    auto& engine = mcts_rokka::random::minstdEngine<RedealEngineTag>();
    for (unsigned attempt = 0; attempt < kMaxAttempts; ++attempt) {
        State copy = state;
        mcts_rokka::random::shuffle(pool.begin(), pool.begin() + poolSize, engine);
        unsigned next = 0;
        for (unsigned seat = State::kPlayerCount; seat-- > 0;) {
            // Sizes come from the untouched state, so the hands dealt use up the pool exactly.
            const unsigned size = state.getCollection(seat).count();
            if (seat == mover || size == 0) {
                continue;
            }
            RokkaCardCollection hand;
            for (unsigned k = 0; k < size; ++k) {
                hand.addCard(pool[next++]);
            }
            copy.setCollection(seat, hand);
        }
        copy.checkInstantWin(0);
        if (copy.getInstantWin() == InstantWin::NoInstantWin) {
            return copy;
        }
    }
    return state;
}

void RandomizedNodeCreator::seedThisThread(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<RedealEngineTag>(seed);
}

}  // namespace engine_rokka::rokka
