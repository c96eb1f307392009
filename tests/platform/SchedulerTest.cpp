/*
 * Drives a Scheduler by hand with fixed time steps and counts or logs the callbacks. Two kinds are
 * covered: keyed callbacks with interval, repeat and delay, and one update callback per target
 * ordered by priority; tasks posted with runOnMainThread run ahead of both. Several tests change
 * the schedule from inside a callback, since that is where the scheduler's own lists are being
 * walked.
 */
#include "platform/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Scheduler;

namespace {

// Targets are told apart by address alone, so plain integers will do and their values do not
// matter.
int kTargetA;
int kTargetB;

TEST(SchedulerTest, IntervalRepeatAndDelay) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;  // of 0.125 s, exact in binary
        int expectedCalls;
    };
    // For example, 8 frames make 1 s, which holds four intervals of 0.25 s. In the last row 2 s
    // would leave room for more calls, but a repeat of 1 stops it after two.
    const Case cases[] = {
        {0.0f, Scheduler::kRepeatForever, 0.0f, 5, 5},  // every frame
        {0.25f, Scheduler::kRepeatForever, 0.0f, 8, 4},
        {0.0f, 0, 0.375f, 8, 1},  // once, after the delay
        {0.125f, 2, 0.0f, 8, 3},  // repeat + 1 calls
        {0.25f, 1, 0.5f, 16, 2},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        int calls = 0;
        scheduler.schedule([&](float) { ++calls; }, &kTargetA, c.interval, c.repeat, c.delay, false,
                           "k");
        for (int i = 0; i < c.frames; ++i) {
            scheduler.update(0.125f);
        }
        EXPECT_EQ(calls, c.expectedCalls) << "interval " << c.interval << " repeat " << c.repeat;
    }
}

TEST(SchedulerTest, DelayedCallFiresAtTheRightFrame) {
    Scheduler scheduler;
    std::vector<int> firedAt;
    int frame = 0;
    scheduler.schedule([&](float) { firedAt.push_back(frame); }, &kTargetA, 0, 0, 0.3f, false,
                       "once");
    for (frame = 1; frame <= 6; ++frame) {
        // The small extra keeps the sum clear of rounding: two frames give 0.2002 and three give
        // 0.3003, so the 0.3 s delay ends on frame 3.
        scheduler.update(0.1f + 1e-4f);
    }
    EXPECT_EQ(firedAt, std::vector<int>{3});
    EXPECT_FALSE(scheduler.isScheduled("once", &kTargetA));
}

TEST(SchedulerTest, SchedulingTheSameKeyTwiceKeepsOne) {
    Scheduler scheduler;
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &kTargetA, 0, false, "k");
    scheduler.schedule([&](float) { calls += 100; }, &kTargetA, 0, false, "k");
    // The same key on another target is a separate entry. The total of 1 + 1000 shows that the
    // first callback of target A stayed and the second never ran.
    scheduler.schedule([&](float) { calls += 1000; }, &kTargetB, 0, false, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1001);
}

TEST(SchedulerTest, MutationDuringUpdateIsSafe) {
    Scheduler scheduler;
    std::vector<std::string> log;
    scheduler.schedule(
        [&](float) {
            log.push_back("a");
            scheduler.unschedule("b", &kTargetA);  // later in this frame: never runs
            scheduler.unschedule("a", &kTargetA);  // itself
            scheduler.schedule([&](float) { log.push_back("c"); }, &kTargetA, 0, false, "c");
        },
        &kTargetA, 0, false, "a");
    scheduler.schedule([&](float) { log.push_back("b"); }, &kTargetA, 0, false, "b");
    scheduler.scheduleUpdate(
        [&](float) {
            log.push_back("u");
            scheduler.unscheduleUpdate(&kTargetB);
        },
        &kTargetB, 0, false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // The update callback runs before the keyed ones although it was added last. A single "c" over
    // two frames means that a callback added during a frame waits for the next.
    EXPECT_EQ(log, (std::vector<std::string>{"u", "a", "c"}));
}

TEST(SchedulerTest, UnscheduleAllFromInsideACallback) {
    Scheduler scheduler;
    int calls = 0;
    for (const char* key : {"x", "y", "z"}) {
        scheduler.schedule(
            [&](float) {
                ++calls;
                // Whichever key runs first removes all three, including itself, so the other two
                // must be skipped in this same frame.
                scheduler.unscheduleAllForTarget(&kTargetA);
            },
            &kTargetA, 0, false, key);
    }
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(SchedulerTest, UpdatesRunByPriorityThenOrder) {
    Scheduler scheduler;
    std::string order;
    int t1, t2, t3, t4;
    // Lower numbers run first: -1, then 0, then the two with 5 in the order they were added.
    scheduler.scheduleUpdate([&](float) { order += "1"; }, &t1, 5, false);
    scheduler.scheduleUpdate([&](float) { order += "2"; }, &t2, -1, false);
    scheduler.scheduleUpdate([&](float) { order += "3"; }, &t3, 5, false);
    scheduler.scheduleUpdate([&](float) { order += "4"; }, &t4, 0, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, "2413");
}

TEST(SchedulerTest, PausedTargetWaits) {
    Scheduler scheduler;
    int calls = 0;
    float lastDt = 0;
    scheduler.schedule(
        [&](float dt) {
            ++calls;
            lastDt = dt;
        },
        &kTargetA, 0, true, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&kTargetA);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    // The frame spent paused is not added to the time passed on, which would otherwise be 0.2.
    EXPECT_FLOAT_EQ(lastDt, 0.1f);
}

TEST(SchedulerTest, TasksRunFirstInPostingOrder) {
    Scheduler scheduler;
    std::string order;
    scheduler.scheduleUpdate([&](float) { order += "u"; }, &kTargetA, 0, false);
    scheduler.runOnMainThread([&] { order += "1"; });
    // A task posted by a running task is left for the next frame, so a task that keeps posting
    // itself cannot hold up the frame.
    scheduler.runOnMainThread([&] {
        order += "2";
        scheduler.runOnMainThread([&] { order += "3"; });  // next frame
    });
    scheduler.update(0.1f);
    EXPECT_EQ(order, "12u");
    scheduler.update(0.1f);
    EXPECT_EQ(order, "12u3u");
}

}  // namespace
