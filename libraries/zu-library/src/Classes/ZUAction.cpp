/*
 * Moves a node by working out each step from where it stands now, so shifts made by others between
 * steps survive. The move to an end point only derives its delta at the start and leaves the
 * stepping to the relative move.
 */
#include "ZUAction.h"

#include "ZUAssert.h"
#include "platform/scene/Node.h"

namespace zu {

using platform::RefPtr;
using platform::Vec2;

RefPtr<RelativeMoveBy> RelativeMoveBy::create(float duration, Vec2 delta) {
    return RefPtr<RelativeMoveBy>(new RelativeMoveBy(duration, delta));
}

void RelativeMoveBy::startWithTarget(platform::Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getNormalizedPosition();
}

void RelativeMoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    const Vec2 current = target_->getNormalizedPosition();
    // Takes in any outside shift since the last step: with start 0.2, last written 0.3 and the
    // node now at 0.35, start becomes 0.25.
    start_ = start_ + (current - previous_);
    const Vec2 next = start_ + delta_ * t;
    target_->setNormalizedPosition(next);
    previous_ = next;
}

RefPtr<platform::Action> RelativeMoveBy::clone() const {
    return create(duration_, delta_);
}

RefPtr<platform::FiniteTimeAction> RelativeMoveBy::reverse() const {
    return create(duration_, -delta_);
}

RefPtr<RelativeMoveTo> RelativeMoveTo::create(float duration, Vec2 end) {
    return RefPtr<RelativeMoveTo>(new RelativeMoveTo(duration, end));
}

void RelativeMoveTo::startWithTarget(platform::Node* target) {
    delta_ = end_ - target->getNormalizedPosition();
    RelativeMoveBy::startWithTarget(target);
}

RefPtr<platform::Action> RelativeMoveTo::clone() const {
    // Passes the end point, not the delta, so the copy measures its own delta from wherever its
    // target starts.
    return create(duration_, end_);
}

RefPtr<platform::FiniteTimeAction> RelativeMoveTo::reverse() const {
    ZU_LOG_ASSERTION("libraries/zu-library/src/Classes/ZUAction");
    return nullptr;
}

}  // namespace zu
