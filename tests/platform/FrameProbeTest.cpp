// The frame probe: phases count their own time only, on the thread that
// turned it on, and nothing while it is off.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/base/FrameProbe.h"

using platform::FrameProbe;

namespace {

// Keeps the processor busy for at least `ms` of the steady clock (a sleeping
// thread would be timed the same, but a spin needs no scheduler).
void spin(double ms) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double, std::milli>(ms));
    while (std::chrono::steady_clock::now() < until) {
    }
}

class FrameProbeTest : public ::testing::Test {
protected:
    void SetUp() override { FrameProbe::enableOnThisThread(true); }
    void TearDown() override { FrameProbe::enableOnThisThread(false); }
};

}  // namespace

TEST_F(FrameProbeTest, NestedPhasesCountTheirOwnTimeOnly) {
    const FrameProbe::Phase outer = FrameProbe::phase("probe-test-outer");
    const FrameProbe::Phase inner = FrameProbe::phase("probe-test-inner");
    EXPECT_EQ(FrameProbe::phase("probe-test-outer"), outer);
    EXPECT_NE(outer, inner);
    EXPECT_STREQ(FrameProbe::phaseName(inner), "probe-test-inner");

    const auto start = std::chrono::steady_clock::now();
    {
        FrameProbe::Scope a(outer);
        spin(3);
        for (int i = 0; i < 2; ++i) {
            FrameProbe::Scope b(inner);
            spin(3);
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FrameProbe::Totals totals;
    FrameProbe::take(totals);
    EXPECT_EQ(totals.counts[outer], 1u);
    EXPECT_EQ(totals.counts[inner], 2u);
    EXPECT_GE(totals.seconds[outer], 0.003);
    EXPECT_GE(totals.seconds[inner], 0.006);
    // Counted twice, the inner time would add up to more than the block took.
    EXPECT_LE(totals.seconds[outer] + totals.seconds[inner], wall);

    // Taking starts again from nothing.
    FrameProbe::take(totals);
    EXPECT_EQ(totals.counts[outer], 0u);
    EXPECT_EQ(totals.seconds[inner], 0);
}

TEST_F(FrameProbeTest, TimesOnlyTheThreadThatTurnedItOn) {
    const FrameProbe::Phase phase = FrameProbe::phase("probe-test-threads");
    FrameProbe::Totals elsewhere;
    std::thread([&] {
        FrameProbe::Scope timed(phase);
        spin(1);
        FrameProbe::take(elsewhere);
    }).join();
    EXPECT_EQ(elsewhere.counts[phase], 0u);
    FrameProbe::Totals here;
    FrameProbe::take(here);
    EXPECT_EQ(here.counts[phase], 0u);

    FrameProbe::enableOnThisThread(false);
    {
        FrameProbe::Scope timed(phase);
        spin(1);
    }
    FrameProbe::take(here);
    EXPECT_EQ(here.counts[phase], 0u);
    EXPECT_FALSE(FrameProbe::isEnabled());
}

TEST_F(FrameProbeTest, NamesBeyondTheLimitShareTheLastSlot) {
    FrameProbe::Phase last = 0;
    for (std::size_t i = 0; i < FrameProbe::kMaxPhases + 4; ++i) {
        static std::string names[FrameProbe::kMaxPhases + 4];
        names[i] = "probe-test-many-" + std::to_string(i);
        last = FrameProbe::phase(names[i].c_str());
    }
    EXPECT_EQ(last, FrameProbe::kMaxPhases - 1);
    EXPECT_STREQ(FrameProbe::phaseName(last), "other");
    EXPECT_EQ(FrameProbe::phaseCount(), FrameProbe::kMaxPhases);
    { FrameProbe::Scope timed(last); }
    FrameProbe::Totals totals;
    FrameProbe::take(totals);
    EXPECT_EQ(totals.counts[last], 1u);
}
