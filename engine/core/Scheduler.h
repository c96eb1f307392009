#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine_rokka::core {

// Named tasks driven by the table's frame pump: each waits for its delay and
// then runs on every `process` until its run count is used up. Tasks added or
// removed while tasks run are held back and applied at the next `flush`
// (which every `process` starts with), in the order they were asked for: a
// task removed and then added again in one pass is replaced, one added and
// then removed is gone, and a task whose count ran out in a pass does not
// take a newly added one of the same name with it. Main thread only.
class Scheduler {
public:
    // Receives the frame's elapsed milliseconds.
    using Callback = std::function<void(std::int64_t)>;
    static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFFu;

    // Keeps an existing task of that name and drops the new one.
    void schedule(const std::string& name, Callback callback, std::int64_t delayMs,
                  std::uint32_t count);
    void scheduleOnce(const std::string& name, Callback callback, std::int64_t delayMs) {
        schedule(name, std::move(callback), delayMs, 1);
    }
    void unschedule(const std::string& name);
    // Counts tasks in the main map only (not those pending a flush).
    bool isScheduled(const std::string& name) const { return tasks_.count(name) != 0; }

    void process(std::int64_t elapsedMs);
    // Removals recorded while processing apply, then pending tasks join (an
    // existing name keeps its task).
    void flush();

private:
    struct Task {
        std::int64_t delayMs;
        std::uint32_t count;
        Callback callback;
    };

    bool processing_ = false;
    std::unordered_map<std::string, Task> tasks_;
    std::unordered_map<std::string, Task> pending_;
    // Names unscheduled while processing, and tasks whose count ran out.
    std::vector<std::string> removed_;
    std::vector<std::string> finished_;
};

}  // namespace engine_rokka::core
