#include "platform/actions/Decoration.h"

#include <cmath>

#include "platform/scene/Director.h"

namespace platform {

RefPtr<Decoration> Decoration::create(IntervalAction* cycle, float framesPerSecond) {
    if (cycle == nullptr || cycle->getDuration() <= 0 || !(framesPerSecond > 0)) {
        return nullptr;
    }
    return RefPtr<Decoration>(new Decoration(cycle, framesPerSecond));
}

void Decoration::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    resting_ = false;
    // The first change waits for the next tick, with the others.
    lastTick_ = currentTick();
    restartCycle();
}

std::int64_t Decoration::currentTick() const {
    // A hair past the exact time, so sums of frame times that fall just short
    // of a tick still reach it on their frame.
    return static_cast<std::int64_t>(
        std::floor(Director::getInstance()->getTotalTime() * framesPerSecond_ + 1e-3));
}

void Decoration::stop() {
    cycle_->stop();
    Action::stop();
}

void Decoration::restartCycle() {
    cycle_->stop();
    cycle_->startWithTarget(target_);
    elapsed_ = 0;
}

void Decoration::step(float dt) {
    if (target_ == nullptr) {
        return;
    }
    const Director* director = Director::getInstance();
    const bool idle = director->getIdleSeconds() >= director->getDecorationRestSeconds();
    if (resting_) {
        if (idle) {
            return;
        }
        // The cycle starts where the last one ended: nothing to show yet.
        resting_ = false;
        restartCycle();
        return;
    }
    elapsed_ += dt;
    const std::int64_t tick = currentTick();
    if (tick == lastTick_) {
        return;
    }
    lastTick_ = tick;
    const float duration = cycle_->getDuration();
    if (elapsed_ >= duration) {
        cycle_->step(duration - cycle_->getElapsed());
        if (target_ == nullptr) {
            return;
        }
        if (idle) {
            resting_ = true;
            return;
        }
        const float carry = std::fmod(elapsed_ - duration, duration);
        restartCycle();
        elapsed_ = carry;
    }
    cycle_->step(elapsed_ - cycle_->getElapsed());
}

RefPtr<Action> Decoration::clone() const {
    RefPtr<Action> copy = cycle_->clone();
    return create(static_cast<IntervalAction*>(copy.get()), framesPerSecond_);
}

}  // namespace platform
