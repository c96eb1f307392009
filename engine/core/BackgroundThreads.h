#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace engine_rokka::core {

// Runs jobs on detached threads so that nobody on the main thread ever waits
// for one, yet keeps count of them: at process exit (and in `waitForAll`)
// the process waits until every job has ended, so teardown never races a
// running search. The registry itself is never destroyed.
class BackgroundThreads {
public:
    static BackgroundThreads& getInstance();

    // The job runs on its own thread; it is destroyed there before the count
    // drops, so nothing of it outlives `waitForAll`.
    template <class Job>
    void launch(Job&& job) {
        begin();
        try {
            std::thread([this, job = std::forward<Job>(job)]() mutable {
                {
                    auto owned = std::move(job);
                    owned();
                }
                end();
            }).detach();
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
