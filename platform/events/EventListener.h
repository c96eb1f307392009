#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/events/Event.h"

namespace platform {

class Node;

// Base of the three listener kinds. A listener is registered once, either
// with a node (scene-graph priority: the node drawn later is asked first;
// the listener sleeps while the node is paused or not running) or with a
// fixed priority (lower first; negative ones before, positive ones after all
// scene-graph listeners).
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRegistered() const { return registered_; }
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // Whether its node keeps it from hearing events right now.
    bool isPaused() const;

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t order_ = 0;
};

// Touches one at a time: a touch goes on to moved/ended/cancelled only for
// listeners whose onTouchBegan returned true (claimed it). A swallowing
// listener that claims a touch hides it from the listeners after it.
class TouchListener : public EventListener {
public:
    static RefPtr<TouchListener> create() { return RefPtr<TouchListener>(new TouchListener()); }

    std::function<bool(Touch&, Event&)> onTouchBegan;
    std::function<void(Touch&, Event&)> onTouchMoved;
    std::function<void(Touch&, Event&)> onTouchEnded;
    std::function<void(Touch&, Event&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    TouchListener() : EventListener(Kind::TouchOneByOne) {}
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class KeyboardListener : public EventListener {
public:
    static RefPtr<KeyboardListener> create() {
        return RefPtr<KeyboardListener>(new KeyboardListener());
    }

    std::function<void(KeyCode, Event&)> onKeyPressed;
    std::function<void(KeyCode, Event&)> onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

class CustomEventListener : public EventListener {
public:
    static RefPtr<CustomEventListener> create(std::string eventName,
                                              std::function<void(EventCustom&)> callback) {
        return RefPtr<CustomEventListener>(
            new CustomEventListener(std::move(eventName), std::move(callback)));
    }
    const std::string& getEventName() const { return eventName_; }

private:
    friend class EventDispatcher;
    CustomEventListener(std::string name, std::function<void(EventCustom&)> callback)
        : EventListener(Kind::Custom),
          eventName_(std::move(name)),
          callback_(std::move(callback)) {}
    std::string eventName_;
    std::function<void(EventCustom&)> callback_;
};

}  // namespace platform
