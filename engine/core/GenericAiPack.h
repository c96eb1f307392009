#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ControllerManager.h"
#include "engine/core/GenericAi.h"
#include "engine/core/Scheduler.h"

namespace engine_rokka::core {

// The computations under way. A polling task in the scheduler looks at them
// once per frame without blocking and hands each finished move, on the main
// thread, to its callback; cancelled ones are dropped unread. The task is the
// pack's own (named kTaskName, owned by the pack), so a second pack on the
// same scheduler polls beside it and outlives its stop.
template <class StateT>
class GenericAiPack {
public:
    using Ai = GenericAi<StateT>;
    using Action = typename Ai::Action;
    using Callback = std::function<void(const Action&)>;
    static constexpr const char* kTaskName = "generic_ai_pack";

    struct Computation {
        bool cancelled = false;
        std::int64_t minimumDelayMs = 0;
        Callback callback;
        std::unique_ptr<Ai> ai;
    };

    // Polls from the controller manager's scheduler, or from the given one.
    GenericAiPack() : GenericAiPack(ControllerManager::getInstance().getScheduler()) {}
    explicit GenericAiPack(Scheduler& scheduler) : scheduler_(scheduler) { schedule(); }
    ~GenericAiPack() { unschedule(); }
    GenericAiPack(const GenericAiPack&) = delete;
    GenericAiPack& operator=(const GenericAiPack&) = delete;

    void compute(std::unique_ptr<Ai> ai, Callback callback, std::int64_t minimumDelayMs) {
        computations_.push_back({false, minimumDelayMs, std::move(callback), std::move(ai)});
    }

    void schedule() {
        scheduler_.schedule(
            kTaskName, [this](std::int64_t) { updateComputation(); }, 0, Scheduler::kRepeatForever,
            this);
    }
    void unschedule() { scheduler_.unschedule(kTaskName, this); }
    bool isScheduled() const { return scheduler_.isScheduled(kTaskName, this); }

    // Marks every computation cancelled (dropped at the next poll) and asks
    // its search to stop.
    void cancelAll() {
        for (Computation& c : computations_) {
            c.cancelled = true;
            c.ai->cancel();
        }
    }

    // The poll: from the last entry to the first, drops cancelled entries and
    // delivers the finished ones whose minimum delay has passed.
    void updateComputation() {
        for (std::size_t i = computations_.size(); i-- > 0;) {
            if (i >= computations_.size()) {
                continue;
            }
            Computation& c = computations_[i];
            if (c.cancelled) {
                removeAt(i);
                continue;
            }
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     Ai::Clock::now() - c.ai->getStartTime())
                                     .count();
            if (elapsed < c.minimumDelayMs) {
                continue;
            }
            std::unique_ptr<Action> move = c.ai->getComputedMove();
            if (!move) {
                continue;
            }
            // Removed before the callback runs: it may start a new computation.
            Callback callback = std::move(c.callback);
            removeAt(i);
            callback(*move);
        }
    }

    std::size_t size() const { return computations_.size(); }
    const std::vector<Computation>& getComputations() const { return computations_; }

private:
    void removeAt(std::size_t i) {
        if (i + 1 != computations_.size()) {
            std::swap(computations_[i], computations_.back());
        }
        computations_.pop_back();
    }

    Scheduler& scheduler_;
    std::vector<Computation> computations_;
};

}  // namespace engine_rokka::core
