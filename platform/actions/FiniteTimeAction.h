#pragma once

#include "platform/actions/Action.h"

namespace platform {

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // An action that undoes this one from where it ends; null when there is none.
    virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }
    RefPtr<FiniteTimeAction> cloneFinite() const;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    float duration_;
};

// Progress follows the frame time: each step adds dt and applies
// update(elapsed / duration). A zero duration applies update(1) at the first step.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : FiniteTimeAction(duration) {}
    float elapsed_ = 0;
};

// Happens at once: execute() runs once per start, at the first step or
// the first update, whichever comes first.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float progress) override;
    bool isDone() const override { return done_; }

protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace platform
