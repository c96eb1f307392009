#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True for a link the browser may be given: http or https, a host, and no
// control characters. Links come from the configuration server, so anything
// else (file:, smb:, javascript:, "--help") is refused before it reaches the
// desktop's opener.
bool isWebLink(std::string_view url);

// Opens a web link in the desktop's browser: "xdg-open" with the link as its
// one argument, started detached and never through a shell. False (logged)
// when the link is not a web link or the opener cannot start.
bool openUrl(const std::string& url);

// Starts `arguments[0]` (looked up on PATH) with the given arguments, without
// a shell and without waiting for it; the child is reaped in the background.
bool spawnDetached(const std::vector<std::string>& arguments);

}  // namespace platform
