#pragma once

#include <atomic>
#include <cstdint>

namespace zu {

// The time the application reads: the wall clock (the daily reward, the
// rating prompt, the continue button) and a steady clock for intervals. Code
// asks the process-wide current clock, so tests swap in a ManualClock and
// move time without sleeping.
class Clock {
public:
    virtual ~Clock() = default;
    // Wall time in microseconds since the Unix epoch; may jump when the user
    // sets the device clock.
    virtual std::int64_t wallMicroseconds() const = 0;
    // Microseconds from an arbitrary origin; never goes back.
    virtual std::int64_t steadyMicroseconds() const = 0;

    // Whole seconds since the epoch (rounded down, also before 1970).
    std::int64_t wallSeconds() const;
};

// The operating system's clocks.
class SystemClock final : public Clock {
public:
    std::int64_t wallMicroseconds() const override;
    std::int64_t steadyMicroseconds() const override;
};

// Time that moves only when told. Both clocks start at the given wall time
// (and at steady 0); advance() moves both, setWall... moves only the wall
// clock, the way a user changing the device clock would.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t wallSeconds = 0) { setWallSeconds(wallSeconds); }

    std::int64_t wallMicroseconds() const override { return wall_.load(); }
    std::int64_t steadyMicroseconds() const override { return steady_.load(); }

    void setWallSeconds(std::int64_t seconds) { wall_.store(seconds * 1'000'000); }
    void setWallMicroseconds(std::int64_t microseconds) { wall_.store(microseconds); }
    // Moves both clocks; a negative step moves only the wall clock back.
    void advanceMicroseconds(std::int64_t microseconds);
    void advanceSeconds(double seconds);

private:
    std::atomic<std::int64_t> wall_{0};
    std::atomic<std::int64_t> steady_{0};
};

// The clock the application reads: the system's unless replaced.
Clock& currentClock();
// Replaces the current clock (not owned; null restores the system's) and
// returns the previous one.
Clock* setCurrentClock(Clock* clock);

// Installs a clock for one scope, putting the previous one back after.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) : previous_(setCurrentClock(&clock)) {}
    ~ScopedClock() { setCurrentClock(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// Shorthands for the current clock.
inline std::int64_t nowSeconds() {
    return currentClock().wallSeconds();
}
inline std::int64_t nowMicroseconds() {
    return currentClock().wallMicroseconds();
}
inline std::int64_t steadyMicroseconds() {
    return currentClock().steadyMicroseconds();
}

}  // namespace zu
