#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/StateEvent.h"

namespace engine_rokka::core {

// The registry of state listeners and the queue of state events. The rules
// fill event lists, the controller queues them here, and the table's frame
// pump dispatches them in order; each dispatched event reaches every listener
// of its kind, higher priority first, registration order among equals.
// Main thread only.
class EventDispatcher {
public:
    using EventPointer = std::unique_ptr<detail::StateEventBase>;
    // Decides per event whether to go on (true) or stop (false).
    using Filter = std::function<bool(const detail::StateEventBase&)>;
    using Visitor = std::function<bool(const EventPointer&)>;

    // Both are ignored while a dispatch is in progress: listeners change
    // only between dispatches.
    void addListener(detail::StateListenerBase* listener, std::int32_t priority);
    // Removes the first entry of the listener; later entries keep their order.
    void removeListener(const detail::StateListenerBase* listener);
    bool isRegistered(const detail::StateListenerBase* listener) const;

    // Empty pointers are ignored.
    void pushEvent(EventPointer event);
    void pushEvents(StateEventList events);
    // The front event, or an empty pointer when the queue is empty.
    const EventPointer& getNextEvent() const;
    std::size_t getEventCount() const { return events_.size(); }

    // Visits the front event while the visitor returns true, removing each
    // visited one; the event it returns false for stays at the front.
    void enumerateEvents(const Visitor& visitor);
    // Dispatches and removes front events while the filter accepts them (all
    // of them without a filter); a rejected event and the rest stay queued.
    void dispatchEvents(const Filter& filter = {});
    // Delivers one event at once, bypassing the queue.
    void dispatchEvent(const detail::StateEventBase& event);
    // Drops front events while the filter accepts them; all without a filter.
    void clearEvents(const Filter& filter = {});

    bool isDispatching() const { return dispatchDepth_ > 0; }

private:
    struct Entry {
        std::int32_t priority;
        detail::StateListenerBase* listener;
    };

    std::vector<Entry> entries_;
    bool dirty_ = false;
    // A depth, not a flag: a listener may dispatch an event itself (a refresh).
    int dispatchDepth_ = 0;
    std::deque<EventPointer> events_;
};

}  // namespace engine_rokka::core
