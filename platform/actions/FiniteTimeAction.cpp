/*
 * Turns frame time into progress for interval actions and into one execute() per start for instant
 * ones; both kinds take effect through update().
 */
#include "platform/actions/FiniteTimeAction.h"

#include <algorithm>

namespace platform {

RefPtr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
    RefPtr<Action> copy = clone();
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(copy.get()));
}

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void IntervalAction::step(float dt) {
    elapsed_ += dt;
    // Clamped, so a last frame that overshoots the duration still applies exactly 1.
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float) {
    update(1.0f);
}

void InstantAction::update(float) {
    if (done_) {
        return;
    }
    // Set before execute(), so an update() made from inside it does not run it twice.
    done_ = true;
    execute();
}

}  // namespace platform
