#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/base/Geometry.h"
#include "platform/events/Touch.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/BufferAge.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct HostOptions {
    std::string title = "rokka";
    // Names the writable directory, "$XDG_DATA_HOME/<application>/", used
    // unless the file layer already has one (tests set their own).
    std::string application = "rokka";
    // A PNG shown as the window's icon; none when empty or unreadable.
    std::string iconFile;
    int windowWidth = 960;
    int windowHeight = 640;
    bool fullscreen = false;
    // Writes the window to a PNG after `frames` frames and ends.
    std::string screenshotFile;
    // Ends after this many frames (0: runs until closed); such a run steps
    // the clock by the frame interval whatever the real time.
    int frames = 0;
    // Frames follow the Director's interval; off, they run as fast as they can.
    bool paced = true;
    // Informational log lines wanted (applyVerbosity, HostCommandLine.h).
    bool verbose = false;
};

// The desktop host: one SDL window with a GL ES 2 context, the renderer, the
// SDL audio player, and the frame loop that drives the Director. Mouse is one
// touch (cancelled when the window loses focus), Escape and Backspace are the
// back key, F11 toggles fullscreen; minimising or hiding the window is
// "entered background", restoring it "entering foreground"; while the window
// has lost the keyboard focus the clock stands still (the table waits) and the
// window keeps drawing. The frames are drawn at the window's drawable size,
// so a HiDPI window is sharp. Without a display
// set SDL_VIDEODRIVER=offscreen.
class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The host inside run(), or null.
    static DesktopHost* getInstance();

    // Opens the window and runs until the Director ends, the window closes or
    // the frame limit is reached; the exit code.
    int run(Application& application);

    bool hasWindow() const { return window_ != nullptr; }
    // The window exists while the application runs: this names it.
    void setWindowTitle(const std::string& title);
    // Window size in screen pixels; the design resolution follows.
    void setWindowSize(int width, int height);
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const { return fullscreen_; }
    // Told whenever F11 (or setFullscreen) changes the window, so the choice
    // can be kept for the next launch.
    void setFullscreenObserver(std::function<void(bool)> observer) {
        fullscreenObserver_ = std::move(observer);
    }
    GlRenderer* getRenderer() const { return renderer_.get(); }
    // The diagonal dots per inch of the window's display; 160 when unknown.
    float getDisplayDpi() const;

    // After every frame, drawn or skipped as unchanged (see the renderer's
    // frame statistics): its number and the seconds spent on it (events,
    // update, drawing with the wait for the frame drawn before, the swap),
    // for benchmarks.
    void setFrameObserver(std::function<void(std::uint64_t frame, double seconds)> observer) {
        frameObserver_ = std::move(observer);
    }

private:
    bool openWindow();
    void setIcon();
    void closeWindow();
    void handle(const SDL_Event& event, Application& application);
    void resized();
    bool swapKeepsContent();
    Vec2 toPoints(int windowX, int windowY) const;

    HostOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    BufferAge bufferAge_;
    bool fullscreen_ = false;
    // Where the window stood before it covered the screen itself (no window
    // manager), to stand there again.
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
    bool background_ = false;
    bool quit_ = false;
    bool touching_ = false;
    bool unfocused_ = false;
    // The last Backspace went to a text field, so its key-up is not back either.
    bool backspaceTaken_ = false;
    Touch touch_;
    std::function<void(std::uint64_t, double)> frameObserver_;
    std::function<void(bool)> fullscreenObserver_;
    // The drawable size the renderer and the Director were last given: a
    // window whose size changed without an event (some window managers
    // answer a fullscreen change so) is caught on the next frame.
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace platform
