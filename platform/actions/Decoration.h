#pragma once

#include <cstdint>

#include "platform/actions/FiniteTimeAction.h"

namespace platform {

// A decorative loop: one cycle over and over, shown at the frame rate its look
// needs and resting while nobody plays.
//
// The target changes only on decoration ticks, `framesPerSecond` of the
// Director's frame clock, which every decoration of that rate shares: several
// decorations change on the same frames and the frames between draw nothing.
// Time runs on between ticks, so the speed is the cycle's own.
//
// Once the player has done nothing for Director::getDecorationRestSeconds(),
// the cycle that runs plays to its end and the loop rests there until the
// next input starts a new cycle; a cycle should therefore end where it starts.
class Decoration : public Action {
public:
    // Rates that divide a 60 Hz refresh evenly, so the steps are regular:
    // fades and slow turns; a pulse in size or a light sweeping across; fast
    // movement.
    static constexpr float kSoftFramesPerSecond = 20;
    static constexpr float kMotionFramesPerSecond = 30;
    static constexpr float kSmoothFramesPerSecond = 60;

    static RefPtr<Decoration> create(IntervalAction* cycle, float framesPerSecond);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;

    bool isResting() const { return resting_; }

private:
    Decoration(IntervalAction* cycle, float framesPerSecond)
        : cycle_(cycle), framesPerSecond_(framesPerSecond) {}
    void restartCycle();
    std::int64_t currentTick() const;

    RefPtr<IntervalAction> cycle_;
    float framesPerSecond_;
    // Frame time into the running cycle; the cycle itself shows it on ticks.
    float elapsed_ = 0;
    std::int64_t lastTick_ = -1;
    bool resting_ = false;
};

}  // namespace platform
