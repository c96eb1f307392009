#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"

namespace rokka_bench {

using engine_rokka::rokka::Hands;
using engine_rokka::rokka::State;

// A deal from a seeded shuffle, so every run measures the same positions;
// special hands are skipped.
inline State dealtState(unsigned seed) {
    std::mt19937 engine(seed);
    for (;;) {
        std::array<unsigned, 52> deck{};
        std::iota(deck.begin(), deck.end(), 0u);
        std::shuffle(deck.begin(), deck.end(), engine);
        Hands hands{};
        for (unsigned i = 0; i < 36; ++i) {
            hands[i / 6].addCard(engine_rokka::rokka::RokkaCard(deck[i]));
        }
        State state(seed % 6, hands);
        state.checkInstantWin(state.getNextPlayerIndex());
        if (!state.isOver()) {
            return state;
        }
    }
}

// The first position of round 4 reached by random play from a deal.
inline State roundFourState(unsigned seed) {
    for (unsigned s = seed;; s += 7919) {
        State state = dealtState(s);
        while (!state.isOver() && state.getRound() < 4) {
            state.playRandomMove();
        }
        if (!state.isOver()) {
            return state;
        }
    }
}

}  // namespace rokka_bench
