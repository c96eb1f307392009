#pragma once

#include "platform/base/Ref.h"

namespace platform {

class Node;

// Something that changes a node over time. The action manager starts it on
// its target, steps it once per frame with the frame time and stops it when
// it is done or removed. An action object runs on one target at a time;
// clone() gives a fresh copy for another.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of the frame clock.
    virtual void step(float dt) = 0;
    // Applies the state at `progress` (0 to 1; eased actions may overshoot).
    virtual void update(float progress) { (void)progress; }
    virtual bool isDone() const { return true; }
    virtual RefPtr<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the manager runs the action on (targeted actions aim elsewhere).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

}  // namespace platform
