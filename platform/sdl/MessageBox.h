#pragma once

#include <string>

namespace platform {

// A plain window with `text` and a button to close it, for what stops the
// program before its own window exists; returns once it is closed. Without a
// screen to show it on (no display, the offscreen or dummy driver) it shows
// nothing and returns at once: the caller says it on standard error too.
void showErrorMessage(const std::string& title, const std::string& text);

}  // namespace platform
