#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mcts_rokka {

// Threads that are started once and reused: a job runs on an idle thread,
// and a new thread is started only when none is idle and the cap allows, so
// in steady play no thread is created per move. Without a cap a job never
// waits behind another one (jobs that may block need that); with one, jobs
// beyond it wait in order. Idle threads sleep until the next job. An
// instance is never destroyed (`shared` leaks it on purpose): a thread may
// still be returning from its last job while the process exits.
class WorkerThreads {
public:
    using Job = std::function<void()>;

    // One process-wide set of threads per tag; a cap of 0 means none.
    template <class Tag, unsigned MaxThreads = 0>
    static WorkerThreads& shared() {
        static WorkerThreads* threads = new WorkerThreads(MaxThreads);
        return *threads;
    }

    void run(Job job) {
        std::unique_lock<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (idle_ > jobs_.size() - 1 || (maxThreads_ != 0 && started_ >= maxThreads_)) {
            wake_.notify_one();
            return;
        }
        ++started_;
        lock.unlock();
        std::thread([this] {
            if (void (*hook)() = startHook().load()) {
                hook();
            }
            work();
        }).detach();
    }

    // Runs `task` `count` times at once, the first on the calling thread and
    // the others on these threads, and hands every result to `collect` on
    // the calling thread, its own first. Every run is waited for, even after
    // a failure, since they all may read the caller's data; the first
    // failure is then rethrown.
    template <class Task, class Collect>
    void runAndCollect(unsigned count, const Task& task, Collect&& collect) {
        using Result = decltype(task());
        std::vector<std::future<Result>> futures;
        futures.reserve(count);
        for (unsigned n = 1; n < count; ++n) {
            auto job = std::make_shared<std::packaged_task<Result()>>(task);
            futures.push_back(job->get_future());
            run([job] { (*job)(); });
        }
        std::exception_ptr failure;
        try {
            collect(task());
        } catch (...) {
            failure = std::current_exception();
        }
        for (auto& future : futures) {
            try {
                collect(future.get());
            } catch (...) {
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
    }

    // Runs first on every worker thread started from now on, in every set:
    // the game lowers the searches' scheduling priority with it, so that
    // its frames keep the processor when the cores are few.
    static void setThreadStartHook(void (*hook)()) { startHook().store(hook); }

    // Threads started so far (for measurements and tests).
    unsigned getStartedCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return started_;
    }

private:
    explicit WorkerThreads(unsigned maxThreads) : maxThreads_(maxThreads) {}

    static std::atomic<void (*)()>& startHook() {
        static std::atomic<void (*)()> hook{nullptr};
        return hook;
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return !jobs_.empty(); });
            --idle_;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            // Destroyed before the next job is taken: what it owns ends with it.
            job = nullptr;
            lock.lock();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::size_t idle_ = 0;
    unsigned started_ = 0;
    const unsigned maxThreads_;
};

}  // namespace mcts_rokka
