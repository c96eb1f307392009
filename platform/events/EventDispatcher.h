#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "platform/events/Touch.h"

namespace platform {

class Node;

// Delivers touches, keys and named custom events to listeners (see
// EventListener for the order). Adding and removing listeners from inside a
// handler is safe: a removed listener is not called again, an added one
// hears from the next event on. Main thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 stands for the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1.
    RefPtr<CustomEventListener> addCustomEventListener(const std::string& name,
                                                       std::function<void(EventCustom&)> callback);
    void removeEventListener(EventListener* listener);
    // Every listener registered with the node (and its subtree when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    void dispatchTouch(TouchPhase phase, Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // While disabled, touches and keys are dropped (custom events still go).
    // Disabling cancels the touches listeners have claimed.
    void setInputEnabled(bool enabled);
    bool isInputEnabled() const { return inputEnabled_; }
    // Touches and keys offered so far, heard or dropped: the player is there.
    std::uint64_t getInputCount() const { return inputCount_; }

    // Roots whose trees give the scene-graph order (the Director's scenes).
    void setSceneRootsProvider(std::function<std::vector<Node*>()> provider) {
        rootsProvider_ = std::move(provider);
    }

private:
    void add(EventListener* listener);
    std::vector<RefPtr<EventListener>> listenersInOrder(EventListener::Kind kind) const;
    void cancelClaimedTouches();

    std::vector<RefPtr<EventListener>> listeners_;
    std::function<std::vector<Node*>()> rootsProvider_;
    std::vector<Touch> activeTouches_;
    std::uint64_t nextOrder_ = 0;
    bool inputEnabled_ = true;
    std::uint64_t inputCount_ = 0;
};

}  // namespace platform
