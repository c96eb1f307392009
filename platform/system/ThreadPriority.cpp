#include "platform/system/ThreadPriority.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

bool lowerCurrentThreadPriority() {
#ifdef __linux__
    // On Linux a nice value belongs to one thread: its id names it alone.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (now == -1 && errno != 0) {
        return false;
    }
    if (setpriority(PRIO_PROCESS, thread, std::min(now + 10, 19)) != 0) {
        return false;
    }
    // A batch thread never preempts the thread that wakes it: the frame loop
    // handing a search over keeps its core instead of waiting out the
    // search's first slice. The policy of pid 0 is the calling thread's.
    const sched_param normal{};
    return sched_setscheduler(0, SCHED_BATCH, &normal) == 0;
#else
    return false;
#endif
}

}  // namespace platform
