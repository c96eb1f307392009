#include "engine/core/Scheduler.h"

#include <utility>

namespace engine_rokka::core {

void Scheduler::schedule(const std::string& name, Callback callback, std::int64_t delayMs,
                         std::uint32_t count, Owner owner) {
    Key key{owner, name};
    auto& target = processing_ ? pending_ : tasks_;
    if (!processing_ && tasks_.count(key) != 0) {
        return;
    }
    target.try_emplace(std::move(key), Task{delayMs, count, std::move(callback)});
}

void Scheduler::unschedule(const std::string& name, Owner owner) {
    Key key{owner, name};
    if (processing_) {
        // Cancels an addition made earlier in this pass, and the task itself.
        pending_.erase(key);
        removed_.push_back(std::move(key));
        return;
    }
    if (tasks_.erase(key) == 0) {
        pending_.erase(key);
    }
}

void Scheduler::flush() {
    for (const Key& key : removed_) {
        tasks_.erase(key);
    }
    removed_.clear();
    for (const Key& key : finished_) {
        tasks_.erase(key);
    }
    finished_.clear();
    for (auto& [key, task] : pending_) {
        tasks_.try_emplace(key, std::move(task));
    }
    pending_.clear();
}

void Scheduler::process(std::int64_t elapsedMs) {
    flush();
    processing_ = true;
    struct ProcessingGuard {
        bool& flag;
        ~ProcessingGuard() { flag = false; }
    } guard{processing_};
    for (auto& [key, task] : tasks_) {
        if (elapsedMs < task.delayMs) {
            task.delayMs -= elapsedMs;
            continue;
        }
        task.delayMs = 0;
        // A task scheduled with count 0 runs once, like count 1.
        if (task.count != kRepeatForever && task.count > 0) {
            --task.count;
        }
        task.callback(elapsedMs);
        if (task.count == 0) {
            finished_.push_back(key);
        }
    }
}

}  // namespace engine_rokka::core
