#pragma once

#include "platform/actions/FiniteTimeAction.h"
#include "platform/base/Geometry.h"

namespace zu {

// Moves a node in its parent's normalised coordinates ((0, 0) the parent's
// lower-left corner, (1, 1) its upper-right), so the move follows the parent
// when it is resized. A change made by anybody else during the move is kept:
// each step adds only its own share.
class RelativeMoveBy : public platform::IntervalAction {
public:
    static platform::RefPtr<RelativeMoveBy> create(float duration, platform::Vec2 delta);

    void startWithTarget(platform::Node* target) override;
    void update(float t) override;
    platform::RefPtr<platform::Action> clone() const override;
    // The same duration back by the negated delta.
    platform::RefPtr<platform::FiniteTimeAction> reverse() const override;

protected:
    RelativeMoveBy(float duration, platform::Vec2 delta)
        : IntervalAction(duration), delta_(delta) {}

    platform::Vec2 delta_;
    platform::Vec2 start_;
    platform::Vec2 previous_;
};

// Moves to a normalised position: the delta is fixed when the move starts.
class RelativeMoveTo : public RelativeMoveBy {
public:
    static platform::RefPtr<RelativeMoveTo> create(float duration, platform::Vec2 end);

    void startWithTarget(platform::Node* target) override;
    platform::RefPtr<platform::Action> clone() const override;
    // Where a move to came from is unknown until it runs: a logged assertion, null.
    platform::RefPtr<platform::FiniteTimeAction> reverse() const override;

private:
    RelativeMoveTo(float duration, platform::Vec2 end) : RelativeMoveBy(duration, {}), end_(end) {}

    platform::Vec2 end_;
};

}  // namespace zu
