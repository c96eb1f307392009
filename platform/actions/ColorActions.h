/*
 * Fades a node's opacity and tints its colour over time. The end value or the change is fixed at
 * creation, while the start value is read when the action starts on a node, so the same object can
 * run again from whatever the node shows then. FadeIn and FadeOut only fix the end value of FadeTo
 * and serve as each other's reverse.
 */
#pragma once

#include <cstdint>

#include "platform/actions/FiniteTimeAction.h"
#include "platform/base/Color.h"

namespace platform {

// Keeps the base reverse(), which gives null: the opacity to return to is unknown until the action
// starts.
class FadeTo : public IntervalAction {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    std::uint8_t end_;
    // Overwritten at each start.
    std::uint8_t start_ = 255;
};

// To full opacity; the reverse fades out.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To opacity 0; the reverse fades in.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Moves the three channels separately towards a fixed colour; like FadeTo it has no reverse.
class TintTo : public IntervalAction {
public:
    static RefPtr<TintTo> create(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

private:
    TintTo(float duration, Color3B color) : IntervalAction(duration), end_(color) {}
    Color3B end_, start_;
};

// Adds signed amounts to the colour channels (clamped to 0..255).
class TintBy : public IntervalAction {
public:
    static RefPtr<TintBy> create(float duration, int dr, int dg, int db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    TintBy(float duration, int dr, int dg, int db)
        : IntervalAction(duration), dr_(dr), dg_(dg), db_(db) {}
    // Kept as int because a change can be negative, and a sum such as 200 + 100 must be able to
    // pass 255 before it is clamped.
    int dr_, dg_, db_;
    Color3B start_;
};

}  // namespace platform
