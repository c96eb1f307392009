// The search: one tree's iteration rate beside the random playout's, how
// often trees hit the iteration cap, the parallel speed-up of computeActions
// and the latency of `think`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Positions.h"
#include "RateReporter.h"
#include "engine/core/BackgroundThreads.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "mcts/InformationSetTree.h"
#include "mcts/Tree.h"

namespace {

using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::SearchNode;
using rokka_bench::State;

using RokkaTree = mcts_rokka::Tree<SearchNode, engine_rokka::rokka::SearchSelection,
                                   engine_rokka::rokka::SearchBackpropagation,
                                   engine_rokka::rokka::SearchFinalSelection>;

// The random playout from a deal, as bench-playout runs it: the rate one
// tree's iterations are held against in the same run.
void BM_RandomPlayoutFromDeal(benchmark::State& bench) {
    rokka_bench::playouts(bench, rokka_bench::dealtStates());
}
BENCHMARK(BM_RandomPlayoutFromDeal);

// Iterations per second of one tree grown from a re-dealt opening.
void BM_TreeIterations(benchmark::State& bench) {
    const State start = rokka_bench::dealtState(3);
    const unsigned iterations = static_cast<unsigned>(bench.range(0));
    mcts_rokka::Arena arena;
    for (auto _ : bench) {
        const State root = engine_rokka::rokka::RandomizedNodeCreator().createRootState(start);
        RokkaTree tree(iterations, 1000000, engine_rokka::rokka::SearchSelection(),
                       engine_rokka::rokka::SearchBackpropagation(),
                       engine_rokka::rokka::SearchFinalSelection());
        benchmark::DoNotOptimize(tree.computeAction(root, arena));
    }
    bench.SetItemsProcessed(bench.iterations() * ((iterations + 29) / 30 * 30));
}
BENCHMARK(BM_TreeIterations)->Arg(3000)->Arg(50000)->Unit(benchmark::kMillisecond);

// One information-set tree of the expert's shape (its re-deal, folds
// merged) from an opening: without an expectation (belief10 = -1), with the
// expert's expectation and every belief 0 (which must cost nothing), and
// with every other seat believed to give its smallest card at belief10 / 10.
void BM_ExpertTreeIterations(benchmark::State& bench) {
    using Creator = engine_rokka::rokka::ExpertNodeCreator;
    using Backpropagation = engine_rokka::rokka::SearchBackpropagation;
    using Expectation = engine_rokka::rokka::SmallestCardExpectation;
    const State start = rokka_bench::dealtState(3);
    const Creator creator;
    const bool expecting = bench.range(0) >= 0;
    Expectation::Beliefs beliefs;
    beliefs.fill(expecting ? static_cast<float>(bench.range(0)) / 10.0f : 0.0f);
    constexpr unsigned kIterations = 20000;
    mcts_rokka::Arena arena;
    unsigned done = 0;
    const auto later = [] { return std::chrono::steady_clock::now() + std::chrono::minutes(1); };
    for (auto _ : bench) {
        if (expecting) {
            mcts_rokka::InformationSetTree<State, Creator, Backpropagation, Expectation> tree(
                kIterations, creator, {}, 2.0f, true, Expectation(beliefs));
            tree.grow(start, arena, later());
            done += tree.getIterationCount();
        } else {
            mcts_rokka::InformationSetTree<State, Creator, Backpropagation> tree(
                kIterations, creator, {}, 2.0f, true);
            tree.grow(start, arena, later());
            done += tree.getIterationCount();
        }
    }
    bench.SetItemsProcessed(done);
}
BENCHMARK(BM_ExpertTreeIterations)
    ->ArgName("belief10")
    ->Arg(-1)
    ->Arg(0)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

// A whole search at S ms over openings and round-4 positions (or openings
// only, where every tree runs to its clock and the tasks' speed-up shows
// plainly): the share of trees stopped by the 50,000 cap, and iterations per
// wall second.
void BM_ComputeActions(benchmark::State& bench) {
    const std::int64_t searchMs = bench.range(0);
    const Parameter parameter = Parameter::forSearchTime(searchMs);
    engine_rokka::rokka::SearchShape shape = engine_rokka::rokka::SearchShape::of(parameter);
    shape.parallelTaskCount = static_cast<std::uint32_t>(bench.range(1));
    const auto builder = engine_rokka::rokka::makeTreeBuilder(parameter, shape);
    std::vector<State> positions;
    const bool openingsOnly = bench.range(2) != 0;
    for (unsigned s = 0; s < 4; ++s) {
        positions.push_back(rokka_bench::dealtState(s));
        positions.push_back(openingsOnly ? rokka_bench::dealtState(s + 100)
                                         : rokka_bench::roundFourState(s));
    }
    mcts_rokka::SearchStatistics total;
    std::size_t i = 0;
    double seconds = 0;
    for (auto _ : bench) {
        mcts_rokka::SearchStatistics statistics;
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            builder.computeActions(positions[i++ % positions.size()], {}, &statistics));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        total.iterations += statistics.iterations;
        total.trees += statistics.trees;
        total.treesAtIterationLimit += statistics.treesAtIterationLimit;
    }
    bench.counters["iterations/s"] = static_cast<double>(total.iterations) / seconds;
    bench.counters["trees"] =
        static_cast<double>(total.trees) / static_cast<double>(bench.iterations());
    bench.counters["capped_share"] =
        static_cast<double>(total.treesAtIterationLimit) / static_cast<double>(total.trees);
}
BENCHMARK(BM_ComputeActions)
    ->ArgNames({"S", "tasks", "openings"})
    ->Args({35, 4, 0})
    ->Args({140, 4, 0})
    ->Args({350, 4, 0})
    ->Args({350, 1, 0})
    ->Args({350, 4, 1})
    ->Args({350, 1, 1})
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The expert's search at S ms: iterations per wall second of its tasks.
void BM_ExpertComputeActions(benchmark::State& bench) {
    const auto builder = engine_rokka::rokka::makeExpertTreeBuilder(
        Parameter::forExpert(static_cast<std::int64_t>(bench.range(0))));
    std::vector<State> positions;
    for (unsigned s = 0; s < 4; ++s) {
        positions.push_back(rokka_bench::dealtState(s));
        positions.push_back(rokka_bench::roundFourState(s));
    }
    std::uint64_t iterations = 0;
    std::size_t i = 0;
    double seconds = 0;
    for (auto _ : bench) {
        mcts_rokka::SearchStatistics statistics;
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            builder.computeActions(positions[i++ % positions.size()], {}, &statistics));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        iterations += statistics.iterations;
    }
    bench.counters["iterations/s"] = static_cast<double>(iterations) / seconds;
}
BENCHMARK(BM_ExpertComputeActions)
    ->ArgName("S")
    ->Arg(350)
    ->Iterations(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Sorts the latencies and reports their median and 99th percentile.
void reportLatencies(benchmark::State& bench, std::vector<double>& latencies) {
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&latencies](double q) {
        return latencies[static_cast<std::size_t>(q * static_cast<double>(latencies.size() - 1))];
    };
    bench.counters["p50_ms"] = at(0.50);
    bench.counters["p99_ms"] = at(0.99);
}

