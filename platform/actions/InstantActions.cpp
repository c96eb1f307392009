/*
 * Actions that take effect in a single execute() call, which InstantAction::update() makes once
 * per start: running a callback, changing visibility, placing a node or removing it. Their
 * settings are fixed at creation, so clone() simply creates another action from them.
 */
#include "platform/actions/InstantActions.h"

#include "platform/scene/Node.h"

namespace platform {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}
void CallFunc::execute() {
    // Calling an empty std::function throws, so an action without a function does nothing.
    if (function_) {
        function_();
    }
}
RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}
// A callback has no known opposite, so playing backwards calls the same function again.
RefPtr<FiniteTimeAction> CallFunc::reverse() const {
    return create(function_);
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
    return RefPtr<CallFuncN>(new CallFuncN(std::move(function)));
}
void CallFuncN::execute() {
    if (function_) {
        function_(target_);
    }
}
RefPtr<Action> CallFuncN::clone() const {
    return create(function_);
}
RefPtr<FiniteTimeAction> CallFuncN::reverse() const {
    return create(function_);
}

RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}
void Show::execute() {
    if (target_ != nullptr) {
        target_->setVisible(true);
    }
}
RefPtr<Action> Show::clone() const {
    return create();
}
// The opposite is fixed and does not recall the earlier state: a node that was already visible
// before Show ends up hidden after the reverse.
RefPtr<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}
void Hide::execute() {
    if (target_ != nullptr) {
        target_->setVisible(false);
    }
}
RefPtr<Action> Hide::clone() const {
    return create();
}
RefPtr<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

RefPtr<ToggleVisibility> ToggleVisibility::create() {
    return RefPtr<ToggleVisibility>(new ToggleVisibility());
}
void ToggleVisibility::execute() {
    if (target_ != nullptr) {
        target_->setVisible(!target_->isVisible());
    }
}
RefPtr<Action> ToggleVisibility::clone() const {
    return create();
}
// Two toggles cancel out, so the action is its own reverse.
RefPtr<FiniteTimeAction> ToggleVisibility::reverse() const {
    return create();
}

RefPtr<Place> Place::create(Vec2 position) {
    return RefPtr<Place>(new Place(position));
}
void Place::execute() {
    if (target_ != nullptr) {
        target_->setPosition(position_);
    }
}
RefPtr<Action> Place::clone() const {
    return create(position_);
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return RefPtr<RemoveSelf>(new RemoveSelf(cleanup));
}
void RemoveSelf::execute() {
    if (target_ != nullptr) {
        // This comes last in execute(), and done_ is already set by then, so neither execute() nor
        // update() touches the node after its removal.
        target_->removeFromParentAndCleanup(cleanup_);
    }
}
RefPtr<Action> RemoveSelf::clone() const {
    return create(cleanup_);
}

}  // namespace platform
