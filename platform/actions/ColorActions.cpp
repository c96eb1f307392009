/*
 * Fades opacity and tints colour, starting from a value read off the target when the action
 * starts. startWithTarget must therefore run before update. Each update works from that stored
 * start and not from the current value, so rounding does not build up over the frames. A clone
 * gets only the settings and reads its own start.
 */
#include "platform/actions/ColorActions.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {
namespace {
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    // Computed in float so that a falling value works: 200 to 100 at 0.25 gives 175. Halves round
    // away from zero, so 0 to 255 at 0.5 gives 128.
    const float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}
void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_ != nullptr) {
        // Eased progress may overshoot; clamping it keeps the opacity between start_ and end_.
        target_->setOpacity(mix(start_, end_, std::clamp(t, 0.0f, 1.0f)));
    }
}
RefPtr<Action> FadeTo::clone() const {
    return create(duration_, end_);
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}
RefPtr<Action> FadeIn::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}
RefPtr<Action> FadeOut::clone() const {
    return create(duration_);
}
RefPtr<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}
void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    target_->setColor(
        {mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)});
}
RefPtr<Action> TintTo::clone() const {
    return create(duration_, end_);
}

RefPtr<TintBy> TintBy::create(float duration, int dr, int dg, int db) {
    return RefPtr<TintBy>(new TintBy(duration, dr, dg, db));
}
void TintBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColor();
}
void TintBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    auto channel = [t](std::uint8_t from, int delta) {
        // Progress is not clamped here, so an eased overshoot goes past the delta. Only the result
        // is held to a byte: 250 with a delta of 20 gives 255 at t = 1.
        return static_cast<std::uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
    };
    target_->setColor({channel(start_.r, dr_), channel(start_.g, dg_), channel(start_.b, db_)});
}
RefPtr<Action> TintBy::clone() const {
    return create(duration_, dr_, dg_, db_);
}
RefPtr<FiniteTimeAction> TintBy::reverse() const {
    // The negated deltas apply to the colour the reversed action finds at its own start.
    return create(duration_, -dr_, -dg_, -db_);
}

}  // namespace platform
