/*
 * Posts 400 tasks from four threads while the test's own thread pumps frames, and checks that they
 * all ran on that thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/scene/Director.h"

namespace {

TEST(MainThreadQueueTest, TasksPostedFromOtherThreadsRunOnTheFrame) {
    auto* director = platform::Director::getInstance();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> posted{0};
    // Needs no atomic: only the tasks touch it, and they are expected to share one thread.
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                director->runOnMainThread([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
                ++posted;
            }
        });
    }
    while (posted.load() < 400) {
        director->mainLoop(0.016f);
    }
    for (auto& t : threads) {
        t.join();
    }
    // The last tasks may be posted after the loop's final frame emptied the queue, so one more
    // frame picks them up.
    director->mainLoop(0.016f);
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(allOnMain);
    platform::Director::destroyInstance();
}

}  // namespace
