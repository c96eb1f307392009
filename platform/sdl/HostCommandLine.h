#pragma once

#include "platform/sdl/DesktopHost.h"

namespace CLI {
class App;
}

namespace platform {

// The host's options on a program's command line (platform/cli): --fullscreen,
// --windowed, --size WxH, --screenshot FILE, --frames N and --verbose, read
// into `options`, which must outlive the parse. A screenshot without --frames
// is taken after the first frame.
void addHostOptions(CLI::App& app, HostOptions& options);

// Without --verbose only warnings and errors are logged.
void applyVerbosity(const HostOptions& options);

}  // namespace platform
