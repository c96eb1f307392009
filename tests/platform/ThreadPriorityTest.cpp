#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "platform/system/ThreadPriority.h"

namespace {

int niceOfThisThread() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

}  // namespace

// A search thread gives way and, as batch work, never preempts the thread
// that wakes it; the thread that made it (the frame loop) keeps its priority
// and its policy.
TEST(ThreadPriority, LowersOnlyTheCallingThread) {
    const int before = niceOfThisThread();
    const int policyBefore = sched_getscheduler(0);
    int lowered = before;
    int policy = policyBefore;
    bool done = false;
    std::thread([&] {
        done = platform::lowerCurrentThreadPriority();
        lowered = niceOfThisThread();
        policy = sched_getscheduler(0);
    }).join();
    ASSERT_TRUE(done);
    EXPECT_EQ(lowered, std::min(before + 10, 19));
    EXPECT_EQ(policy, SCHED_BATCH);
    EXPECT_EQ(niceOfThisThread(), before);
    EXPECT_EQ(sched_getscheduler(0), policyBefore);
}
