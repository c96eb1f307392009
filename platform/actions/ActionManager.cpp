/*
 * Keeps one element per target, holding that target's actions, and steps the unpaused ones from
 * update. Removal has two stages: an action is stopped and its place set to null at once, while
 * sweep later erases the null places and the elements left without actions. During update the
 * updating_ flag puts the sweep off to the end, so indexes into both lists stay valid while
 * actions add or remove others from inside step or stop.
 */
#include "platform/actions/ActionManager.h"

#include <algorithm>

#include "platform/actions/Action.h"
#include "platform/scene/Node.h"

namespace platform {

struct ActionManager::Element {
    RefPtr<Node> target;
    std::vector<RefPtr<Action>> actions;  // null: removed, swept later
    bool paused = false;
};

namespace {

// Stops every action of the list and leaves its place null for the sweep; the
// action is kept alive while it stops, which may remove others.
void stopEach(std::vector<RefPtr<Action>>& actions) {
    for (auto& a : actions) {
        if (a) {
            RefPtr<Action> keep = std::move(a);
            keep->stop();
        }
    }
}

}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : elements_) {
        if (e->target.get() == target) {
            return e.get();
        }
    }
    return nullptr;
}

// startWithTarget runs before this returns, even on a paused target; only the steps wait. A null
// action or target is ignored.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        elements_.push_back(std::make_unique<Element>());
        element = elements_.back().get();
        element->target = target;
        // The flag counts only for a new element. A target that still has one, even with all its
        // actions removed during the current update, keeps its present paused state.
        element->paused = paused;
    }
    element->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (const auto& e : elements_) {
        for (auto& a : e->actions) {
            if (a.get() == action) {
                // The place is emptied before stop runs, so a removal made from inside stop does
                // not find the action here again.
                RefPtr<Action> keep = std::move(a);
                keep->stop();
                if (!updating_) {
                    sweep();
                }
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        for (auto& a : e->actions) {
            if (a && a->getTag() == tag) {
                RefPtr<Action> keep = std::move(a);
                keep->stop();
                break;
            }
        }
    }
    if (!updating_) {
        sweep();
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* e = find(target)) {
        for (auto& a : e->actions) {
            if (a && a->getTag() == tag) {
                RefPtr<Action> keep = std::move(a);
                keep->stop();
            }
        }
    }
    if (!updating_) {
        sweep();
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* e = find(target)) {
        stopEach(e->actions);
    }
    if (!updating_) {
        sweep();
    }
}

void ActionManager::removeAllActions() {
    for (const auto& e : elements_) {
        stopEach(e->actions);
    }
    if (!updating_) {
        sweep();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Element* e = find(target)) {
        for (const auto& a : e->actions) {
            if (a && a->getTag() == tag) {
                return a;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (e == nullptr) {
        return 0;
    }
    // Places emptied during an update stay in the list until the sweep, so the plain size could
    // count too many.
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return a; }));
}

void ActionManager::pauseTarget(const Node* target) {
    // A target without an element has nothing to mark, so a pause made before its first action is
    // not remembered; addAction takes its own flag for that.
    if (Element* e = find(target)) {
        e->paused = true;
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) {
        e->paused = false;
    }
}

void ActionManager::sweep() {
    // Targets are released only after the list is consistent again: the last
    // release may destroy a node, whose destructor calls back in here.
    std::vector<RefPtr<Node>> released;
    for (auto& e : elements_) {
        std::erase_if(e->actions, [](const auto& a) { return !a; });
        if (e->actions.empty()) {
            // Moving the target out marks the element for the erase below and keeps the node alive
            // in the meantime.
            released.push_back(std::move(e->target));
        }
    }
    std::erase_if(elements_, [](const auto& e) { return !e->target; });
    released.clear();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // An element added by a step lands past this count and waits for the next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t i = 0; i < elementCount; ++i) {
        // The elements are held by pointer, so this one stays put when an addition makes elements_
        // reallocate.
        Element* e = elements_[i].get();
        if (e->paused || !e->target) {
            continue;
        }
        // Actions added to this target from here on wait for the next frame. They may also
        // reallocate the list, hence indexes instead of iterators.
        const std::size_t actionCount = e->actions.size();
        for (std::size_t j = 0; j < actionCount; ++j) {
            // Holds the action through its own step, which may empty its place.
            RefPtr<Action> action = e->actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // The step may have removed it (remove-self, stopAllActions).
            if (e->actions[j].get() == action.get() && action->isDone()) {
                e->actions[j] = nullptr;
                action->stop();
            }
            // A step may pause its own target; the actions after it then wait as well.
            if (e->paused) {
                break;
            }
        }
    }
    updating_ = false;
    sweep();
}

}  // namespace platform
