/*
 * Changes a node's position, rotation or scale over time. startWithTarget() needs a real node and
 * records its value at that moment; update() then works out the value for progress t from that
 * record, so an action must be started before it is updated. The To kinds head for a fixed end
 * value, while the By kinds apply a change relative to the start and can be reversed. clone()
 * passes on the settings but not the recorded start, so a copy begins from wherever its own node
 * is.
 */
#include "platform/actions/TransformActions.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

// The four weights add up to 1 for every t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec2 cubicBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}
void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void MoveTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // The end is set directly, since start plus difference can miss it by a rounding error.
    target_->setPosition(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}
RefPtr<Action> MoveTo::clone() const {
    return create(duration_, end_);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}
void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Whatever moved the node since the last step moves the path along.
    start_ += target_->getPosition() - previous_;
    // Remembers what this action set, so the next update can tell foreign moves from its own. With
    // delta 100 from 0, t = 0.5 sets 50; if something else then moves the node to 60, start_
    // becomes 10 and t = 0.6 sets 70.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}
RefPtr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<FiniteTimeAction> MoveBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
    // fmod drops whole turns and keeps the sign, leaving a value between -360 and 360; the two
    // corrections bring it within half a turn. From 350 to 10 the difference is -340, which
    // becomes 20, so the node turns on through 360 instead of back.
    diff_ = std::fmod(end_ - start_, 360.0f);
    if (diff_ > 180) {
        diff_ -= 360;
    }
    if (diff_ < -180) {
        diff_ += 360;
    }
}
void RotateTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // The path may finish a whole turn away from the requested angle, at 370 in the case of 350 to
    // 10, so the last update sets the angle itself.
    target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t);
}
RefPtr<Action> RotateTo::clone() const {
    return create(duration_, end_);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}
void RotateBy::update(float t) {
    if (target_ != nullptr) {
        // The delta is not reduced to one turn, so 720 spins twice. Turns made by others meanwhile
        // are overwritten, unlike in MoveBy.
        target_->setRotation(start_ + delta_ * t);
    }
}
RefPtr<Action> RotateBy::clone() const {
    return create(duration_, delta_);
}
RefPtr<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
}
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    target_->setScaleX(t >= 1 ? endX_ : startX_ + (endX_ - startX_) * t);
    target_->setScaleY(t >= 1 ? endY_ : startY_ + (endY_ - startY_) * t);
}
RefPtr<Action> ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, fx, fy));
}
void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Runs in a straight line from the start scale to start times factor: from 2 with factor 3, t
    // = 0.5 gives 4.
    target_->setScaleX(startX_ + (startX_ * fx_ - startX_) * t);
    target_->setScaleY(startY_ + (startY_ * fy_ - startY_) * t);
}
RefPtr<Action> ScaleBy::clone() const {
    return create(duration_, fx_, fy_);
}
RefPtr<FiniteTimeAction> ScaleBy::reverse() const {
    // The reciprocal undoes the factor: 4 is reversed by 0.25. A factor of 0 has no reciprocal and
    // leaves a scale of 0 that no factor can bring back, so 0 stands in and avoids the division.
    return create(duration_, fx_ != 0 ? 1 / fx_ : 0, fy_ != 0 ? 1 / fy_ : 0);
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierTo>(new BezierTo(duration, config));
}
void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    target_->setPosition(
        t >= 1 ? config_.end
               : cubicBezier(start_, config_.control1, config_.control2, config_.end, t));
}
RefPtr<Action> BezierTo::clone() const {
    return create(duration_, config_);
}

RefPtr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    return RefPtr<BezierBy>(new BezierBy(duration, config));
}
void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // The curve is worked out from the origin and then added to the start. It needs no special
    // case for the end: at t = 1 the other weights are zero and only the end point remains.
    target_->setPosition(start_ +
                         cubicBezier({}, config_.control1, config_.control2, config_.end, t));
}
RefPtr<Action> BezierBy::clone() const {
    return create(duration_, config_);
}
RefPtr<FiniteTimeAction> BezierBy::reverse() const {
    // The same curve walked from its end: controls relative to the end point.
    const BezierConfig r{config_.control2 - config_.end, config_.control1 - config_.end,
                         -config_.end};
    // With control2 (80, 50) and end (100, 0), the reverse gets (-20, 50) as its first control and
    // (-100, 0) as its end.
    return create(duration_, r);
}

}  // namespace platform
