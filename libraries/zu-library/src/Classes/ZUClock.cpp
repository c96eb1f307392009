/*
 * Reads the system clocks, moves the manual one, and keeps the current clock in one atomic
 * pointer, where null stands for the system clock.
 */
#include "ZUClock.h"

#include <chrono>
#include <cmath>

namespace zu {

namespace {

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

std::atomic<Clock*> gCurrent{nullptr};

}  // namespace

std::int64_t Clock::wallSeconds() const {
    const std::int64_t us = wallMicroseconds();
    std::int64_t seconds = us / 1'000'000;
    // Division truncates toward zero, so -1 microsecond gives 0 with remainder -1 and is corrected
    // to second -1.
    if (us % 1'000'000 < 0) {
        --seconds;
    }
    return seconds;
}

std::int64_t SystemClock::wallMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::steadyMicroseconds() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::advanceMicroseconds(std::int64_t microseconds) {
    wall_.fetch_add(microseconds);
    // Skipping negative steps keeps the steady clock from going back.
    if (microseconds > 0) {
        steady_.fetch_add(microseconds);
    }
}

void ManualClock::advanceSeconds(double seconds) {
    advanceMicroseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

Clock& currentClock() {
    Clock* clock = gCurrent.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : systemClock();
}

Clock* setCurrentClock(Clock* clock) {
    Clock* previous = gCurrent.exchange(clock, std::memory_order_acq_rel);
    // Null is returned as the system clock's address, so callers can hand the result straight back
    // to restore it.
    return previous != nullptr ? previous : &systemClock();
}

}  // namespace zu
