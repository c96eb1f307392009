/*
 * Measures how long a touch waits for the first reported frame that changed where it landed. One
 * touch at most is pending: touched() opens it, frameShown() closes it as answered or given up.
 */
#include "app/InputLatency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rokka {

void InputLatency::touched(Clock::time_point at) {
    // A touch still pending can no longer be answered once since_ is overwritten.
    if (waiting_) {
        ++unanswered_;
    }
    ++touches_;
    waiting_ = true;
    since_ = at;
}

void InputLatency::frameShown(bool changedAtTouch, Clock::time_point at) {
    if (!waiting_) {
        return;
    }
    if (changedAtTouch) {
        answers_.push_back(std::chrono::duration<double, std::milli>(at - since_).count());
        waiting_ = false;
    } else if (at - since_ > kGiveUp) {
        ++unanswered_;
        waiting_ = false;
    }
}

double InputLatency::percentileMs(double q) const {
    if (answers_.empty()) {
        return 0;
    }
    std::vector<double> sorted = answers_;
    std::sort(sorted.begin(), sorted.end());
    // With 5 answers, q = 0.5 gives rank ceil(2.5) = 3, so index 2; q = 0 gives rank 0 and takes
    // index 0.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

double InputLatency::maxMs() const {
    return answers_.empty() ? 0 : *std::max_element(answers_.begin(), answers_.end());
}

std::string InputLatency::toJsonMember() const {
    if (touches_ == 0) {
        return {};
    }
    char text[256];
    // The pending touch counts as unanswered here, so answered and unanswered add up to touches.
    std::snprintf(text, sizeof text,
                  ",\"input\":{\"touches\":%zu,\"answered\":%zu,\"unanswered\":%zu,"
                  "\"p50_ms\":%.2f,\"max_ms\":%.2f}",
                  touches_, answers_.size(), unanswered_ + (waiting_ ? 1 : 0), percentileMs(0.5),
                  maxMs());
    return text;
}

}  // namespace rokka
