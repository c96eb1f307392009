#pragma once

#include "platform/actions/FiniteTimeAction.h"
#include "platform/base/Geometry.h"

namespace platform {

// Moves to an absolute position; ends exactly there.
class MoveTo : public IntervalAction {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    MoveTo(float duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    Vec2 end_, start_;
};

// Moves by a delta. Moves made by others meanwhile are kept (two MoveBy on
// one node add up).
class MoveBy : public IntervalAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    Vec2 delta_, start_, previous_;
};

// Turns the short way round to an angle in degrees; ends at exactly that angle.
class RotateTo : public IntervalAction {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float end_, start_ = 0, diff_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float delta_, start_ = 0;
};

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale) {
        return create(duration, scale, scale);
    }
    static RefPtr<ScaleTo> create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Multiplies the scale by the factors.
class ScaleBy : public IntervalAction {
public:
    static RefPtr<ScaleBy> create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static RefPtr<ScaleBy> create(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    ScaleBy(float duration, float fx, float fy) : IntervalAction(duration), fx_(fx), fy_(fy) {}
    float fx_, fy_, startX_ = 1, startY_ = 1;
};

// Control points and end of a cubic Bezier curve.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Follows the cubic curve from the current position through the controls to the end
// (all absolute).
class BezierTo : public IntervalAction {
public:
    static RefPtr<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    BezierTo(float duration, const BezierConfig& c) : IntervalAction(duration), config_(c) {}
    BezierConfig config_;
    Vec2 start_;
};

// The same with points relative to the start.
class BezierBy : public IntervalAction {
public:
    static RefPtr<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    BezierBy(float duration, const BezierConfig& c) : IntervalAction(duration), config_(c) {}
    BezierConfig config_;
    Vec2 start_;
};

// The point at t on the cubic curve p0, c1, c2, p3.
Vec2 cubicBezier(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

}  // namespace platform
