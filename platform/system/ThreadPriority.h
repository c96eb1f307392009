#pragma once

namespace platform {

// Lowers the calling thread's scheduling priority (its nice value by 10), so
// that background work such as a search gives way to the frame loop and the
// GL driver's threads when they want the processor, and takes what they
// leave; and makes it batch work, which never preempts the thread that wakes
// it (the frame loop handing over a search would otherwise wait out the
// search's first slice, 5 to 15 ms on a loaded machine). False when the
// system refuses either (the thread then runs as before, or only nicer).
bool lowerCurrentThreadPriority();

}  // namespace platform
