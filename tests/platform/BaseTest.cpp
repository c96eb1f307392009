/*
 * Checks the random helpers and the log. The random tests draw many values and test ranges,
 * repeatable seeding and the separation of threads; the log test catches lines through a sink of
 * its own. Sink and level outlive a test, so that test sets both back before it returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {

TEST(RandomTest, IntegersCoverTheInclusiveRange) {
    // 2000 draws over 15 values make it practically impossible to miss one, so the set size also
    // proves that both ends, 4 and 18, can come up.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random(4, 18);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 18);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(random(7, 7), 7);
    // Bounds given in the wrong order are accepted and mean the same range, 1 to 5.
    const int swapped = random(5, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 5);
}

TEST(RandomTest, FloatsStayInRange) {
    for (int i = 0; i < 1000; ++i) {
        const float f = random(-1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.0f);
        const float u = random01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    seedRandom(99);
    const auto a = randomInt(0, 1'000'000);
    seedRandom(99);
    EXPECT_EQ(randomInt(0, 1'000'000), a);
}

// Each thread draws from an engine of its own: no two threads draw the same
// sequence, and one thread's draws and reseeding never move another's.
TEST(RandomTest, ThreadsDrawIndependently) {
    constexpr int kThreads = 4;
    constexpr int kDraws = 64;
    const auto draw = [](int count) {
        std::vector<std::int64_t> drawn;
        for (int i = 0; i < count; ++i) {
            // A range of 2^40 makes equal sequences by pure chance as good as impossible.
            drawn.push_back(randomInt(0, std::int64_t{1} << 40));
        }
        return drawn;
    };
    // Sized before the threads start, so each one writes its own element and no lock is needed; t
    // is captured by value because the loop changes it.
    std::vector<std::vector<std::int64_t>> sequences(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&sequences, &draw, t] { sequences[t] = draw(kDraws); });
    }
    // All threads must have ended before their results are read.
    for (auto& thread : threads) {
        thread.join();
    }
    for (int a = 0; a < kThreads; ++a) {
        for (int b = a + 1; b < kThreads; ++b) {
            EXPECT_NE(sequences[a], sequences[b]) << "threads " << a << " and " << b;
        }
    }

    // This thread's seeded sequence, drawn in two halves around another
    // thread that reseeds its own engine alike and draws from it.
    seedRandom(7);
    const std::vector<std::int64_t> whole = draw(2 * kDraws);
    seedRandom(7);
    std::vector<std::int64_t> halves = draw(kDraws);
    std::vector<std::int64_t> other;
    std::thread([&other, &draw] {
        seedRandom(7);
        // Draws 192 values, more than the 128 of the main thread, so a shared engine would surely
        // upset the second half.
        other = draw(3 * kDraws);
    }).join();
    const std::vector<std::int64_t> second = draw(kDraws);
    halves.insert(halves.end(), second.begin(), second.end());
    EXPECT_EQ(halves, whole);
    EXPECT_EQ(std::vector<std::int64_t>(other.begin(), other.begin() + 2 * kDraws), whole);
}

TEST(LogTest, LevelsFilterAndAssertionLineHasItsFormat) {
    std::vector<std::pair<log::Level, std::string>> lines;
    // The sink refers to the local vector, so it has to be reset before the test ends.
    log::setSink([&](log::Level level, std::string_view text) { lines.emplace_back(level, text); });
    log::setLevel(log::Level::Info);
    log::debug("hidden %d", 1);
    // Only this line and the assertion get through at level Info, which is why two lines are
    // expected.
    log::info("shown %d", 2);
    log::assertion("Classes/adapter/CardDeck", "verify", 42);
    log::resetSink();
    log::setLevel(log::Level::Debug);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].second, "shown 2");
    EXPECT_EQ(lines[1].first, log::Level::Error);
    EXPECT_EQ(lines[1].second, "Classes/adapter/CardDeck function:verify line:42");
}

}  // namespace
