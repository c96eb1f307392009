#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"

using namespace platform;

namespace {

TEST(RandomTest, IntegersCoverTheInclusiveRange) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random(4, 18);
        ASSERT_GE(v, 4);
        ASSERT_LE(v, 18);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 15u);
    EXPECT_EQ(random(7, 7), 7);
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

TEST(RandomTest, ThreadsDrawIndependently) {
    std::vector<std::thread> threads;
    std::vector<long long> sums(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&sums, t] {
            for (int i = 0; i < 10000; ++i) {
                sums[t] += randomInt(0, 100);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (long long s : sums) {
        EXPECT_NEAR(s / 10000.0, 50.0, 5.0);
    }
}

TEST(LogTest, LevelsFilterAndAssertionLineHasItsFormat) {
    std::vector<std::pair<log::Level, std::string>> lines;
    log::setSink([&](log::Level level, std::string_view text) { lines.emplace_back(level, text); });
    log::setLevel(log::Level::Info);
    log::debug("hidden %d", 1);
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
