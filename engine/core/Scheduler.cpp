#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine_rokka::core {

void Scheduler::schedule(const std::string& name, Callback callback, std::int64_t delayMs,
                         std::uint32_t count, Owner owner) {
    Key key{owner, name};
    if (processing_) {
        pending_.try_emplace(std::move(key), Task{delayMs, count, std::move(callback)});
        return;
    }
    // A task the last pass removed, or that ran out in it, is gone already:
    // the new one takes its place instead of being dropped beside it.
    if (forget(removed_, key) || forget(finished_, key)) {
        tasks_.erase(key);
    }
    // One asked for in the last pass, waiting for the flush, came first.
    if (tasks_.count(key) != 0 || pending_.count(key) != 0) {
        return;
    }
    tasks_.emplace(std::move(key), Task{delayMs, count, std::move(callback)});
}

void Scheduler::unschedule(const std::string& name, Owner owner) {
    Key key{owner, name};
    // Cancels an addition made earlier (in this pass or the last one), and
    // the task itself.
    pending_.erase(key);
    if (processing_) {
        removed_.push_back(std::move(key));
        return;
    }
    tasks_.erase(key);
}

bool Scheduler::forget(std::vector<Key>& keys, const Key& key) {
    const auto end = std::remove(keys.begin(), keys.end(), key);
    const bool found = end != keys.end();
    keys.erase(end, keys.end());
    return found;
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
