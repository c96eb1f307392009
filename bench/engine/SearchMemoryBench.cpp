// Peak heap of one computeActions at S = 350 ms: every allocation of this
// binary is counted, live bytes and their high-water mark.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Positions.h"
#include "engine/rokka/CreateAi.h"

namespace {

std::atomic<std::int64_t> liveBytes{0};
std::atomic<std::int64_t> peakBytes{0};

void* countedAlloc(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const auto now = liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)),
                                         std::memory_order_relaxed) +
                     static_cast<std::int64_t>(malloc_usable_size(p));
    auto peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void countedFree(void* p) {
    if (p != nullptr) {
        liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)),
                            std::memory_order_relaxed);
        std::free(p);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedFree(p);
}

namespace {

// The highest live heap above the starting point while the builder decides,
// alternately from an opening and a round-4 position.
template <class Builder>
void measurePeak(benchmark::State& bench, const Builder& builder) {
    const auto opening = rokka_bench::dealtState(5);
    const auto roundFour = rokka_bench::roundFourState(5);
    double worst = 0;
    unsigned i = 0;
    for (auto _ : bench) {
        const auto before = liveBytes.load();
        peakBytes.store(before);
        benchmark::DoNotOptimize(builder.computeActions(i++ % 2 ? roundFour : opening));
        worst = std::max(worst, static_cast<double>(peakBytes.load() - before));
    }
    bench.counters["peak_MiB"] = worst / (1024.0 * 1024.0);
}

void BM_ComputeActionsPeakMemory(benchmark::State& bench) {
    measurePeak(bench, engine_rokka::rokka::makeTreeBuilder(
                           engine_rokka::rokka::Parameter::forSearchTime(350)));
}
BENCHMARK(BM_ComputeActionsPeakMemory)->Iterations(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the expert, whose trees grow one node per iteration up to its
// cap.
void BM_ExpertComputeActionsPeakMemory(benchmark::State& bench) {
    measurePeak(bench, engine_rokka::rokka::makeExpertTreeBuilder(
                           engine_rokka::rokka::Parameter::forExpert(350)));
}
BENCHMARK(BM_ExpertComputeActionsPeakMemory)
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
