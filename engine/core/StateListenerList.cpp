/*
 * Ties each listener's registration with a dispatcher to the lifetime of the list that owns it:
 * adding registers the raw pointer and stores the owner, and destruction goes through the same
 * clear that callers use.
 */
#include "engine/core/StateListenerList.h"

#include "engine/core/ControllerManager.h"

namespace engine_rokka::core {

StateListenerList::StateListenerList()
    : StateListenerList(ControllerManager::getInstance().getEventDispatcher()) {}

StateListenerList::StateListenerList(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

StateListenerList::~StateListenerList() {
    clear();
}

detail::StateListenerBase* StateListenerList::addListener(
    std::unique_ptr<detail::StateListenerBase> listener, std::int32_t priority) {
    detail::StateListenerBase* raw = listener.get();
    if (raw == nullptr) {
        return nullptr;
    }
    dispatcher_.addListener(raw, priority);
    listeners_.push_back(std::move(listener));
    return raw;
}

void StateListenerList::clear() {
    // The dispatcher was given raw pointers, so they are withdrawn while the listeners still
    // exist.
    for (const auto& listener : listeners_) {
        dispatcher_.removeListener(listener.get());
    }
    listeners_.clear();
}

}  // namespace engine_rokka::core
