#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GlRenderer.h"

// What the sandbox's benchmarks print: frame times (median, 99th percentile,
// worst) over the frames after the warm-up, the share of frames skipped as
// unchanged, draw calls and texture switches per drawn frame, and the CPU
// time of the whole process (every thread) per second of wall time.
class BenchReport {
public:
    explicit BenchReport(std::size_t warmUpFrames) : warmUp_(warmUpFrames) {}

    // After each frame (the host's frame observer).
    void frame(double seconds, const platform::GlRenderer::FrameStats& stats);
    // One line, or nothing when no frame was measured.
    std::string summary(const std::string& title) const;

private:
    std::size_t warmUp_;
    std::size_t seen_ = 0;
    std::vector<double> times_;
    std::uint64_t skipped_ = 0;
    std::uint64_t drawCalls_ = 0;
    std::uint64_t textureSwitches_ = 0;
    std::uint64_t drawn_ = 0;
    double cpuStart_ = 0, cpuEnd_ = 0;
    double wallStart_ = 0, wallEnd_ = 0;
};
