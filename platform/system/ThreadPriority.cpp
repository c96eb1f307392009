#include "platform/system/ThreadPriority.h"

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
    return setpriority(PRIO_PROCESS, thread, std::min(now + 10, 19)) == 0;
#else
    return false;
#endif
}

}  // namespace platform
