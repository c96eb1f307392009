/*
 * Keeps the registered listeners in one list and delivers touches, keys and named events to them.
 * Each dispatch walks a sorted snapshot from listenersInOrder() that holds its own references, so
 * a callback may add or remove listeners meanwhile: canHear() is asked just before each call and
 * skips removed ones, and added ones wait for the next dispatch. Touches carry state between
 * dispatches: a listener whose onTouchBegan returns true claims the touch id, and only claimants
 * are offered its later phases.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace platform {

bool EventListener::isPaused() const {
    return node_ != nullptr && node_->isPaused();
}

bool TouchListener::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners can outlive the dispatcher through references held elsewhere, so each is marked
    // unregistered and loses its node and claims.
    removeAllEventListeners();
}

void EventDispatcher::add(EventListener* listener) {
    if (listener == nullptr) {
        return;
    }
    if (listener->registered_) {
        log::error("EventDispatcher: a listener can be registered only once");
        return;
    }
    listener->registered_ = true;
    // Rises with every registration and settles ties in listenersInOrder().
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->registered_) {
        add(listener);  // logs the double registration
        return;
    }
    // Set only after the checks above, so a refused second registration does not move the listener
    // to another node.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        log::error("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        // Priority 1 places the listener after the scene-graph ones.
        priority = 1;
    }
    if (listener != nullptr && !listener->registered_) {
        listener->node_ = nullptr;
        listener->fixedPriority_ = priority;
    }
    add(listener);
}

RefPtr<CustomEventListener> EventDispatcher::addCustomEventListener(
    const std::string& name, std::function<void(EventCustom&)> callback) {
    auto listener = CustomEventListener::create(name, std::move(callback));
    // The list takes its own reference, so the listener stays registered even if the caller drops
    // the returned pointer.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->registered_) {
        return;
    }
    // The list may hold the last reference; without this one the listener could be destroyed while
    // erase_if is still rearranging the list.
    RefPtr<EventListener> keep(listener);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // The listener may be registered again, and an old claim would then hand it touches it never
    // accepted.
    if (listener->kind_ == EventListener::Kind::TouchOneByOne) {
        static_cast<TouchListener*>(listener)->claimed_.clear();
    }
    std::erase_if(listeners_, [listener](const auto& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) {
        return;
    }
    // Collected first, since removeEventListener() erases from listeners_ and would invalidate the
    // loop over it.
    std::vector<RefPtr<EventListener>> doomed;
    for (const auto& l : listeners_) {
        if (l->node_ == node) {
            doomed.push_back(l);
        }
    }
    for (const auto& l : doomed) {
        removeEventListener(l);
    }
    if (recursive) {
        node->forEachChildInDrawOrder(
            [this](Node* child) { removeEventListenersForTarget(child, true); });
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<RefPtr<EventListener>> doomed;
    for (const auto& l : listeners_) {
        if (l->kind_ == EventListener::Kind::Custom &&
            static_cast<CustomEventListener*>(l.get())->eventName_ == name) {
            doomed.push_back(l);
        }
    }
    for (const auto& l : doomed) {
        removeEventListener(l);
    }
}

void EventDispatcher::removeAllEventListeners() {
    // A copy, because each removal changes listeners_.
    auto doomed = listeners_;
    for (const auto& l : doomed) {
        removeEventListener(l);
    }
}

namespace {

// Position of every node in drawing order, so later-drawn nodes rank higher.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    std::vector<Node*> before;
    std::vector<Node*> after;
    // Children with a negative z-order are numbered before their parent and the others after it.
    // With children at -1 and 0, the first gets 0, the parent 1 and the second child 2.
    node->forEachChildInDrawOrder(
        [&](Node* child) { (child->getLocalZOrder() < 0 ? before : after).push_back(child); });
    for (Node* child : before) {
        numberInDrawOrder(child, order);
    }
    // The size before the insertion is the number of nodes already drawn, hence this node's
    // position.
    order.emplace(node, order.size());
    for (Node* child : after) {
        numberInDrawOrder(child, order);
    }
}

}  // namespace

std::vector<RefPtr<EventListener>> EventDispatcher::listenersInOrder(
    EventListener::Kind kind) const {
    std::vector<RefPtr<EventListener>> result;
    bool anySceneGraph = false;
    for (const auto& l : listeners_) {
        if (l->kind_ != kind) {
            continue;
        }
        result.push_back(l);
        anySceneGraph = anySceneGraph || l->node_ != nullptr;
    }
    std::unordered_map<const Node*, std::size_t> drawOrder;
    // The trees are walked only if a listener of this kind belongs to a node, as the numbers serve
    // no other purpose.
    if (anySceneGraph && rootsProvider_) {
        for (Node* root : rootsProvider_()) {
            if (root != nullptr) {
                numberInDrawOrder(root, drawOrder);
            }
        }
    }
    // Negative fixed priorities come first, then scene-graph listeners, then positive priorities:
    // -5, a node's listener, 3.
    auto band = [](const EventListener& l) {
        if (l.node_ != nullptr) {
            return 1;
        }
        return l.fixedPriority_ < 0 ? 0 : 2;
    };
    auto rank = [&drawOrder](const EventListener& l) -> long long {
        const auto it = drawOrder.find(l.node_);
        // A node that was not reached from any root ranks below all drawn ones and is asked after
        // them.
        return it == drawOrder.end() ? -1 : static_cast<long long>(it->second);
    };
    std::stable_sort(result.begin(), result.end(), [&](const auto& x, const auto& y) {
        const int bx = band(*x), by = band(*y);
        if (bx != by) {
            return bx < by;
        }
        if (bx == 1) {
            const long long rx = rank(*x), ry = rank(*y);
            if (rx != ry) {
                return rx > ry;  // drawn later, asked first
            }
            return x->order_ > y->order_;  // same node: the newest first
        }
        if (x->fixedPriority_ != y->fixedPriority_) {
            return x->fixedPriority_ < y->fixedPriority_;
        }
        // With equal fixed priority the oldest goes first, the reverse of the rule for listeners
        // on one node.
        return x->order_ < y->order_;
    });
    return result;
}

static bool canHear(const EventListener& l) {
    return l.isRegistered() && l.isEnabled() && !l.isPaused();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch& touch) {
    // Counted even when disabled input makes the call return below.
    ++inputCount_;
    if (!inputEnabled_) {
        return;
    }
    if (phase == TouchPhase::Began) {
        // A repeated Began replaces the earlier entry, so activeTouches_ holds an id at most once.
        // Later phases update a known id but never add one.
        std::erase_if(activeTouches_, [&](const Touch& t) { return t.id == touch.id; });
        activeTouches_.push_back(touch);
    } else {
        for (Touch& t : activeTouches_) {
            if (t.id == touch.id) {
                t = touch;
            }
        }
    }
    EventTouch event(phase);
    for (const auto& l : listenersInOrder(EventListener::Kind::TouchOneByOne)) {
        // The snapshot holds only listeners of the requested kind, which is what this cast relies
        // on.
        auto& listener = static_cast<TouchListener&>(*l);
        if (!canHear(listener)) {
            continue;
        }
        event.currentTarget_ = listener.node_;
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            // The callback may remove its own listener, so registration is tested again after it;
            // a removed listener must not get a claim.
            if (listener.onTouchBegan && listener.onTouchBegan(touch, event) &&
                listener.isRegistered()) {
                if (!listener.hasClaimed(touch.id)) {
                    listener.claimed_.push_back(touch.id);
                }
                swallowed = listener.swallow_;
            }
        } else if (listener.hasClaimed(touch.id)) {
            // The claim goes before the handler runs. If an onTouchEnded handler turns input off,
            // the cancel dispatched from there finds no claim and does not report the same touch
            // to this listener again.
            if (phase != TouchPhase::Moved) {
                std::erase(listener.claimed_, touch.id);
            }
            const auto& handler = phase == TouchPhase::Moved   ? listener.onTouchMoved
                                  : phase == TouchPhase::Ended ? listener.onTouchEnded
                                                               : listener.onTouchCancelled;
            if (handler) {
                handler(touch, event);
            }
            swallowed = listener.swallow_;
        }
        // A swallowing claimant ends the walk in every phase, not only in Began; stopPropagation()
        // ends it without any claim.
        if (swallowed || event.isStopped()) {
            break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        std::erase_if(activeTouches_, [&](const Touch& t) { return t.id == touch.id; });
        // Claims of listeners that a swallower hid from the end are dropped too.
        for (const auto& l : listeners_) {
            if (l->kind_ == EventListener::Kind::TouchOneByOne) {
                std::erase(static_cast<TouchListener&>(*l).claimed_, touch.id);
            }
        }
    }
}

// Keys have no claims: a press and its release are each offered down the whole order until a
// listener stops the event, so a listener may get one without the other.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    ++inputCount_;
    if (!inputEnabled_) {
        return;
    }
    EventKeyboard event(key, pressed);
    for (const auto& l : listenersInOrder(EventListener::Kind::Keyboard)) {
        auto& listener = static_cast<KeyboardListener&>(*l);
        if (!canHear(listener)) {
            continue;
        }
        event.currentTarget_ = listener.getSceneGraphNode();
        const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) {
            handler(key, event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name, userData);
    // The snapshot covers custom listeners of all names, and the loop picks out the matching ones.
    // Custom events are neither counted as input nor held back while input is disabled.
    for (const auto& l : listenersInOrder(EventListener::Kind::Custom)) {
        auto& listener = static_cast<CustomEventListener&>(*l);
        if (listener.eventName_ != name || !canHear(listener)) {
            continue;
        }
        event.currentTarget_ = listener.getSceneGraphNode();
        if (listener.callback_) {
            listener.callback_(event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::cancelClaimedTouches() {
    // Works on a copy because each Cancelled dispatch erases its touch from activeTouches_.
    auto touches = activeTouches_;
    for (Touch& touch : touches) {
        dispatchTouch(TouchPhase::Cancelled, touch);
    }
    activeTouches_.clear();
}

void EventDispatcher::setInputEnabled(bool enabled) {
    // The cancels must go out while inputEnabled_ is still true, as dispatchTouch() delivers
    // nothing once it is false. Disabling input that is already off cancels nothing.
    if (!enabled && inputEnabled_) {
        cancelClaimedTouches();
    }
    inputEnabled_ = enabled;
}

}  // namespace platform
