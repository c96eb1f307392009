/*
 * Shows a blocking SDL error box, after reading the environment to return early where no screen
 * could show it.
 */
#include "platform/sdl/MessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace platform {

void showErrorMessage(const std::string& title, const std::string& text) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset, and either an X or a Wayland display is enough to go on.
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return;
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