// The machine's load average over the last minute (0 where unknown).
double loadAverage() {
    std::ifstream file("/proc/loadavg");
    double load = 0;
    file >> load;
    return load;
}

// One whole decision as the table sees it, in ms: from computeMove on a
// fresh computation to the moment its result can be taken.
double timedDecision(const Parameter& parameter, const State& point) {
    auto ai = engine_rokka::rokka::createAi(parameter);
    const auto begin = std::chrono::steady_clock::now();
    ai->computeMove(point);
    std::unique_ptr<engine_rokka::rokka::Action> move;
    while (!(move = ai->getComputedMove())) {
        std::this_thread::yield();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    benchmark::DoNotOptimize(move);
    return ms;
}

// From `think` to the applied move through the pack's poll and the "waiting"
// task, polled every millisecond (the table polls once per frame).
void BM_ThinkToMove(benchmark::State& bench) {
    const std::int64_t thinkingMs = bench.range(0);
    engine_rokka::core::EventDispatcher dispatcher;
    engine_rokka::core::Scheduler scheduler;
    engine_rokka::rokka::RokkaController controller(dispatcher, scheduler);
    std::vector<double> latencies;
    unsigned seed = 0;
    for (auto _ : bench) {
        for (int sample = 0; sample < 16; ++sample) {
            const State position =
                sample % 2 ? rokka_bench::dealtState(seed++) : rokka_bench::roundFourState(seed++);
            controller.loadGame(position);
            const auto begin = std::chrono::steady_clock::now();
            controller.think(position.getNextPlayerIndex(), 560, thinkingMs);
            while (*controller.getCurrentState() == position) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                scheduler.process(1);
            }
            latencies.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count());
        }
    }
    reportLatencies(bench, latencies);
    engine_rokka::core::BackgroundThreads::getInstance().waitForAll();
}
BENCHMARK(BM_ThinkToMove)
    ->Arg(35)
    ->Arg(70)
    ->Arg(140)
    ->Arg(245)
    ->Arg(350)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Decision points of random play from seeded deals: every position whose
