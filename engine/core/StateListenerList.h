#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/StateEvent.h"

namespace engine_rokka::core {

// The listeners of one client (a seat, the scene, the controller): it owns
// them and keeps them registered with a dispatcher (the controller manager's
// unless given another) until `clear` or its destruction. Register and clear
// outside of a dispatch: the dispatcher ignores changes made during one.
class StateListenerList {
public:
    StateListenerList();
    explicit StateListenerList(EventDispatcher& dispatcher);
    ~StateListenerList();
    StateListenerList(const StateListenerList&) = delete;
    StateListenerList& operator=(const StateListenerList&) = delete;

    // Registers the listener under the priority, keeps it and returns it.
    detail::StateListenerBase* addListener(std::unique_ptr<detail::StateListenerBase> listener,
                                           std::int32_t priority);
    template <class Listener>
    Listener* addListener(std::unique_ptr<Listener> listener, std::int32_t priority) {
        Listener* raw = listener.get();
        addListener(std::unique_ptr<detail::StateListenerBase>(std::move(listener)), priority);
        return raw;
    }
    // Builds a listener of one kind from a plain callback and adds it:
    // `list.addListener<rokka::PlayListener>([](unsigned, RokkaCard, ...) {}, 0)`.
    template <class Listener, class Callback>
    Listener* addListener(Callback&& callback, std::int32_t priority) {
        return addListener(make_state_listener<Listener>(std::forward<Callback>(callback)),
                           priority);
    }

    // Unregisters every listener, then destroys them.
    void clear();
    std::size_t size() const { return listeners_.size(); }
    bool empty() const { return listeners_.empty(); }

private:
    EventDispatcher& dispatcher_;
    std::vector<std::unique_ptr<detail::StateListenerBase>> listeners_;
};

}  // namespace engine_rokka::core
