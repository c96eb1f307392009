/*
 * Declares actions whose whole effect sits in an execute() override rather than being spread over
 * steps. Objects come from a static create() as a RefPtr, and execute() is private, so code
 * holding one of these types leaves the call to the InstantAction base. What an action needs is
 * fixed at creation and kept in a field. CallFunc, CallFuncN, Show, Hide and ToggleVisibility
 * declare their own reverse(); Place and RemoveSelf leave that to the base.
 */
#pragma once

#include <functional>

#include "platform/actions/FiniteTimeAction.h"
#include "platform/base/Geometry.h"

namespace platform {

class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    explicit CallFunc(std::function<void()> f) : function_(std::move(f)) {}
    void execute() override;
    // Lives as long as the action, and so does whatever the callable captured by value; objects
    // captured by reference must outlive the action.
    std::function<void()> function_;
};

// Calls with the node the action runs on.
class CallFuncN : public InstantAction {
public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> function);
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    explicit CallFuncN(std::function<void(Node*)> f) : function_(std::move(f)) {}
    void execute() override;
    std::function<void(Node*)> function_;
};

class Show : public InstantAction {
public:
    static RefPtr<Show> create();
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static RefPtr<Hide> create();
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    void execute() override;
};

class ToggleVisibility : public InstantAction {
public:
    static RefPtr<ToggleVisibility> create();
    RefPtr<Action> clone() const override;
    RefPtr<FiniteTimeAction> reverse() const override;

private:
    void execute() override;
};

class Place : public InstantAction {
public:
    static RefPtr<Place> create(Vec2 position);
    // No reverse() beside it: the object stores the destination but not where the node stood
    // before.
    RefPtr<Action> clone() const override;

private:
    explicit Place(Vec2 p) : position_(p) {}
    void execute() override;
    Vec2 position_;
};

// Removes the node from its parent (with cleanup unless told otherwise),
// which also stops this action.
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    RefPtr<Action> clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    bool cleanup_;
};

}  // namespace platform
