#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "engine/core/BackgroundThreads.h"

namespace engine_rokka::core {

// One background move computation: wraps a search function and runs it on
// its own thread over a copy of the state. The thread is detached and owns
// everything it uses, so dropping a GenericAi (a cancelled computation)
// never waits for its search; the result is then simply never read. A
// search function that takes the stop flag also ends early once the
// computation is cancelled or dropped, leaving its cores to the next one.
template <class StateT>
class GenericAi {
public:
    using State = StateT;
    using Action = typename StateT::Action;
    using SearchFunction = std::function<Action(State)>;
    using StoppableSearchFunction = std::function<Action(State, const std::atomic<bool>& stop)>;
    using Clock = std::chrono::steady_clock;

    explicit GenericAi(SearchFunction search)
        : search_([search = std::move(search)](State state, const std::atomic<bool>&) {
              return search(std::move(state));
          }) {}
    explicit GenericAi(StoppableSearchFunction search) : search_(std::move(search)) {}
    virtual ~GenericAi() { cancel(); }
    GenericAi(const GenericAi&) = delete;
    GenericAi& operator=(const GenericAi&) = delete;

    // Asks the running search to stop; its result is not wanted any more.
    void cancel() {
        if (stop_) {
            stop_->store(true, std::memory_order_relaxed);
        }
    }

    // Starts the search unless one is still running (the new request is then
    // ignored).
    void computeMove(const State& state) {
        if (isComputing()) {
            return;
        }
        startTime_ = Clock::now();
        std::promise<Action> promise;
        pending_ = promise.get_future();
        stop_ = std::make_shared<std::atomic<bool>>(false);
        BackgroundThreads::getInstance().launch(
            [search = search_, state, stop = stop_, promise = std::move(promise)]() mutable {
                try {
                    promise.set_value(search(std::move(state), *stop));
                } catch (...) {
                    promise.set_exception(std::current_exception());
                }
            });
    }

    bool isComputing() const { return pending_.valid() && !isReady(); }

    // The result once ready (taken out; an exception of the search is raised
    // here), otherwise none. Never waits.
    std::unique_ptr<Action> getComputedMove() {
        if (!pending_.valid() || !isReady()) {
            return nullptr;
        }
        std::future<Action> ready = std::move(pending_);
        return std::make_unique<Action>(ready.get());
    }

    Clock::time_point getStartTime() const { return startTime_; }

private:
    bool isReady() const {
        return pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    Clock::time_point startTime_{};
    StoppableSearchFunction search_;
    std::future<Action> pending_;
    // Shared with the running search; replaced by every computeMove.
    std::shared_ptr<std::atomic<bool>> stop_;
};

}  // namespace engine_rokka::core
