#pragma once

#include <vector>

#include "platform/actions/FiniteTimeAction.h"

namespace platform {

class DelayTime : public IntervalAction {
public:
    static RefPtr<DelayTime> create(float duration);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

// Two parts, one after the other; longer lists nest to the left:
// create(a, b, c) is ((a, b), c). An empty list finishes at once.
class Sequence : public IntervalAction {
public:
    static RefPtr<Sequence> createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    template <class... A>
    static RefPtr<Sequence> create(const A&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;
    FiniteTimeAction* getFirst() const { return parts_[0]; }
    FiniteTimeAction* getSecond() const { return parts_[1]; }

protected:
    Sequence(FiniteTimeAction* first, FiniteTimeAction* second);
    // For sequences that grow one step at a time: new parts (null: an empty
    // wait) and the duration they add up to. Not while running.
    void replaceParts(FiniteTimeAction* first, FiniteTimeAction* second);

private:
    RefPtr<FiniteTimeAction> parts_[2];
    float split_ = 0;
    int last_ = -1;
};

// Two parts at the same time (the shorter padded with a wait); longer lists
// nest like Sequence.
class Spawn : public IntervalAction {
public:
    static RefPtr<Spawn> createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static RefPtr<Spawn> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    template <class... A>
    static RefPtr<Spawn> create(const A&... actions) {
        return create(std::vector<RefPtr<FiniteTimeAction>>{RefPtr<FiniteTimeAction>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

protected:
    Spawn(FiniteTimeAction* first, FiniteTimeAction* second);
    // As Sequence::replaceParts, the shorter part padded with a wait.
    void replaceParts(FiniteTimeAction* first, FiniteTimeAction* second);

private:
    RefPtr<FiniteTimeAction> parts_[2];
};

// The inner action `times` times; each round restarts it from the node's
// state at that moment.
class Repeat : public IntervalAction {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// The inner action over and over until stopped; never done.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(IntervalAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RefPtr<Action> clone() const override;
    IntervalAction* getInnerAction() const { return inner_; }

private:
    explicit RepeatForever(IntervalAction* action) : inner_(action) {}
    RefPtr<IntervalAction> inner_;
};

// Runs the action on another node while this one runs on its own target.
class TargetedAction : public IntervalAction {
public:
    static RefPtr<TargetedAction> create(Node* target, FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    Node* getForcedTarget() const;

private:
    TargetedAction(Node* target, FiniteTimeAction* action);
    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace platform
