#include <gtest/gtest.h>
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

// A search thread gives way; the thread that made it (the frame loop) keeps
// its priority.
TEST(ThreadPriority, LowersOnlyTheCallingThread) {
    const int before = niceOfThisThread();
    int lowered = before;
    bool done = false;
    std::thread([&] {
        done = platform::lowerCurrentThreadPriority();
        lowered = niceOfThisThread();
    }).join();
    ASSERT_TRUE(done);
    EXPECT_EQ(lowered, std::min(before + 10, 19));
    EXPECT_EQ(niceOfThisThread(), before);
}
