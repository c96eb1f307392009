#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rokka {

// Frame times of one run and what they add up to, for --bench.
class FrameStats {
public:
    void addFrame(double seconds) { frames_.push_back(seconds); }
    void setLaunchToFirstFrame(double seconds) { launchToFirstFrame_ = seconds; }
    std::size_t getFrameCount() const { return frames_.size(); }

    // The q-quantile (0..1) of the frame times in milliseconds, nearest rank.
    double percentileMs(double q) const;
    double worstMs() const;
    std::size_t countAboveMs(double ms) const;

    // {"frames":N,"p50_ms":..,"p95_ms":..,"p99_ms":..,"worst_ms":..,
    //  "over_16_7_ms":..,"over_33_ms":..,"over_100_ms":..,
    //  "launch_to_first_frame_ms":..,"peak_resident_mb":..,"deals":..}
    std::string toJson(unsigned deals) const;

private:
    std::vector<double> frames_;
    double launchToFirstFrame_ = 0;
};

// The process's peak resident set in megabytes (0 when it cannot be read).
double peakResidentMegabytes();

}  // namespace rokka
