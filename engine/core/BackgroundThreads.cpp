#include "engine/core/BackgroundThreads.h"

#include <cstdlib>

namespace engine_rokka::core {

BackgroundThreads& BackgroundThreads::getInstance() {
    // Never destroyed: a thread still ending may touch the mutex. The exit
    // hook runs before the destructors of every static made earlier (the
    // controller manager among them).
    static BackgroundThreads* instance = [] {
        auto* threads = new BackgroundThreads();
        std::atexit([] { getInstance().waitForAll(); });
        return threads;
    }();
    return *instance;
}

void BackgroundThreads::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++running_;
}

void BackgroundThreads::end() {
    std::lock_guard<std::mutex> lock(mutex_);
    --running_;
    idle_.notify_all();
}

void BackgroundThreads::abandon() {
    std::lock_guard<std::mutex> lock(mutex_);
    --running_;
    idle_.notify_all();
}

void BackgroundThreads::waitForAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

unsigned BackgroundThreads::getRunningCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

}  // namespace engine_rokka::core
