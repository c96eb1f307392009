#pragma once

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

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

// The 64 deals random playouts start from.
inline std::vector<State> dealtStates() {
    std::vector<State> starts;
    for (unsigned s = 0; s < 64; ++s) {
        starts.push_back(dealtState(s));
    }
    return starts;
}

// Random playouts from the starts in turn, one item each.
inline void playouts(benchmark::State& bench, const std::vector<State>& starts) {
    std::size_t i = 0;
    for (auto _ : bench) {
        State state = starts[i++ % starts.size()];
        state.playOut();
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations());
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
