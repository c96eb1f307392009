#include "engine/core/Scheduler.h"

#include <utility>

namespace engine_rokka::core {

void Scheduler::schedule(const std::string& name, Callback callback, std::int64_t delayMs,
                         std::uint32_t count) {
    auto& target = processing_ ? pending_ : tasks_;
    if (!processing_ && tasks_.count(name) != 0) {
        return;
    }
    target.try_emplace(name, Task{delayMs, count, std::move(callback)});
}

void Scheduler::unschedule(const std::string& name) {
    if (processing_) {
        // Cancels an addition made earlier in this pass, and the task itself.
        pending_.erase(name);
        removed_.push_back(name);
        return;
    }
    if (tasks_.erase(name) == 0) {
        pending_.erase(name);
    }
}

void Scheduler::flush() {
    for (const std::string& name : removed_) {
        tasks_.erase(name);
    }
    removed_.clear();
    for (const std::string& name : finished_) {
        tasks_.erase(name);
    }
    finished_.clear();
    for (auto& [name, task] : pending_) {
        tasks_.try_emplace(name, std::move(task));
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
    for (auto& [name, task] : tasks_) {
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
            finished_.push_back(name);
        }
    }
}

}  // namespace engine_rokka::core
