#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform {

// Where the time of each frame went, for benchmarks: named phases (event
// handling, the scheduler, a texture upload, a label drawn again, ...) timed
// with the steady clock on the one thread that turned the probe on, usually
// the main thread; on every other thread, and while it is off, a phase costs
// one thread-local read. Phases nest, and each counts only its own time, not
// that of the phases inside it, so the phases of a frame add up to at most
// the frame. Nothing is allocated while timing.
class FrameProbe {
public:
    static constexpr std::size_t kMaxPhases = 32;
    using Phase = std::uint8_t;

    // The phase of this name, registered on first use from any thread. The
    // name must live as long as the program (a literal). Names past
    // kMaxPhases all share the last slot, "other".
    static Phase phase(const char* name);
    static std::size_t phaseCount();
    static const char* phaseName(Phase phase);

    // Times phases on the calling thread from now on, or no longer.
    static void enableOnThisThread(bool on);
    static bool isEnabled();

    // Seconds spent in each phase and how often it ran.
    struct Totals {
        std::array<double, kMaxPhases> seconds{};
        std::array<std::uint32_t, kMaxPhases> counts{};
    };
    // What this thread's phases gathered since the last call (all zero
    // while off); starts again from zero.
    static void take(Totals& out);

    // Times its own lifetime as one run of a phase.
    class Scope {
    public:
        explicit Scope(Phase phase);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        using Clock = std::chrono::steady_clock;
        Totals* totals_;
        Scope* parent_ = nullptr;
        Phase phase_;
        Clock::time_point start_;
        Clock::duration inner_{};
    };
};

}  // namespace platform
