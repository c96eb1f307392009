#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "mcts/WorkerThreads.h"

namespace engine_rokka::core {

// Runs jobs on background threads so that nobody on the main thread ever
// waits for one, yet keeps count of them: at process exit (and in
// `waitForAll`) the process waits until every job has ended, so teardown
// never races a running search. The threads are reused from job to job (a
// new one starts only when all are busy), so a move costs no thread start.
// The registry itself is never destroyed.
class BackgroundThreads {
public:
    static BackgroundThreads& getInstance();

    // The job is destroyed on its thread before the count drops, so nothing
    // of it outlives `waitForAll`.
    template <class Job>
    void launch(Job&& job) {
        begin();
        // Shared so that the worker's copyable callable can own a move-only job.
        auto owned = std::make_shared<std::decay_t<Job>>(std::forward<Job>(job));
        try {
            mcts_rokka::WorkerThreads::shared<BackgroundThreads>().run([this, owned]() mutable {
                (*owned)();
                owned.reset();
                end();
            });
        } catch (...) {
            // No thread: uncount the job so that nobody waits for it.
            abandon();
            throw;
        }
    }

    // Blocks until no job runs.
    void waitForAll();
    unsigned getRunningCount() const;

private:
    BackgroundThreads() = default;
    void begin();
    void end();
    void abandon();

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    unsigned running_ = 0;
};

}  // namespace engine_rokka::core
