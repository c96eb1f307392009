/*
 * Keeps a first-in, first-out queue of owned events beside a list of listeners it does not own.
 * Changes to the list only mark it dirty, and the next dispatchEvent sorts it before delivering.
 * dispatchEvents feeds queued events through dispatchEvent one by one, so events pushed by a
 * listener are handled in the same run, if the filter accepts them.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine_rokka::core {

void EventDispatcher::addListener(detail::StateListenerBase* listener, std::int32_t priority) {
    if (isDispatching() || listener == nullptr) {
        return;
    }
    // Duplicates are not checked: a listener added twice receives each matching event twice and
    // needs two removals.
    entries_.push_back({priority, listener});
    dirty_ = true;
}

void EventDispatcher::removeListener(const detail::StateListenerBase* listener) {
    if (isDispatching()) {
        return;
    }
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [listener](const Entry& e) { return e.listener == listener; });
    if (it != entries_.end()) {
        entries_.erase(it);
        dirty_ = true;
    }
}

bool EventDispatcher::isRegistered(const detail::StateListenerBase* listener) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [listener](const Entry& e) { return e.listener == listener; });
}

void EventDispatcher::pushEvent(EventPointer event) {
    if (event) {
        events_.push_back(std::move(event));
    }
}

void EventDispatcher::pushEvents(StateEventList events) {
    for (auto& event : events) {
        pushEvent(std::move(event));
    }
}

const EventDispatcher::EventPointer& EventDispatcher::getNextEvent() const {
    // The result is a reference, so an empty queue needs a null pointer that outlives the call. A
    // reference to a queued event is good only until that event leaves the queue.
    static const EventPointer none;
    return events_.empty() ? none : events_.front();
}

void EventDispatcher::enumerateEvents(const Visitor& visitor) {
    while (!events_.empty()) {
        // Taken out first: the visitor may push or clear events itself.
        EventPointer front = std::move(events_.front());
        events_.pop_front();
        if (!visitor(front)) {
            // Back to the front, ahead of whatever the visitor pushed meanwhile, so the order
            // holds; it returns even if the visitor cleared the queue.
            events_.push_front(std::move(front));
            return;
        }
    }
}

void EventDispatcher::dispatchEvents(const Filter& filter) {
    while (!events_.empty()) {
        if (filter && !filter(*events_.front())) {
            return;
        }
        // Taken out before dispatch, so a listener that clears the queue
        // cannot destroy the event it is handling.
        const EventPointer event = std::move(events_.front());
        events_.pop_front();
        dispatchEvent(*event);
    }
}

void EventDispatcher::dispatchEvent(const detail::StateEventBase& event) {
    if (dirty_) {
        // Stability keeps registration order among equals: A(0), B(10), C(0) becomes B, A, C. A
        // nested dispatch never sorts under the outer loop, since the list cannot turn dirty while
        // the depth is above 0.
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
        dirty_ = false;
    }
    ++dispatchDepth_;
    // Lowers the depth even when a listener throws; otherwise isDispatching() would stay true and
    // later additions and removals would be ignored.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{dispatchDepth_};
    // Entries cannot change during the loop: additions and removals wait.
    for (const Entry& entry : entries_) {
        if (event.canDispatch(*entry.listener)) {
            event.dispatch(*entry.listener);
        }
    }
}

void EventDispatcher::clearEvents(const Filter& filter) {
    if (!filter) {
        events_.clear();
        return;
    }
    // Stops at the first rejected event, so later ones the filter would accept stay queued.
    while (!events_.empty() && filter(*events_.front())) {
        events_.pop_front();
    }
}

}  // namespace engine_rokka::core
