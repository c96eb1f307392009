#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

// Runs time-driven callbacks once per frame on the main thread. Callbacks
// belong to a target (any address: usually a node) and are paused and
// removed per target. Adding or removing callbacks from inside a callback is
// safe: a removed callback never runs again, one added runs from the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    using Task = std::function<void()>;

    // Repeat count meaning "until unscheduled".
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Keyed callback: first after `delay` seconds, then every `interval`
    // seconds (0: every frame), `repeat + 1` times in all. dt is the time since
    // the previous call (or since scheduling). Scheduling a key that the target
    // already has only changes its interval.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, called every frame before the keyed
    // callbacks, lower priority first, then in order of scheduling.
    void scheduleUpdate(Callback update, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Queues a task from any thread; it runs on the main thread at the start
    // of the next update, in posting order.
    void runOnMainThread(Task task);

    // Scales every dt (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // One frame: queued tasks, then updates, then keyed callbacks.
    void update(float dt);

private:
    struct Timer;
    struct Update;

    Timer* findTimer(const std::string& key, const void* target) const;
    void sweep();

    std::vector<std::unique_ptr<Update>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> addedUpdates_;
    std::vector<std::unique_ptr<Timer>> addedTimers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    float timeScale_ = 1.0f;

    std::mutex tasksMutex_;
    std::vector<Task> tasks_;
};

}  // namespace platform
