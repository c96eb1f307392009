#pragma once

#include <cstdint>

#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// Re-deals what the mover cannot see when folds count as unseen, as they are
// at the table (a thiep lands face down): the other seats' hands and their
// folded cards are pooled and dealt again, each seat as many as it holds and
// folded, and then each fold, in the order made, is drawn among the fold
// candidates the rules offered that seat's hand at that moment (its dealt
// cards not yet folded, plus the face-up cards it gave later). A deal where
// some fold had no candidate, or that breaks what the round-5 shows rule
// out, or that gives a special hand, is drawn again (a few in a hundred
// thousand give up, where a fold's only candidates were cards the seat
// showed later). Played and shown cards,
// the mover's own folds and all results stay.
class FaceDownRedeal {
public:
    // Deals drawn before giving up and re-dealing only the hands, folds kept,
    // among the hands that agree with the table (ConsistentRedeal).
    static constexpr unsigned kMaxAttempts = 200;

    static State redeal(const State& state);

    // Fixed draws on this thread, so that a test can repeat them.
    static void seedThisThread(std::uint32_t seed);

    // Re-deals that gave up, over all threads since the program started.
    static std::uint64_t fallbackCount();
};

}  // namespace engine_rokka::rokka
