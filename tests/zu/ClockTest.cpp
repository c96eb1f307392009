/*
 * Checks the game's time source: a manual clock that tests can move, the system clock used by
 * default, and the scope object that swaps one for the other. Wall time and steady time are
 * followed separately, because wall time may be set back while steady time may not. The free
 * functions read whichever clock is current, so a replacement reaches their callers without being
 * passed along.
 */
#include "ZUClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
    zu::ManualClock clock(1'700'000'000);
    EXPECT_EQ(clock.wallSeconds(), 1'700'000'000);
    EXPECT_EQ(clock.steadyMicroseconds(), 0);

    // Wall time keeps the half second in its microseconds, while the whole seconds drop it.
    clock.advanceSeconds(1.5);
    EXPECT_EQ(clock.wallMicroseconds(), 1'700'000'001'500'000);
    EXPECT_EQ(clock.wallSeconds(), 1'700'000'001);
    EXPECT_EQ(clock.steadyMicroseconds(), 1'500'000);

    // The user sets the device clock back a day: steady time does not follow.
    clock.advanceSeconds(-86'400);
    EXPECT_EQ(clock.wallSeconds(), 1'700'000'001 - 86'400);
    EXPECT_EQ(clock.steadyMicroseconds(), 1'500'000);

    clock.setWallSeconds(5);
    EXPECT_EQ(clock.wallMicroseconds(), 5'000'000);
    EXPECT_EQ(clock.steadyMicroseconds(), 1'500'000);
}

// Plain integer division rounds towards zero and would turn -1 microsecond into second 0. Rounding
// down gives -1, and -1'000'001 gives -2, so each second covers exactly one million microseconds
// on either side of zero.
TEST(ClockTest, WholeSecondsRoundDownOnBothSidesOfTheEpoch) {
    struct Case {
        std::int64_t microseconds;
        std::int64_t seconds;
    };
    const Case cases[] = {{0, 0},   {999'999, 0},     {1'000'000, 1},
                          {-1, -1}, {-1'000'000, -1}, {-1'000'001, -2}};
    zu::ManualClock clock;
    for (const Case& c : cases) {
        clock.setWallMicroseconds(c.microseconds);
        EXPECT_EQ(clock.wallSeconds(), c.seconds) << c.microseconds;
    }
}

TEST(ClockTest, TheCurrentClockIsTheSystemsUntilReplacedForAScope) {
    // Between two readings of the system's clock, however far apart a loaded
    // machine puts them. The same clock as the game's: std::time reads a
    // coarser one that can lag a tick behind when a second turns.
    const auto systemSeconds = [] {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    };
    const std::int64_t before = systemSeconds();
    const std::int64_t now = zu::nowSeconds();
    const std::int64_t after = systemSeconds();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_NE(dynamic_cast<zu::SystemClock*>(&zu::currentClock()), nullptr);
    {
        // The clock is declared before its scope, so the scope ends first and puts the previous
        // clock back while this one still exists. The nested pair below follows the same order.
        zu::ManualClock manual(42);
        zu::ScopedClock scope(manual);
        EXPECT_EQ(&zu::currentClock(), &manual);
        EXPECT_EQ(zu::nowSeconds(), 42);
        manual.advanceSeconds(0.25);
        // Starting at 42 and moving 0.25 seconds gives 42'250'000 microseconds of wall time, while
        // steady time counts from zero and gives 250'000.
        EXPECT_EQ(zu::nowMicroseconds(), 42'250'000);
        EXPECT_EQ(zu::steadyMicroseconds(), 250'000);
        {
            zu::ManualClock inner(7);
            zu::ScopedClock nested(inner);
            EXPECT_EQ(zu::nowSeconds(), 7);
        }
        EXPECT_EQ(zu::nowSeconds(), 42) << "the outer clock is back";
    }
    EXPECT_NE(dynamic_cast<zu::SystemClock*>(&zu::currentClock()), nullptr);
}

TEST(ClockTest, SteadyTimeNeverGoesBack) {
    std::int64_t last = zu::steadyMicroseconds();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = zu::steadyMicroseconds();
        // Equal readings are allowed, as two calls can fall into the same microsecond. The fatal
        // form ends the loop at the first step back.
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
