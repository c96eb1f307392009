#pragma once

#include <cstdint>

#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// How a re-deal may weigh worlds by how likely their hands made the moves the
// mover saw (ObservedMoves): of `candidates` agreeing draws, one is kept with
// probability in proportion to its likelihood with that small-card share.
struct OpponentModel {
    double smallShare = 0.0;
    unsigned candidates = 1;
};

// What a re-deal rules out: `strict` first, and when no deal agrees with
// it, `relaxed`. The seats in `strictSeats` (a bit per seat) are not weighed
// while `strict` holds: their exclusions already make every agreeing world
// equally likely for their moves.
struct RedealInference {
    HandInference strict;
    HandInference relaxed;
    unsigned strictSeats = 0;
};

// Re-deals what the mover cannot see, uniformly among the deals that agree
// with what the table has shown (HandInference): no hidden seat gets a card
// its folds or shows rule out, every seat keeps its hand size, and a deal
// with a special hand is drawn again, as in the uniform re-deal.
//
// The cards some seat may not hold are placed one by one, each seat drawn
// with the weight of the number of whole deals that placement still leaves
// (counted once per position, cached per thread); the free cards are then
// shuffled into the places left. So the draw is exact, without rejection of
// whole deals, and costs a few steps per card once the counts are made.
// When no deal agrees (a position no real deal leads to), it falls back to
// the uniform re-deal and counts that. A strict position nothing agrees
// with is remembered, so its relaxed one keeps the cached counts.
class ConsistentRedeal {
public:
    // Deals with special hands drawn again before giving up and searching
    // the state as it is (as the uniform re-deal does).
    static constexpr unsigned kMaxAttempts = 1000;

    static State redeal(const State& state, const OpponentModel& model = {});
    static State redeal(const State& state, const HandInference& inference,
                        const OpponentModel& model = {});
    // Strict exclusions with a relaxed fallback before the uniform one.
    static State redeal(const State& state, const RedealInference& inference,
                        const OpponentModel& model = {});

    // Fixed draws on this thread, so that a test can repeat them.
    static void seedThisThread(std::uint32_t seed);

    // Re-deals that found no agreeing deal and re-dealt uniformly, over all
    // threads since the program started.
    static std::uint64_t fallbackCount();
    // Re-deals whose strict exclusions no deal agreed with, so that they
    // drew by the relaxed ones, over all threads.
    static std::uint64_t relaxedCount();
};

}  // namespace engine_rokka::rokka
