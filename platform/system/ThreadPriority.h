#pragma once

namespace platform {

// Lowers the calling thread's scheduling priority (its nice value by 10), so
// that background work such as a search gives way to the frame loop and the
// GL driver's threads when they want the processor, and takes what they
// leave. False when the system refuses (the thread then runs as before).
bool lowerCurrentThreadPriority();

}  // namespace platform
