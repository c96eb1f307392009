#pragma once

#include <string>

#include "platform/events/KeyCode.h"
#include "platform/events/Touch.h"

namespace platform {

class Node;

// What a listener receives besides its arguments. A listener that calls
// stopPropagation() is the last one to see the event.
class Event {
public:
    enum class Kind { Touch, Keyboard, Custom };

    explicit Event(Kind kind) : kind_(kind) {}
    Kind getKind() const { return kind_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    Kind kind_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    explicit EventTouch(TouchPhase phase) : Event(Kind::Touch), phase_(phase) {}
    TouchPhase getPhase() const { return phase_; }

private:
    TouchPhase phase_;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Kind::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

// A named event; the user data belongs to whoever dispatches it and lives
// as long as the dispatch call.
class EventCustom : public Event {
public:
    EventCustom(std::string name, void* userData)
        : Event(Kind::Custom), name_(std::move(name)), userData_(userData) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return userData_; }

private:
    std::string name_;
    void* userData_;
};

}  // namespace platform
