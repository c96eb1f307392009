#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rokka {

// The time from a touch to the first frame that shows an answer to it where
// it landed (a card lifted, a button pressed in or gone), for --bench. The
// host reports after each frame, once the frame is on screen, whether the
// frame drew something new at the touch's point; a touch that nothing
// answers within a second (or that the next touch overtakes) counts as
// unanswered.
class InputLatency {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kGiveUp{1000};

    InputLatency() { answers_.reserve(1024); }

    void touched(Clock::time_point at);
    // Whether a touch still waits for its answer.
    bool isWaiting() const { return waiting_; }
    // After a frame is shown: whether it drew something new at the touch.
    void frameShown(bool changedAtTouch, Clock::time_point at);

    std::size_t getTouchCount() const { return touches_; }
    std::size_t getUnansweredCount() const { return unanswered_; }
    // Of the answered touches, nearest rank, in milliseconds.
    double percentileMs(double q) const;
    double maxMs() const;

    // ,"input":{"touches":..,"answered":..,"unanswered":..,"p50_ms":..,"max_ms":..}
    // or nothing when no touch was made.
    std::string toJsonMember() const;

private:
    std::vector<double> answers_;
    std::size_t touches_ = 0;
    std::size_t unanswered_ = 0;
    bool waiting_ = false;
    Clock::time_point since_;
};

}  // namespace rokka
