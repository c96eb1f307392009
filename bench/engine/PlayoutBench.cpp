// Random playouts and the state operations under the search's inner loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Positions.h"
#include "RateReporter.h"
#include "ReferenceRules.h"
#include "engine/rokka/Search.h"
#include "mcts/Random.h"

namespace {

using rokka_bench::State;

// Six hands of a State as masks, for the reference rules.
std::array<std::uint64_t, 6> handsOf(const State& state) {
    std::array<std::uint64_t, 6> hands{};
    for (unsigned seat = 0; seat < 6; ++seat) {
        // Bit v has to stand for the card whose getValue() is v, because moves are later handed to
        // the reference by that number.
        hands[seat] = state.getCollection(seat).getMask();
    }
    return hands;
}

// Plays deals through the State and the reference rules in lockstep; any
// difference in the legal moves or the points makes the comparison
// meaningless, so the program stops.
void checkReferenceAgreesWithState() {
    for (unsigned seed = 0; seed < 2000; ++seed) {
        State state = rokka_bench::dealtState(seed);
        // The reference begins in round 1 with no points, so it can only be started from a
        // position in which no seat has moved yet.
        rokka_bench::ReferenceDeal reference(state.getNextPlayerIndex(), handsOf(state));
        while (!state.isTerminal()) {
            const auto sets = reference.legalSets();
            std::uint64_t cards = 0;
            std::uint64_t thieps = 0;
            // Thiep moves get a mask of their own: a card can be legal both ways at once, and a
            // shared mask would hide that one of the two is missing.
            for (const auto& move : state.getLegalMoveList(state.getNextPlayerIndex())) {
                (move.getType() == engine_rokka::rokka::Action::Type::Thiep ? thieps : cards) |=
                    std::uint64_t{1} << move.getCard().getValue();
            }
            if (sets.cards != cards || sets.thieps != thieps) {
                std::fprintf(stderr, "reference rules disagree on the moves of deal %u\n", seed);
                std::exit(1);
            }
            state.playRandomMove();
            // State draws the move and the reference repeats it, so the action is read after
            // playRandomMove, while the sets above had to be compared before it.
            const auto last = state.getLastAction();
            reference.move(last.getCard().getValue(),
                           last.getType() == engine_rokka::rokka::Action::Type::Thiep);
        }
        for (unsigned seat = 0; seat < 6; ++seat) {
            // A reference that is not over when the State is terminal counts as a disagreement
            // too, even if the points match.
            if (!reference.isOver() || reference.points(seat) != state.getPoints(seat)) {
                std::fprintf(stderr, "reference rules disagree on the points of deal %u\n", seed);
                std::exit(1);
            }
        }
    }
}

// The floor a playout is compared with: the same rules on bare masks, built
// for the same CPU choice as the State's playout.
template <class Engine>
void referencePlayOutPortable(rokka_bench::ReferenceDeal& deal, Engine& engine) {
    deal.playOut(engine);
}
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The target attribute covers only this function's own body; flatten pulls the calls under playOut
// into it, so that their std::popcount can become the popcnt instruction as well.
template <class Engine>
__attribute__((target("popcnt"), flatten)) void referencePlayOutWithPopcount(
    rokka_bench::ReferenceDeal& deal, Engine& engine) {
    deal.playOut(engine);
}
// Asked once at start-up. The popcount variant must not run where this is false: the CPU would
// stop on an unknown instruction.
const bool kPopcount = __builtin_cpu_supports("popcnt");
#endif

void BM_ReferencePlayoutFromDeal(benchmark::State& bench) {
    std::vector<rokka_bench::ReferenceDeal> starts;
    for (const State& state : rokka_bench::dealtStates()) {
        starts.emplace_back(state.getNextPlayerIndex(), handsOf(state));
    }
    auto& engine = mcts_rokka::random::minstdEngine<struct ReferenceTag>();
    std::size_t i = 0;
    for (auto _ : bench) {
        // playOut uses the deal up, so every iteration copies a start. The copy is inside the
        // timed loop, as it is in rokka_bench::playouts, which keeps the two rates comparable.
        rokka_bench::ReferenceDeal deal = starts[i++ % starts.size()];
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
        if (kPopcount) {
            referencePlayOutWithPopcount(deal, engine);
            benchmark::DoNotOptimize(deal);
            continue;
        }
#endif
        referencePlayOutPortable(deal, engine);
        benchmark::DoNotOptimize(deal);
    }
    // One playout per iteration is one item. RateReporter reads the resulting items_per_second;
    // without it this run has no rate and RatioReporter prints nothing.
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_ReferencePlayoutFromDeal);

void BM_RandomPlayoutFromDeal(benchmark::State& bench) {
    // These are the same 64 deals the reference starts from, so the printed ratio compares equal
    // work.
    rokka_bench::playouts(bench, rokka_bench::dealtStates());
}
BENCHMARK(BM_RandomPlayoutFromDeal);

// The expert's playout against seats it believes give their smallest card:
// seats 1-5 follow the rule with the share range(0) / 10, seat 0 moves at
// random (share 0 is the random playout through the sharing loop).
void BM_SharingPlayoutFromDeal(benchmark::State& bench) {
    const auto starts = rokka_bench::dealtStates();
    State::SeatShares shares;
    // The benchmark argument is an integer, so shares are passed in tenths: 5 becomes 0.5.
    shares.fill(static_cast<float>(bench.range(0)) / 10.0f);
    // Has to follow the fill, which gave seat 0 the share of the others.
    shares[0] = 0.0f;
    std::size_t i = 0;
    for (auto _ : bench) {
        State state = starts[i++ % starts.size()];
        state.playOut(shares);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_SharingPlayoutFromDeal)->ArgName("share10")->Arg(0)->Arg(5)->Arg(10);

void BM_RandomPlayoutFromRoundFour(benchmark::State& bench) {
    std::vector<State> starts;
    for (unsigned s = 0; s < 64; ++s) {
        starts.push_back(rokka_bench::roundFourState(s));
    }
    rokka_bench::playouts(bench, starts);
}
BENCHMARK(BM_RandomPlayoutFromRoundFour);

void BM_StateCopy(benchmark::State& bench) {
    // Copied from one fixed position, so the time doesn't vary with the choice of start.
    const State original = rokka_bench::roundFourState(1);
    for (auto _ : bench) {
        State copy = original;
        benchmark::DoNotOptimize(copy);
        // Makes the compiler assume that memory is read here, so the stores of the copy can't be
        // dropped.
        benchmark::ClobberMemory();
    }
    bench.counters["sizeof(State)"] = sizeof(State);
    bench.counters["sizeof(Node)"] = sizeof(engine_rokka::rokka::SearchNode);
    bench.counters["sizeof(Action)"] = sizeof(engine_rokka::rokka::Action);
}
BENCHMARK(BM_StateCopy);

// Sixteen fresh deals and sixteen round-4 positions, interleaved.
std::vector<State> openingsAndRoundFour() {
    // Even indices hold fresh deals and odd ones round-4 positions, so a loop over the vector
    // weighs both kinds equally.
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

// Walks the same positions in the same order as BM_GetLegalMoves, so the two times can be compared
// directly.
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

// Prints the playout's rate as a share of the reference's after the table.
class RatioReporter : public rokka_bench::RateReporter {
public:
    void Finalize() override {
        RateReporter::Finalize();
        // The lookup goes by name prefix, so it still finds runs with a suffix such as a
        // repetition count. Renaming either benchmark function without changing its string here
        // silently loses the ratio line.
        const double reference = medianRateOf("BM_ReferencePlayoutFromDeal");
        const double playout = medianRateOf("BM_RandomPlayoutFromDeal");
        // A rate is 0 when a filter left that benchmark out; returning avoids a division by zero.
        if (reference == 0 || playout == 0) {
            return;
        }
        std::printf(
            "playout from a deal / reference rules on masks: %.2f (%.0f vs %.0f playouts/s)\n",
            playout / reference, playout, reference);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Comes before the command line is read, so a disagreement ends the program with status 1
    // before any benchmark can run.
    checkReferenceAgreesWithState();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
