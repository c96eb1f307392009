// Random playouts and the state operations under the search's inner loop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Positions.h"
#include "engine/core/BitOps.h"
#include "engine/rokka/Search.h"
#include "mcts/Random.h"

namespace {

using rokka_bench::State;

// The floor a playout is compared with: six hands of six cards as masks and
// 36 moves, each a card drawn uniformly from the mover's mask (a reservoir of
// one over its set bits, as the rules draw) and removed.
void BM_BareMaskLoop(benchmark::State& bench) {
    auto& engine = mcts_rokka::random::minstdEngine<struct BareLoopTag>();
    for (auto _ : bench) {
        std::uint64_t hands[6];
        for (unsigned seat = 0; seat < 6; ++seat) {
            hands[seat] = std::uint64_t{0x3F} << (6 * seat);
        }
        for (unsigned move = 0; move < 36; ++move) {
            std::uint64_t& hand = hands[move % 6];
            unsigned chosen = 0;
            unsigned n = 0;
            for (std::uint64_t bits = hand; bits != 0; bits &= bits - 1) {
                ++n;
                if (engine() % n == 0) {
                    chosen = engine_rokka::lowestBitIndex(bits);
                }
            }
            hand &= ~(std::uint64_t{1} << chosen);
        }
        benchmark::DoNotOptimize(hands);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_BareMaskLoop);

void playouts(benchmark::State& bench, const std::vector<State>& starts) {
    std::size_t i = 0;
    std::uint64_t moves = 0;
    for (auto _ : bench) {
        State state = starts[i++ % starts.size()];
        while (!state.isTerminal()) {
            state.playRandomMove();
            ++moves;
        }
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations());
    bench.counters["moves/playout"] =
        static_cast<double>(moves) / static_cast<double>(bench.iterations());
}

void BM_RandomPlayoutFromDeal(benchmark::State& bench) {
    std::vector<State> starts;
    for (unsigned s = 0; s < 64; ++s) {
        starts.push_back(rokka_bench::dealtState(s));
    }
    playouts(bench, starts);
}
BENCHMARK(BM_RandomPlayoutFromDeal);

void BM_RandomPlayoutFromRoundFour(benchmark::State& bench) {
    std::vector<State> starts;
    for (unsigned s = 0; s < 64; ++s) {
        starts.push_back(rokka_bench::roundFourState(s));
    }
    playouts(bench, starts);
}
BENCHMARK(BM_RandomPlayoutFromRoundFour);

void BM_StateCopy(benchmark::State& bench) {
    const State original = rokka_bench::roundFourState(1);
    for (auto _ : bench) {
        State copy = original;
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
    bench.counters["sizeof(State)"] = sizeof(State);
    bench.counters["sizeof(Node)"] = sizeof(engine_rokka::rokka::SearchNode);
    bench.counters["sizeof(Action)"] = sizeof(engine_rokka::rokka::Action);
}
BENCHMARK(BM_StateCopy);

// Sixteen fresh deals and sixteen round-4 positions, interleaved.
std::vector<State> openingsAndRoundFour() {
    std::vector<State> positions;
    for (unsigned s = 0; s < 16; ++s) {
        positions.push_back(rokka_bench::dealtState(s));
        positions.push_back(rokka_bench::roundFourState(s));
    }
    return positions;
}

void BM_GetLegalMoves(benchmark::State& bench) {
    const std::vector<State> positions = openingsAndRoundFour();
    std::size_t i = 0;
    for (auto _ : bench) {
        const State& state = positions[i++ % positions.size()];
        auto moves = state.getLegalMoves(state.getNextPlayerIndex());
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_GetLegalMoves);

void BM_GetLegalMoveList(benchmark::State& bench) {
    const std::vector<State> positions = openingsAndRoundFour();
    std::size_t i = 0;
    for (auto _ : bench) {
        const State& state = positions[i++ % positions.size()];
        auto moves = state.getLegalMoveList(state.getNextPlayerIndex());
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_GetLegalMoveList);

}  // namespace

BENCHMARK_MAIN();
