/*
 * Collects frame times, phase times and screen usage during a run and writes them out as one JSON
 * object. addFrame() is the main entry: it stores the duration, adds the phases to running totals
 * and, for a slow frame, keeps details in a short list of the worst. Durations are stored in
 * seconds and turned into milliseconds when read, while the arrays per phase hold milliseconds
 * already. Time that no phase accounts for has a slot of its own beside the phases. Percentiles
 * are worked out only when asked for, from the full list of frames.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rokka {

namespace {

using platform::FrameProbe;

// Nearest-rank quantile, taking seconds and returning milliseconds. The vector is passed by value
// because it is sorted here and the caller's frames must keep their order.
double quantileMs(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // With 10 values, q = 0.95 gives rank 10 and thus index 9, the largest; q = 0.5 gives rank 5
    // and index 4. A q of 0 gives rank 0, which is mapped to the first value.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)] * 1000.0;
}

// Slots below kMaxPhases are phases of the probe; any slot from there on is the time left over.
const char* slotName(std::size_t slot) {
    return slot < FrameProbe::kMaxPhases
               ? FrameProbe::phaseName(static_cast<FrameProbe::Phase>(slot))
               : "unattributed";
}

// {"name":value,...} of the slots whose value reaches `least`, largest first.
template <typename Values>
std::string phaseObject(const Values& values, double least, const char* format) {
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        // A slot without a name is left out, and so is zero even when `least` would admit it. The
        // callers pair 0.005 with two decimals, so nothing is printed as 0.00.
        if (static_cast<double>(values[slot]) >= least && static_cast<double>(values[slot]) > 0 &&
            *slotName(slot) != '\0') {
            slots.push_back(slot);
        }
    }
    // The stable sort keeps equal values in slot order, so the output does not vary between runs
    // with equal numbers.
    std::stable_sort(slots.begin(), slots.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    std::string text = "{";
    char number[64];
    for (std::size_t slot : slots) {
        if (text.size() > 1) {
            text += ',';
        }
        // Values are turned into double so that one kind of format serves times and counters
        // alike.
        std::snprintf(number, sizeof number, format, static_cast<double>(values[slot]));
        text += '"';
        text += slotName(slot);
        text += "\":";
        text += number;
    }
    return text + "}";
}

// Gives members without braces, so the caller can place them in an object of its own. A skipped
// frame is "none" even if it is also marked whole.
std::string drawingMembers(const FrameDrawing& drawing) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "\"drawn\":\"%s\",\"draw_calls\":%d,\"vertices\":%d,\"stencil_clips\":%d,"
                  "\"cached_draws\":%d",
                  drawing.skipped ? "none"
                  : drawing.whole ? "whole"
                                  : "part",
                  drawing.drawCalls, drawing.vertices, drawing.stencilClips, drawing.cachedDraws);
    return text;
}

}  // namespace

FrameStats::FrameStats() {
    // A long run adds frames without the vectors growing on most of them.
    frames_.reserve(1 << 18);
    drawnFrames_.reserve(1 << 16);
    // One place more than is listed, because addFrame() inserts first and trims afterwards.
    slowest_.reserve(kListedSlowFrames + 1);
}

void FrameStats::addFrame(double seconds, const FrameDrawing& drawing,
                          const FrameProbe::Totals& phases) {
    frames_.push_back(seconds);
    if (!drawing.skipped && drawing.whole) {
        ++wholeCauses_[static_cast<std::size_t>(drawing.wholeCause)];
    }
    // Copied before lastDrawn_ is replaced, so a slow frame is listed with the last drawing before
    // it. Skipped frames do not replace it.
    const FrameDrawing previous = lastDrawn_;
    if (!drawing.skipped) {
        drawnFrames_.push_back(seconds);
        lastDrawn_ = drawing;
    }
    const double ms = seconds * 1000.0;
    double attributed = 0;
    for (std::size_t slot = 0; slot < FrameProbe::kMaxPhases; ++slot) {
        totalMs_[slot] += phases.seconds[slot] * 1000.0;
        totalRuns_[slot] += phases.counts[slot];
        frameMaxMs_[slot] = std::max(frameMaxMs_[slot], phases.seconds[slot] * 1000.0);
        attributed += phases.seconds[slot] * 1000.0;
    }
    // A 20 ms frame with phases of 12 and 5 ms leaves 3 ms. If the phases add up to more than the
    // frame, the rest is zero, not negative.
    const double rest = std::max(0.0, ms - attributed);
    totalMs_[kUnattributed] += rest;
    frameMaxMs_[kUnattributed] = std::max(frameMaxMs_[kUnattributed], rest);
    // A frame of exactly the limit is not slow, which agrees with countAboveMs(), so both counts
    // in the report match.
    if (ms <= kSlowFrameMs) {
        return;
    }
    ++slowCount_;
    SlowFrame slow;
    // Counted from 1, as the frame has already been added above.
    slow.frame = frames_.size();
    slow.ms = static_cast<float>(ms);
    slow.drawing = drawing;
    slow.previous = previous;
    std::size_t largest = kUnattributed;
    for (std::size_t slot = 0; slot < FrameProbe::kMaxPhases; ++slot) {
        const double phaseMs = phases.seconds[slot] * 1000.0;
        slow.phaseMs[slot] = static_cast<float>(phaseMs);
        slowMs_[slot] += phaseMs;
        if (phaseMs > slow.phaseMs[largest]) {
            largest = slot;
        }
    }
    slow.phaseMs[kUnattributed] = static_cast<float>(rest);
    slowMs_[kUnattributed] += rest;
    // The rest is entered after the loop and compared last; on a tie it wins over the largest
    // phase.
    if (rest >= slow.phaseMs[largest]) {
        largest = kUnattributed;
    }
    // Each slow frame adds one to a single slot. This comes before the early return below, so the
    // counts cover all slow frames and not just the listed ones.
    ++largest_[largest];
    // When the list is full, a frame no slower than its last entry cannot get in; on a tie the
    // earlier frame stays.
    if (slowest_.size() == kListedSlowFrames && slowest_.back().ms >= slow.ms) {
        return;
    }
    // The list runs from slowest down, so the comparison is reversed to suit the search. A 35 ms
    // frame goes between 40 and 30, and an equal one goes after those already there.
    const auto place =
        std::upper_bound(slowest_.begin(), slowest_.end(), slow,
                         [](const SlowFrame& a, const SlowFrame& b) { return a.ms > b.ms; });
    slowest_.insert(place, slow);
    if (slowest_.size() > kListedSlowFrames) {
        slowest_.pop_back();
    }
}

// Adds a stretch of time to the named screen, creating its entry at first sight, so screens are
// reported in the order they first appeared.
void FrameStats::addScreenTime(const std::string& screen, double wallSeconds, double cpuSeconds,
                               ScreenFrame frame) {
    auto it = std::find_if(screens_.begin(), screens_.end(),
                           [&](const ScreenTime& time) { return time.name == screen; });
    if (it == screens_.end()) {
        screens_.push_back({screen, {}, {}});
        // Looked up again because push_back may move the elements and leave the old iterator
        // invalid.
        it = screens_.end() - 1;
    }
    // Time at rest is added to both records, so `atRest` is a part of `all` and the two must not
    // be summed.
    for (Usage* usage : {&it->all, frame.atRest ? &it->atRest : nullptr}) {
        if (usage != nullptr) {
            usage->wallSeconds += wallSeconds;
            usage->cpuSeconds += cpuSeconds;
            usage->drawnFrames += frame.drawn ? 1 : 0;
        }
    }
}

// Overwrites the values instead of adding to them, so the last call counts.
void FrameStats::setLaunchPhases(const FrameProbe::Totals& phases) {
    for (std::size_t slot = 0; slot < FrameProbe::kMaxPhases; ++slot) {
        launchMs_[slot] = phases.seconds[slot] * 1000.0;
    }
}

// Copies and sorts all frames on each call; meant for a report, too heavy for use in every frame.
double FrameStats::percentileMs(double q) const {
    return quantileMs(frames_, q);
}

double FrameStats::drawnPercentileMs(double q) const {
    return quantileMs(drawnFrames_, q);
}

double FrameStats::worstMs() const {
    // The test for empty is needed because max_element then returns the end iterator, which must
    // not be read.
    return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()) * 1000.0;
}

std::size_t FrameStats::countAboveMs(double ms) const {
    return static_cast<std::size_t>(
        std::count_if(frames_.begin(), frames_.end(), [ms](double s) { return s * 1000.0 > ms; }));
}

// Builds the object by hand, piece by piece. `extraMembers` is put in unchanged after the last
// member, so when not empty it must begin with a comma and hold complete members.
std::string FrameStats::toJson(unsigned deals, const std::string& extraMembers) const {
    char text[800];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%zu,\"p50_ms\":%.2f,\"p95_ms\":%.2f,\"p99_ms\":%.2f,"
                  "\"worst_ms\":%.2f,\"over_16_7_ms\":%zu,\"over_33_ms\":%zu,"
                  "\"over_100_ms\":%zu,\"drawn_frames\":%zu,\"drawn_p50_ms\":%.2f,"
                  "\"drawn_p95_ms\":%.2f,\"drawn_p99_ms\":%.2f,\"launch_to_first_frame_ms\":%.1f,"
                  "\"peak_resident_mb\":%.1f,\"deals\":%u",
                  frames_.size(), percentileMs(0.5), percentileMs(0.95), percentileMs(0.99),
                  worstMs(), countAboveMs(kSlowFrameMs), countAboveMs(33), countAboveMs(100),
                  drawnFrames_.size(), drawnPercentileMs(0.5), drawnPercentileMs(0.95),
                  drawnPercentileMs(0.99), launchToFirstFrame_ * 1000.0, peakResidentMegabytes(),
                  deals);
    // The buffer is copied into the string here and used again for the later pieces.
    std::string json = text;
    json += ",\"phases_ms\":" + phaseObject(totalMs_, 0.005, "%.2f");
    json += ",\"phase_runs\":" + phaseObject(totalRuns_, 1, "%.0f");
    json += ",\"phase_frame_max_ms\":" + phaseObject(frameMaxMs_, 0.005, "%.2f");
    json += ",\"launch_phases_ms\":" + phaseObject(launchMs_, 0.005, "%.2f");
    json += ",\"whole_redraws\":{";
    // Starts at 1, so the count at index 0 is not reported, and the comma test follows from that.
    for (std::size_t cause = 1; cause < wholeCauses_.size(); ++cause) {
        std::snprintf(text, sizeof text, "%s\"%s\":%llu", cause > 1 ? "," : "",
                      platform::wholeRedrawName(static_cast<platform::WholeRedraw>(cause)),
                      static_cast<unsigned long long>(wholeCauses_[cause]));
        json += text;
    }
    json += "},\"screens\":{";
    const auto usage = [&text](const Usage& u) {
        // CPU time over wall time: 3 s of work in 10 s gives 0.300. A screen with no time gives
        // zeros, since a division by zero would print something that is not JSON.
        const double seconds = u.wallSeconds;
        std::snprintf(text, sizeof text,
                      "\"seconds\":%.2f,\"cores\":%.3f,\"drawn_per_second\":%.2f", seconds,
                      seconds > 0 ? u.cpuSeconds / seconds : 0.0,
                      seconds > 0 ? static_cast<double>(u.drawnFrames) / seconds : 0.0);
        return std::string(text);
    };
    for (const ScreenTime& screen : screens_) {
        json += (&screen == &screens_.front() ? "\"" : ",\"") + screen.name + "\":{";
        json += usage(screen.all);
        if (screen.atRest.wallSeconds > 0) {
            json += ",\"at_rest\":{" + usage(screen.atRest) + "}";
        }
        json += '}';
    }
    json += '}';
    // Left open on purpose: the phase objects and the list of slowest frames follow inside it, and
    // "]}" after the loop closes both.
    std::snprintf(text, sizeof text, ",\"slow_frames\":{\"count\":%zu,\"phases_ms\":", slowCount_);
    json += text;
    json += phaseObject(slowMs_, 0.005, "%.2f");
    json += ",\"largest_phase\":" + phaseObject(largest_, 1, "%.0f");
    json += ",\"slowest\":[";
    for (const SlowFrame& slow : slowest_) {
        if (&slow != &slowest_.front()) {
            json += ',';
        }
        std::snprintf(text, sizeof text, "{\"frame\":%llu,\"ms\":%.2f,\"phases\":",
                      static_cast<unsigned long long>(slow.frame), static_cast<double>(slow.ms));
        json += text;
        // Phases below a tenth of a millisecond say nothing about a slow frame.
        json += phaseObject(slow.phaseMs, 0.1, "%.2f");
        // The drawing members go straight into the frame's object, while those of the drawing
        // before are nested, as both use the same keys. The two braces close the nested object and
        // the frame.
        json += ',' + drawingMembers(slow.drawing) + ",\"previous\":{" +
                drawingMembers(slow.previous) + "}}";
    }
    json += "]}";
    json += extraMembers;
    json += "}\n";
    return json;
}

// CPU time of all threads of the process together, so over a stretch it can exceed the wall time
// and give more than one core in the report. Zero stands for a failed reading.
double processCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return 0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The highest value since the process began, not the present one; zero if it cannot be read.
double peakResidentMegabytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) {
        return 0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace rokka
