#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/FrameProbe.h"
#include "platform/render/FrameDamage.h"

namespace rokka {

// What the renderer did in one frame (from its frame statistics).
struct FrameDrawing {
    // Nothing changed: nothing drawn.
    bool skipped = false;
    // Drawn in full rather than inside boxes round what changed.
    bool whole = true;
    int drawCalls = 0;
    int vertices = 0;
    int stencilClips = 0;
    int cachedDraws = 0;
    // Why a frame that changed was drawn whole.
    platform::WholeRedraw wholeCause = platform::WholeRedraw::None;
};

// How a frame counts for the screen it showed: whether it drew anything, and
// whether the player had left the screen alone long enough for everything
// decorative to rest.
struct ScreenFrame {
    bool drawn = false;
    bool atRest = false;
};

// Frame times of one run and what they add up to, for --bench; and for every
// slow frame, which phases of the frame took its time (platform::FrameProbe)
// and what it and the frame drawn before it drew (a frame's drawing is waited
// for when the next one is drawn, as "gpu_wait").
class FrameStats {
public:
    // A frame above this misses a refresh of a 60 Hz screen.
    static constexpr double kSlowFrameMs = 16.7;
    // The slow frames listed one by one in the JSON, slowest first.
    static constexpr std::size_t kListedSlowFrames = 12;

    FrameStats();

    // One frame: its seconds, what it drew and what its phases took.
    void addFrame(double seconds, const FrameDrawing& drawing,
                  const platform::FrameProbe::Totals& phases);
    void addFrame(double seconds) { addFrame(seconds, FrameDrawing{}, {}); }
    // Seconds of the wall clock and of the process's CPU (every thread) that
    // passed while a screen was showing, up to the end of one frame.
    void addScreenTime(const std::string& screen, double wallSeconds, double cpuSeconds,
                       ScreenFrame frame = {});
    void setLaunchToFirstFrame(double seconds) { launchToFirstFrame_ = seconds; }
    // What start-up and the first screen's loading spent before the first frame.
    void setLaunchPhases(const platform::FrameProbe::Totals& phases);
    std::size_t getFrameCount() const { return frames_.size(); }

    // The q-quantile (0..1) of the frame times in milliseconds, nearest rank.
    double percentileMs(double q) const;
    double drawnPercentileMs(double q) const;
    double worstMs() const;
    std::size_t countAboveMs(double ms) const;
    std::size_t getSlowFrameCount() const { return slowCount_; }

    // {"frames":N,"p50_ms":..,"p95_ms":..,"p99_ms":..,"worst_ms":..,
    //  "over_16_7_ms":..,"over_33_ms":..,"over_100_ms":..,
    //  "drawn_frames":..,"drawn_p50_ms":..,"drawn_p95_ms":..,"drawn_p99_ms":..,
    //  "launch_to_first_frame_ms":..,"peak_resident_mb":..,"deals":..,
    //  "phases_ms":{phase:ms of the whole run},"phase_runs":{phase:times it ran},
    //  "phase_frame_max_ms":{phase:the most one frame spent in it},
    //  "launch_phases_ms":{phase:ms before the first frame},
    //  "whole_redraws":{cause:frames drawn whole for it (platform::wholeRedrawName)},
    //  "screens":{name:{"seconds":..,"cores":CPU seconds per second,
    //             "drawn_per_second":..,"at_rest":{the same, of its time at rest}}},
    //  "slow_frames":{"count":..,"phases_ms":{phase:ms within slow frames},
    //                 "largest_phase":{phase:slow frames it was the largest part of},
    //                 "slowest":[{"frame":..,"ms":..,"phases":{phase:ms},
    //                   "drawn":"whole"|"part"|"none","draw_calls":..,"vertices":..,
    //                   "previous":{the same of the frame drawn before}}]}}
    // A slow frame's time outside every phase is "unattributed".
    std::string toJson(unsigned deals, const std::string& extraMembers = "") const;

private:
    struct SlowFrame {
        std::uint64_t frame = 0;
        float ms = 0;
        FrameDrawing drawing;
        FrameDrawing previous;
        std::array<float, platform::FrameProbe::kMaxPhases + 1> phaseMs{};
    };
    static constexpr std::size_t kUnattributed = platform::FrameProbe::kMaxPhases;

    std::vector<double> frames_;
    std::vector<double> drawnFrames_;
    double launchToFirstFrame_ = 0;
    FrameDrawing lastDrawn_;
    std::array<double, platform::FrameProbe::kMaxPhases + 1> launchMs_{};
    std::array<double, platform::FrameProbe::kMaxPhases + 1> totalMs_{};
    std::array<std::uint64_t, platform::FrameProbe::kMaxPhases + 1> totalRuns_{};
    // The most one frame spent in each phase.
    std::array<double, platform::FrameProbe::kMaxPhases + 1> frameMaxMs_{};
    std::array<double, platform::FrameProbe::kMaxPhases + 1> slowMs_{};
    std::array<std::uint32_t, platform::FrameProbe::kMaxPhases + 1> largest_{};
    std::size_t slowCount_ = 0;
    std::array<std::uint64_t, platform::kWholeRedrawCauses> wholeCauses_{};
    struct Usage {
        double wallSeconds = 0;
        double cpuSeconds = 0;
        std::uint64_t drawnFrames = 0;
    };
    struct ScreenTime {
        std::string name;
        Usage all;
        Usage atRest;
    };
    std::vector<ScreenTime> screens_;
    // The slowest frames so far, kept sorted slowest first.
    std::vector<SlowFrame> slowest_;
};

// The process's peak resident set in megabytes (0 when it cannot be read).
double peakResidentMegabytes();
// The CPU seconds all the process's threads have used so far.
double processCpuSeconds();

}  // namespace rokka
