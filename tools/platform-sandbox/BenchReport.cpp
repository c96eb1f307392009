/*
 * Turns a stream of per-frame timings into one printable line. Frames after the warm-up add to
 * running totals and refresh the end readings of the CPU and wall clocks, so no closing call is
 * needed before the summary is read. The summary sorts a copy, which leaves the collected times in
 * arrival order.
 */
#include "BenchReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void BenchReport::frame(double seconds, const platform::GlRenderer::FrameStats& stats) {
    ++seen_;
    // Both clocks start at the end of the last warm-up frame: with a warm-up of 10, the interval
    // covers frame 11 onwards.
    if (seen_ == warmUp_) {
        cpuStart_ = processCpuSeconds();
        wallStart_ = wallSeconds();
    }
    if (seen_ <= warmUp_) {
        return;
    }
    cpuEnd_ = processCpuSeconds();
    wallEnd_ = wallSeconds();
    times_.push_back(seconds);
    // A skipped frame still counts among the frame times, but not in the averages per drawn frame.
    if (stats.skipped) {
        ++skipped_;
        return;
    }
    ++drawn_;
    drawCalls_ += static_cast<std::uint64_t>(stats.drawCalls);
    textureSwitches_ += static_cast<std::uint64_t>(stats.textureSwitches);
}

std::string BenchReport::summary(const std::string& title) const {
    if (times_.empty()) {
        return {};
    }
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double p) {
        // Rounds to the nearest index: with 590 times, p 0.5 gives index 295 and p 0.99 gives 583.
        // The early return for no frames keeps size() - 1 from wrapping round.
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(p * (sorted.size() - 1) + 0.5))];
    };
    const double wall = wallEnd_ - wallStart_;
    const double perDrawn = drawn_ > 0 ? 1.0 / static_cast<double>(drawn_) : 0.0;
    char line[512];
    std::snprintf(line, sizeof line,
                  "%s, %zu frames: median %.2f ms, p99 %.2f ms, max %.2f ms; skipped unchanged "
                  "%.1f %%; per drawn frame %.1f draw calls, %.1f texture switches; CPU %.0f ms "
                  "per second",
                  title.c_str(), sorted.size(), percentile(0.5) * 1000, percentile(0.99) * 1000,
                  sorted.back() * 1000,
                  100.0 * static_cast<double>(skipped_) / static_cast<double>(times_.size()),
                  static_cast<double>(drawCalls_) * perDrawn,
                  static_cast<double>(textureSwitches_) * perDrawn,
                  wall > 0 ? (cpuEnd_ - cpuStart_) / wall * 1000 : 0.0);
    return line;
}
