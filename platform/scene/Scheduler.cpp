/*
 * Keeps keyed timers and per-frame updates in two lists and calls what is due when update() runs
 * for a frame. While the lists are walked updating_ is set: removal then only marks an entry, and
 * new entries wait in separate lists. After the walk, marked entries are erased and waiting ones
 * merged, so no entry is destroyed under a running callback. Pausing is a separate set of targets,
 * checked before a callback is called. Only the task queue has a lock; the rest expects a single
 * thread.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/base/FrameProbe.h"

namespace platform {

namespace {

const FrameProbe::Phase kMainThreadTasksPhase = FrameProbe::phase("main_thread_tasks");

}  // namespace

struct Scheduler::Timer {
    Callback callback;
    const void* target;
    std::string key;
    float interval;
    unsigned repeat;  // calls left after the next one
    float delay;      // still to wait before the first call
    float elapsed = 0;
    bool removed = false;
};

struct Scheduler::Update {
    Callback callback;
    const void* target;
    int priority;
    bool removed = false;
};

Scheduler::Scheduler() = default;
// Defined here, where Timer and Update are complete, because the header's unique_ptr members need
// the full types to destroy them.
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    // Skipping removed entries lets a callback unschedule a key and schedule it again in the same
    // frame: the marked timer stays listed until the sweep, yet no longer counts as a duplicate.
    for (const auto* list : {&timers_, &addedTimers_}) {
        for (const auto& t : *list) {
            if (!t->removed && t->target == target && t->key == key) {
                return t.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    // This pauses the whole target, other callbacks included. A call that finds the key already
    // scheduled returns earlier, so there `paused` has no effect.
    if (paused) {
        pauseTarget(target);
    }
    auto timer = std::make_unique<Timer>(Timer{
        std::move(callback), target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay)});
    (updating_ ? addedTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) {
        t->removed = true;
    }
    if (!updating_) {
        sweep();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(Callback update, const void* target, int priority, bool paused) {
    for (const auto* list : {&updates_, &addedUpdates_}) {
        for (const auto& u : *list) {
            if (!u->removed && u->target == target) {
                return;
            }
        }
    }
    if (paused) {
        pauseTarget(target);
    }
    auto entry = std::make_unique<Update>(Update{std::move(update), target, priority});
    if (updating_) {
        addedUpdates_.push_back(std::move(entry));
        return;
    }
    // upper_bound goes past equal priorities, which keeps scheduling order among them: with
    // priorities 0, 0, 5, a new 0 lands at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const auto& u) { return p < u->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &addedUpdates_}) {
        for (auto& u : *list) {
            if (u->target == target) {
                u->removed = true;
            }
        }
    }
    if (!updating_) {
        sweep();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto* list : {&timers_, &addedTimers_}) {
        for (auto& t : *list) {
            if (t->target == target) {
                t->removed = true;
            }
        }
    }
    unscheduleUpdate(target);
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &addedTimers_}) {
        for (auto& t : *list) {
            t->removed = true;
        }
    }
    for (auto* list : {&updates_, &addedUpdates_}) {
        for (auto& u : *list) {
            u->removed = true;
        }
    }
    pausedTargets_.clear();
    if (!updating_) {
        sweep();
    }
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) > 0;
}

void Scheduler::runOnMainThread(Task task) {
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Scheduler::sweep() {
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
}

void Scheduler::update(float dt) {
    // Tasks are taken out under the lock and run without it, so a task may post another without
    // deadlock; that one waits for the next update. Callbacks that a task schedules go straight
    // into the live lists, as updating_ is still false.
    std::vector<Task> tasks;
    {
        std::lock_guard lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    if (!tasks.empty()) {
        FrameProbe::Scope timed(kMainThreadTasksPhase);
        for (Task& task : tasks) {
            task();
        }
    }

    dt *= timeScale_;
    updating_ = true;
    // Index loops: callbacks may append to the lists being walked.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update& u = *updates_[i];
        if (u.removed || isTargetPaused(u.target)) {
            continue;
        }
        Callback callback = u.callback;  // the entry may be removed while it runs
        callback(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.removed || isTargetPaused(t.target)) {
            continue;
        }
        t.elapsed += dt;
        const float due = t.delay > 0 ? t.delay : t.interval;
        if (t.elapsed < due) {
            continue;
        }
        // For an interval of 0.5 and 0.6 s elapsed, the callback gets 0.6 and 0.1 is carried over.
        // After a 2 s frame, 1.5 is left over and cut to 0.5, which makes one more call due in the
        // next frame.
        const float passed = t.elapsed;
        t.delay = 0;
        // Keep the overshoot so a steady interval does not drift, but never
        // owe more than one call.
        t.elapsed = t.interval > 0 ? std::min(t.elapsed - due, t.interval) : 0;
        // A count of 2 gives three calls: at 2, at 1, and at 0 with removal. Marking before the
        // call lets the last callback schedule its own key afresh.
        if (t.repeat == 0) {
            t.removed = true;
        } else if (t.repeat != kRepeatForever) {
            --t.repeat;
        }
        Callback callback = t.callback;
        callback(passed);
    }
    updating_ = false;
    sweep();
    // Entries added and removed within the same frame are dropped here, since sweep() looks just
    // at the live lists.
    for (auto& t : addedTimers_) {
        if (!t->removed) {
            timers_.push_back(std::move(t));
        }
    }
    addedTimers_.clear();
    for (auto& u : addedUpdates_) {
        if (u->removed) {
            continue;
        }
        const int priority = u->priority;
        auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                   [](int p, const auto& e) { return p < e->priority; });
        updates_.insert(at, std::move(u));
    }
    addedUpdates_.clear();
}

}  // namespace platform
