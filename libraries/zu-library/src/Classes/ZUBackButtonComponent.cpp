/*
 * Ties a back-key listener to the time the component is attached to a node. Adding registers the
 * listener with the dispatcher and removing takes it out; a non-null listener marks the component
 * as registered.
 */
#include "ZUBackButtonComponent.h"

#include "ZUAssert.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"

namespace zu {

namespace {
constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUBackButtonComponent";
}

platform::RefPtr<BackButtonComponent> BackButtonComponent::create(std::function<void()> callback) {
    return platform::RefPtr<BackButtonComponent>(new BackButtonComponent(std::move(callback)));
}

void BackButtonComponent::onAdd() {
    // A second add without a remove is logged and drops the old listener, so one key release
    // cannot run the callback twice.
    if (listener_) {
        ZU_LOG_ASSERTION(kSource);
        removeListener();
    }
    platform::Node* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    listener_ = platform::KeyboardListener::create();
    listener_->onKeyReleased = [this](platform::KeyCode key, platform::Event& event) {
        platform::Node* node = getOwner();
        // Other keys, and a node not running, leave the event to travel on to other listeners.
        if (key != platform::KeyCode::Back || node == nullptr || !node->isRunning()) {
            return;
        }
        // The key is consumed even when the callback is empty.
        event.stopPropagation();
        // The callback may detach this component; keep it alive until it returns.
        platform::RefPtr<BackButtonComponent> keep(this);
        if (callback_) {
            callback_();
        }
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_, owner);
}

void BackButtonComponent::onRemove() {
    if (!listener_) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    removeListener();
}

void BackButtonComponent::removeListener() {
    // At shutdown the Director (and its dispatcher) may be gone already.
    if (platform::Director::hasInstance()) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    }
    // Cleared even without a Director, so a later add starts fresh.
    listener_ = nullptr;
}

}  // namespace zu