// mover has a choice, across all rounds.
std::vector<State> decisionPoints(std::size_t count) {
    std::vector<State> points;
    for (unsigned seed = 0; points.size() < count; ++seed) {
        State state = rokka_bench::dealtState(seed);
        while (!state.isTerminal() && points.size() < count) {
            if (state.getLegalMoveList(state.getNextPlayerIndex()).size() > 1) {
                points.push_back(state);
            }
            state.playRandomMove();
        }
    }
    return points;
}

// The whole decision as the table sees it, at each difficulty with its
// thinking time at normal speed (S = 35, 70, 140, 244, 350, and 350 for the
// expert): from computeMove on a fresh computation to the moment its result
// can be taken, over 200 decisions, the trees' freeing and the hand-over
// between threads included.
void BM_DecisionLatency(benchmark::State& bench) {
    const auto difficulty = static_cast<unsigned>(bench.range(0));
    const std::int64_t searchMs =
        Parameter::thinkingMsOf(difficulty, Parameter::kNormalPaceSeconds);
    const std::vector<State> points = decisionPoints(200);
    std::vector<double> latencies;
    for (auto _ : bench) {
        for (const State& point : points) {
            latencies.push_back(
                timedDecision(Parameter::forDifficulty(difficulty, searchMs), point));
        }
    }
    bench.counters["S_ms"] = static_cast<double>(searchMs);
    reportLatencies(bench, latencies);
    // The goal is a p99 within S + 5 ms; the machine's load says how much of
    // a miss is the cores' and not the search's.
    bench.counters["p99_over_S_ms"] = bench.counters["p99_ms"] - static_cast<double>(searchMs);
    bench.counters["decisions"] = static_cast<double>(latencies.size());
    bench.counters["max_ms"] = latencies.back();
    bench.counters["load_1min"] = loadAverage();
    engine_rokka::core::BackgroundThreads::getInstance().waitForAll();
}
BENCHMARK(BM_DecisionLatency)
    ->ArgName("difficulty")
    ->DenseRange(1, 6)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Prints each tree size's iteration rate as a share of the playout rate
// after the table (medians when repetitions show only aggregates).
class TreeRatioReporter : public rokka_bench::RateReporter {
public:
    void Finalize() override {
        RateReporter::Finalize();
        const double playout = medianRateOf("BM_RandomPlayoutFromDeal");
        if (playout == 0) {
            return;
        }
        for (const auto& [name, rates] : ratesOf("BM_TreeIterations/")) {
            std::printf("%s / random playout from a deal: %.3f (%.0f vs %.0f per second)\n",
                        name.c_str(), median(rates) / playout, median(rates), playout);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    TreeRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
