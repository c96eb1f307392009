#pragma once

#include <cstddef>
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
// take a newly added one of the same name with it. Asks made between two
// passes come after those of the pass before them. Main thread only.
//
// A task is known by its owner and its name. Two owners alive at once (the
// controllers of two tables across a scene change) each keep their own
// "waiting" and "generic_ai_pack", and neither can drop or shadow the
// other's. The owner is an address that is compared, never followed; tasks
// of no owner share the null one.
class Scheduler {
public:
    // Receives the frame's elapsed milliseconds.
    using Callback = std::function<void(std::int64_t)>;
    using Owner = const void*;
    static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFFu;

    // Keeps an existing task of that owner and name and drops the new one.
    void schedule(const std::string& name, Callback callback, std::int64_t delayMs,
                  std::uint32_t count, Owner owner = nullptr);
    void scheduleOnce(const std::string& name, Callback callback, std::int64_t delayMs,
                      Owner owner = nullptr) {
        schedule(name, std::move(callback), delayMs, 1, owner);
    }
    void unschedule(const std::string& name, Owner owner = nullptr);
    // Counts tasks in the main map only (not those pending a flush).
    bool isScheduled(const std::string& name, Owner owner = nullptr) const {
        return tasks_.count(Key{owner, name}) != 0;
    }

    void process(std::int64_t elapsedMs);
    // Removals recorded while processing apply, then pending tasks join (an
    // existing name keeps its task).
    void flush();

private:
    struct Key {
        Owner owner;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.name) ^
                   (std::hash<Owner>()(key.owner) * 0x9E3779B97F4A7C15ull);
        }
    };
    struct Task {
        std::int64_t delayMs;
        std::uint32_t count;
        Callback callback;
    };
    using Tasks = std::unordered_map<Key, Task, KeyHash>;

    // Drops every entry of the key from the list; whether there was one.
    static bool forget(std::vector<Key>& keys, const Key& key);

    bool processing_ = false;
    Tasks tasks_;
    Tasks pending_;
    // Tasks unscheduled while processing, and tasks whose count ran out.
    std::vector<Key> removed_;
    std::vector<Key> finished_;
};

}  // namespace engine_rokka::core
