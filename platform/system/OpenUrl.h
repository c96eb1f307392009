#pragma once

#include <string>
#include <vector>

namespace platform {

// Opens a web link in the desktop's browser: "xdg-open" with the link as its
// one argument, started detached and never through a shell. False (logged)
// when it cannot start.
bool openUrl(const std::string& url);

// Starts `arguments[0]` (looked up on PATH) with the given arguments, without
// a shell and without waiting for it; the child is reaped in the background.
bool spawnDetached(const std::vector<std::string>& arguments);

}  // namespace platform
