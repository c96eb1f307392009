#pragma once

#include <cstdint>

#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// Re-deals what the mover cannot see, as the table hides it (a thiep lands
// face down): the other seats' hands, their folded cards and the cards never
// dealt are pooled and dealt again, each seat as many as it holds and
// folded, and then each fold, in the order made, is drawn among the fold
// candidates the rules offered that seat's hand at that moment (its cards
// not yet folded, plus the face-up cards it gave later). A deal where some
// fold had no candidate, that breaks what the round-5 shows rule out, or
// that gives a special hand, is drawn again. Nothing of it reads a card the
// mover has not seen: two tables that show the mover the same give the same
// worlds for the same draws. Played and shown cards, the mover's own cards
// and folds and all results stay.
class FaceDownRedeal {
public:
    // Deals drawn before giving up on the folds and shows (a few in a
    // hundred thousand, where a fold's only candidates were cards the seat
    // showed later): the cards are then dealt as unseen without them.
    static constexpr unsigned kMaxAttempts = 200;

    static State redeal(const State& state);

    // Fixed draws on this thread, so that a test can repeat them.
    static void seedThisThread(std::uint32_t seed);

    // Re-deals that gave up, over all threads since the program started.
    static std::uint64_t fallbackCount();
};

}  // namespace engine_rokka::rokka
