#pragma once

struct SDL_Window;

namespace platform::x11 {

// What the X server itself tells of a window's screen. SDL leaves fullscreen
// to a window manager (it asks one to fill the screen and takes the screen's
// size as the window's at once); on an X server with none, as Xvfb or a
// kiosk, nothing answers, and the window stays as it was.

// Whether a window manager runs on the window's X screen; true for a window
// that is not on X (another driver has its own way to fullscreen).
bool hasWindowManager(SDL_Window* window);

}  // namespace platform::x11
