#include "ZUDialog.h"

#include <algorithm>

#include "ZUDialogManager.h"
#include "platform/scene/Director.h"

namespace zu::dialog {

namespace {

// Fills what it is attached to (the scene, or the dialog container below) and
// follows it when the window is resized, telling the dialog in turn.
class Container : public platform::Node {
public:
    void onParentSizeChanged(platform::Size size) override {
        if (size.width > 0 && size.height > 0 && size != getContentSize()) {
            setContentSize(size);
        }
    }
};

}  // namespace

platform::RefPtr<Dialog> Dialog::create() {
    return platform::createInitialized<Dialog>();
}

bool Dialog::init() {
    if (!Widget::init()) {
        return false;
    }
    // A protected child, so layout children never see it.
    actionNode_ = platform::Node::create();
    actionNode_->setVisible(false);
    addProtectedChild(actionNode_);
    addClickEventListener([this](Ref*) { onClickedOutside(); });
    return true;
}

void Dialog::show(unsigned level) {
    // This local reference keeps a newly made container alive through the push and the fit.
    platform::RefPtr<platform::Node> container = getParent();
    if (!container) {
        container = platform::createInitialized<Container>();
        container->setContentSize(platform::Director::getInstance()->getVisibleSize());
        container->addChild(this);
    }
    requestedLevel_ = level;
    DialogManager::getInstance()->pushDialog(this, level);
    fitToWindow();
}

void Dialog::hide() {
    DialogManager::getInstance()->popDialog(this);
}

void Dialog::fitToWindow() {
    if (!fitting_) {
        return;
    }
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    const platform::Size content = getContentSize();
    if (content.width <= 0 || content.height <= 0) {
        return;
    }
    const float sx = window.width / content.width;
    const float sy = window.height / content.height;
    if (sx < fitRatio_ && sy < fitRatio_) {
        return;
    }
    setScale(fitRatio_ * std::min(sx, sy));
}

platform::Node* Dialog::getContainer() {
    return getParent();
}
const platform::Node* Dialog::getContainer() const {
    return getParent();
}

void Dialog::setActive(bool active) {
    active_ = active;
}

void Dialog::onClickedOutside() {
    if (active_) {
        hide();
    }
}

void Dialog::addCallback(CallbackList& list, Callback callback, int priority) {
    // Kept sorted: after every entry of the same priority, so ties keep their order.
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const auto& entry) { return p < entry.second; });
    // With priorities 0, 0, 5 in the list, a new 0 goes in at index 2, ahead of the 5.
    list.insert(at, {std::move(callback), priority});
}

void Dialog::invokeCallbacks(const CallbackList& list) {
    platform::RefPtr<Dialog> keep(this);
    const CallbackList callbacks = list;  // a callback may add another
    for (const auto& [callback, priority] : callbacks) {
        if (callback) {
            callback(this);
        }
    }
}

void Dialog::onDialogWillShow() {
    invokeCallbacks(willShow_);
}
void Dialog::onDialogDidShow() {
    invokeCallbacks(didShow_);
}
void Dialog::onDialogWillHide() {
    invokeCallbacks(willHide_);
}
void Dialog::onDialogDidHide() {
    invokeCallbacks(didHide_);
}

Dialog* Dialog::addDialogWillShowCallback(Callback callback, int priority) {
    addCallback(willShow_, std::move(callback), priority);
    return this;
}
Dialog* Dialog::addDialogDidShowCallback(Callback callback, int priority) {
    addCallback(didShow_, std::move(callback), priority);
    return this;
}
Dialog* Dialog::addDialogWillHideCallback(Callback callback, int priority) {
    addCallback(willHide_, std::move(callback), priority);
    return this;
}
Dialog* Dialog::addDialogDidHideCallback(Callback callback, int priority) {
    addCallback(didHide_, std::move(callback), priority);
    return this;
}

Dialog* Dialog::addShowingTransition(platform::FiniteTimeAction* action) {
    if (action != nullptr) {
        showingTransitions_.emplace_back(action);
    }
    return this;
}

Dialog* Dialog::addHidingTransition(platform::FiniteTimeAction* action) {
    if (action != nullptr) {
        hidingTransitions_.emplace_back(action);
    }
    return this;
}

bool Dialog::hitTest(platform::Vec2 worldPoint) const {
    // Inverting the widget's own test is what makes the click listener set in init() fire for
    // touches outside the dialog.
    return !Widget::hitTest(worldPoint);
}

void Dialog::onEnter() {
    Widget::onEnter();
}
void Dialog::onExit() {
    Widget::onExit();
}

}  // namespace zu::dialog
