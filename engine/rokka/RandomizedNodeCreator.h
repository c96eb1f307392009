#pragma once

#include <cstdint>

#include "engine/rokka/Search.h"
#include "mcts/NodeCreator.h"

namespace engine_rokka::rokka {

// Re-deals what the mover cannot see: the other seats' hands are pooled,
// shuffled and handed out again in their sizes (seats 5 down to 0), and a
// deal that would give any seat a special hand is drawn again. The mover's
// hand, every played, folded or shown card and all results stay.
class RandomizedNodeCreator final : public mcts_rokka::NodeCreator<SearchNode> {
public:
    // Re-deals that keep drawing special hands give up after this many tries
    // and search the state as it is (never happens in a reachable deal).
    static constexpr unsigned kMaxAttempts = 1000;

    State createRootState(const State& state) const override { return redeal(state); }
    // The re-dealt copy itself, for checks.
    static State redeal(const State& state);
    // Fixed draws on this thread, so that a test can repeat them.
    static void seedThisThread(std::uint32_t seed);
};

}  // namespace engine_rokka::rokka
