#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rokka {

namespace {

double quantileMs(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)] * 1000.0;
}

}  // namespace

double FrameStats::percentileMs(double q) const {
    return quantileMs(frames_, q);
}

double FrameStats::worstMs() const {
    return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()) * 1000.0;
}

std::size_t FrameStats::countAboveMs(double ms) const {
    return static_cast<std::size_t>(
        std::count_if(frames_.begin(), frames_.end(), [ms](double s) { return s * 1000.0 > ms; }));
}

std::string FrameStats::toJson(unsigned deals) const {
    char text[640];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%zu,\"p50_ms\":%.2f,\"p95_ms\":%.2f,\"p99_ms\":%.2f,"
                  "\"worst_ms\":%.2f,\"over_16_7_ms\":%zu,\"over_33_ms\":%zu,"
                  "\"over_100_ms\":%zu,\"launch_to_first_frame_ms\":%.1f,"
                  "\"peak_resident_mb\":%.1f,\"deals\":%u}\n",
                  frames_.size(), percentileMs(0.5), percentileMs(0.95), percentileMs(0.99),
                  worstMs(), countAboveMs(16.7), countAboveMs(33), countAboveMs(100),
                  launchToFirstFrame_ * 1000.0, peakResidentMegabytes(), deals);
    return text;
}

double peakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace rokka
