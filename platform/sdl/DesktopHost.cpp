/*
 * Runs a game in an SDL desktop window: it opens the window with a GL ES 2 context, turns SDL
 * events into touches, keys and text for the Director's dispatcher, and drives the Director frame
 * by frame until the game or the player ends it. run() is the way in and holds the order: window
 * and renderer, audio, the application's launch, the frame loop, then the teardown, which drops
 * the GL caches and the renderer before the context. Events set flags such as quit_, unfocused_
 * and touching_ that the loop and later events read.
 */
#include "platform/sdl/DesktopHost.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/audio/SdlAudioEngine.h"
#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/events/TextInput.h"
#include "platform/files/AppFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/gl/ProgramCache.h"
#include "platform/image/Image.h"
#include "platform/network/HttpClient.h"
#include "platform/scene/Director.h"
#include "platform/sdl/X11Screen.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"
#include "platform/text/TextRasterizer.h"

namespace platform {

namespace {

// The host whose run() is active, null otherwise; it also keeps a second run() from starting.
DesktopHost* gHost = nullptr;

const FrameProbe::Phase kEventsPhase = FrameProbe::phase("events");
const FrameProbe::Phase kScreenshotPhase = FrameProbe::phase("screenshot");
const FrameProbe::Phase kSwapPhase = FrameProbe::phase("swap");

KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
        // Backspace doubles as the back key; handle() offers it to text fields first and gets here
        // only when none took it.
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        default:
            // SDL's letter keys are their lower-case characters.
            if (key >= SDLK_a && key <= SDLK_z) {
                return letterKey(static_cast<char>(key));
            }
            return KeyCode::Other;
    }
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    closeWindow();
}

DesktopHost* DesktopHost::getInstance() {
    return gHost;
}

bool DesktopHost::openWindow() {
    // Without a display SDL would fall back to its offscreen driver and run a
    // game nobody sees (after Wayland's complaint about XDG_RUNTIME_DIR).
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverAsked = asked != nullptr && *asked != '\0';
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const char* const noDisplay =
        "no display to open the window on (DISPLAY and WAYLAND_DISPLAY name none that answers); "
        "to draw offscreen, set SDL_VIDEODRIVER=offscreen";
    if (!driverAsked && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        log::error("%s", noDisplay);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("DesktopHost: no video (%s); without a display set SDL_VIDEODRIVER=offscreen",
                   SDL_GetError());
        return false;
    }
    // SDL may settle on a driver without a screen by itself even when a display variable is set,
    // for example one that names a dead server. Such a driver is accepted only when it was asked
    // for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverAsked && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        log::error("%s", noDisplay);
        return false;
    }
    // The surface the game asks for; the driver may give more.
    auto request = [](bool exact) {
        // Attributes persist between calls, so the second try starts from SDL's defaults instead
        // of inheriting the exact sizes of the first.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        if (!exact) {
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    };
    // Fullscreen comes once the window stands (setFullscreen), where it is
    // known whether a window manager will carry it out.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The attributes take effect when the window is created, so each try makes its own window. The
    // first asks for exact color and depth sizes, the second leaves them to SDL.
    for (const bool exact : {true, false}) {
        request(exact);
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.windowWidth, options_.windowHeight, flags);
        if (window_ != nullptr) {
            context_ = SDL_GL_CreateContext(window_);
        }
        if (context_ != nullptr) {
            break;
        }
        log::warning("DesktopHost: no GL ES 2 context with %s attributes: %s",
                     exact ? "the requested" : "default", SDL_GetError());
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        window_ = nullptr;
    }
    if (context_ == nullptr) {
        return false;
    }
    setIcon();
    fullscreen_ = false;
    if (options_.fullscreen) {
        setFullscreen(true);
    }
    // Applies to the current context, so it has to follow SDL_GL_CreateContext. With pacing off,
    // swaps are asked not to wait for the display's refresh.
    SDL_GL_SetSwapInterval(options_.paced ? 1 : 0);
    renderer_ = std::make_unique<GlRenderer>();
    // On failure the window and context stay open; run() answers with closeWindow().
    if (!renderer_->init()) {
        return false;
    }
    Director::getInstance()->setRenderer(renderer_.get());
    resized();
    bufferAge_ = BufferAge::find();
    if (bufferAge_.isReported()) {
        log::info("DesktopHost: the window's buffers tell their age (%s)", bufferAge_.getSource());
    } else {
        // The test swaps two frames of its own, so it is left for drivers that do not report ages.
        renderer_->setFramebufferKeepsContent(swapKeepsContent());
    }
    return true;
}

void DesktopHost::setIcon() {
    if (options_.iconFile.empty()) {
        return;
    }
    const std::optional<Image> icon = Image::load(options_.iconFile);
    if (!icon) {
        log::warning("DesktopHost: no window icon (%s unreadable)", options_.iconFile.c_str());
        return;
    }
    // The surface borrows the image's pixels instead of copying them, so `icon` has to outlive it;
    // it is freed below while the image still exists. The pitch is bytes per row at 4 bytes a
    // pixel: 256 for an icon 64 wide.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon->data()), icon->getWidth(), icon->getHeight(), 32,
        icon->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log::warning("DesktopHost: no window icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

// Whether the pixels drawn before a swap are still there after it (a
// single-buffered offscreen surface, a copying swap): then a frame may draw
// only what changed. Two frames of black and nearly black tell a kept buffer
// from two buffers taking turns; the game's first frame draws over them.
bool DesktopHost::swapKeepsContent() {
    auto drawAndSwap = [this](float level) {
        // Scissoring or a color mask left on could keep the clear from the pixel read back, and
        // the comparison would then say nothing.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(level, level, level, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::array<std::uint8_t, 4> before{};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, before.data());
        SDL_GL_SwapWindow(window_);
        std::array<std::uint8_t, 4> after{};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, after.data());
        return before == after;
    };
    const bool first = drawAndSwap(0.0f);
    // The first comparison can match by chance, when the other buffer happens to start out black.
    // The second then shows the difference: with two buffers in turn, the swap brings back the
    // black of the first frame. 0.04 stays distinct from 0 even at 5 bits per channel (0.04 * 31
    // is about 1.2, stored as 1).
    const bool second = drawAndSwap(0.04f);
    return first && second;
}

void DesktopHost::closeWindow() {
    // Makes a second call harmless: run() closes the window and the destructor calls this again.
    if (context_ == nullptr && window_ == nullptr) {
        return;
    }
    // GL objects go while their context is current.
    if (Director::hasInstance()) {
        // At the end of a full run() the Director is already destroyed and this is skipped; when
        // openWindow() failed it still exists and must not keep a pointer to the renderer freed
        // below.
        Director::getInstance()->setRenderer(nullptr);
    }
    SpriteFrameCache::getInstance()->removeAll();
    TextureCache::getInstance()->removeAllTextures();
    ProgramCache::getInstance()->removeAll();
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHost::resized() {
    // Works in drawable pixels, which can outnumber the window's own units on a high-density
    // display. The stored size is what run() compares before a frame to notice a change that came
    // without an event.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    drawableWidth_ = w;
    drawableHeight_ = h;
    renderer_->setFramebufferSize(w, h);
    // The Director re-applies the design resolution policy to the new size.
    Director::getInstance()->setFrameSize({static_cast<float>(w), static_cast<float>(h)});
}

void DesktopHost::setWindowTitle(const std::string& title) {
    if (window_) {
        SDL_SetWindowTitle(window_, title.c_str());
    }
}

void DesktopHost::setWindowSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) {
        return;
    }
    // The window manager answers with a size-changed event, handled in resized().
    SDL_SetWindowSize(window_, width, height);
}

void DesktopHost::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) {
        return;
    }
    if (!x11::hasWindowManager(window_)) {
        // No window manager to fill the screen: the window covers it itself,
        // without its frame, and takes its own place and size back after.
        if (fullscreen) {
            SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
            SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) !=
                0) {
                log::warning("DesktopHost: cannot change fullscreen: %s", SDL_GetError());
                // fullscreen_ keeps its old value on failure, so a later call tries again, and the
                // observer hears only of changes that went through.
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
               0) {
        log::warning("DesktopHost: cannot change fullscreen: %s", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    // The size follows in the window's size-changed event (or the frame's
    // own check of the drawable size), once the window really has it.
    if (fullscreenObserver_) {
        fullscreenObserver_(fullscreen);
    }
}

float DesktopHost::getDisplayDpi() const {
    float diagonal = 0;
    // 160 is also the answer when the display index is invalid, since SDL_GetDisplayDPI then
    // fails. Writing !(diagonal > 0) rejects NaN along with zero and negatives.
    if (window_ == nullptr ||
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0 ||
        !(diagonal > 0)) {
        return 160;
    }
    return diagonal;
}

Vec2 DesktopHost::toPoints(int windowX, int windowY) const {
    // Mouse positions come in window units, are scaled to drawable pixels and then converted by
    // the Director. In a window 800 wide with a drawable of 1600, x = 100 becomes pixel 200. The
    // lower bound of 1 avoids dividing by a zero size.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const Vec2 pixel{windowX * static_cast<float>(dw) / std::max(ww, 1),
                     windowY * static_cast<float>(dh) / std::max(wh, 1)};
    return Director::getInstance()->convertFrameToPoints(pixel);
}

void DesktopHost::handle(const SDL_Event& event, Application& application) {
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    // A switch of its own, because the cases below leave early for events that are not passed on,
    // such as a motion with no button held.
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_KEYDOWN:
            // The player is there, also when no listener hears it.
            Director::getInstance()->noteInput();
            break;
        default:
            break;
    }
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // One touch at a time, made with the left button. The flag ties the sequence together:
            // moves and the release count only after a press that began a touch.
            if (event.button.button != SDL_BUTTON_LEFT || touching_) {
                break;
            }
            touching_ = true;
            touch_ = {};
            touch_.location = touch_.previousLocation = touch_.startLocation =
                toPoints(event.button.x, event.button.y);
            dispatcher.dispatchTouch(TouchPhase::Began, touch_);
            break;
        case SDL_MOUSEMOTION:
            if (!touching_) {
                break;
            }
            touch_.previousLocation = touch_.location;
            touch_.location = toPoints(event.motion.x, event.motion.y);
            dispatcher.dispatchTouch(TouchPhase::Moved, touch_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !touching_) {
                break;
            }
            touching_ = false;
            touch_.previousLocation = touch_.location;
            touch_.location = toPoints(event.button.x, event.button.y);
            dispatcher.dispatchTouch(TouchPhase::Ended, touch_);
            break;
        case SDL_TEXTINPUT: {
            TextInput input;
            input.text = event.text.text;
            dispatcher.dispatchCustomEvent(kTextInputEvent, &input);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                // Text fields are asked on the press, and the answer is kept for the release,
                // which does not ask again. This comes before the repeat check, so a held
                // backspace reaches the field repeatedly, while one that no field takes becomes a
                // single back key press.
                if (event.type == SDL_KEYDOWN) {
                    TextInput input;
                    input.backspace = true;
                    dispatcher.dispatchCustomEvent(kTextInputEvent, &input);
                    backspaceTaken_ = input.taken;
                }
                // A text field took it: no back key, down or up.
                if (backspaceTaken_) {
                    break;
                }
            }
            // F11 toggles the window whatever the screens do with keys (a
            // fade drops them); a script's F11 comes through the dispatcher.
            if (event.key.keysym.sym == SDLK_F11) {
                // Without the repeat check, holding F11 would flip the window back and forth.
                if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                    setFullscreen(!fullscreen_);
                }
                break;
            }
            if (event.key.repeat) {
                break;
            }
            dispatcher.dispatchKey(keyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    resized();
                    renderer_->invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    renderer_->invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may go to another window, so the touch ends here. With touching_
                    // cleared, a release that still arrives is ignored.
                    if (touching_) {
                        touching_ = false;
                        dispatcher.dispatchTouch(TouchPhase::Cancelled, touch_);
                    }
                    // Nobody is looking: the clock stands (the table waits)
                    // while the window still draws what it shows.
                    unfocused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Minimizing can bring both events; the flag lets the application hear of one
                    // change to the background and one back, in turn.
                    if (!background_) {
                        background_ = true;
                        application.onEnteredBackground();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (background_) {
                        background_ = false;
                        application.onEnteringForeground();
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

int DesktopHost::run(Application& application) {
    if (gHost != nullptr) {
        log::error("DesktopHost: a host is already running");
        return 1;
    }
    gHost = this;
    FileSystem& files = *FileSystem::getInstance();
    if (files.getWritablePath().empty() || files.getWritablePath() == "/") {
        const std::string folder = prepareDataFolder(options_.application);
        if (!folder.empty()) {
            files.setWritablePath(folder);
        }
    }
    Director& director = *Director::getInstance();
    if (!openWindow()) {
        gHost = nullptr;
        // openWindow() can fail halfway, with a window or context already made; closeWindow()
        // returns at once if there is neither.
        closeWindow();
        return 1;
    }
    if (auto audio = SdlAudioEngine::create()) {
        AudioEngine::install(std::move(audio));
    }

    // The fullscreen key a script plays toggles the window as F11 does.
    auto fullscreenKey = KeyboardListener::create();
    // The lambda captures this, so the listener is removed after the loop, before the Director and
    // its dispatcher go.
    fullscreenKey->onKeyPressed = [this](KeyCode key, Event&) {
        if (key == KeyCode::Fullscreen) {
            setFullscreen(!fullscreen_);
        }
    };
    director.getEventDispatcher().addEventListenerWithFixedPriority(fullscreenKey.get(), -1);

    int exitCode = 0;
    if (!application.onLaunchFinished()) {
        log::error("DesktopHost: the application did not start");
        exitCode = 1;
        // Skips the loop but still goes through the teardown below.
        quit_ = true;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::uint64_t frames = 0;
    while (!quit_ && !director.isEnded()) {
        const auto start = Clock::now();
        {
            FrameProbe::Scope timed(kEventsPhase);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                handle(event, application);
            }
        }
        if (quit_) {
            break;
        }
        // A run of a fixed number of frames steps the clock by the frame
        // interval, so its screenshot does not depend on the machine's speed.
        const float dt = options_.frames > 0
                             ? static_cast<float>(director.getAnimationInterval())
                             : std::min(0.25f, std::chrono::duration<float>(start - last).count());
        // Updated in idle rounds too, so the first frame after a pause sees about 50 ms and not
        // the whole pause. Outside fixed-length runs dt is also capped: after a stall of 3 s the
        // game steps by 0.25. Events are still polled while idle, so the window can be closed or
        // brought back.
        last = start;
        if (!director.isAnimating()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        {
            int w = 0, h = 0;
            SDL_GL_GetDrawableSize(window_, &w, &h);
            if (w != drawableWidth_ || h != drawableHeight_) {
                resized();
                renderer_->invalidate();
            }
        }
        director.mainLoop(unfocused_ ? 0.0f : dt);
        ++frames;
        const bool lastFrame =
            options_.frames > 0 && frames >= static_cast<std::uint64_t>(options_.frames);
        if (lastFrame && !options_.screenshotFile.empty()) {
            FrameProbe::Scope timed(kScreenshotPhase);
            // Read before the swap, because the back buffer's contents are undefined after it. A
            // failed write turns the exit code to 1.
            const Image shot = renderer_->readPixels();
            const std::string path = std::filesystem::absolute(options_.screenshotFile).string();
            if (shot.savePng(path)) {
                log::info("DesktopHost: screenshot written to %s", path.c_str());
            } else {
                exitCode = 1;
            }
        }
        // An unchanged frame drew nothing: the window keeps showing the last one.
        if (renderer_->needsPresent()) {
            FrameProbe::Scope timed(kSwapPhase);
            SDL_GL_SwapWindow(window_);
            // Asked after the swap, when the age describes the buffer the next frame will be drawn
            // into. Without reported ages the renderer gets nullopt and has the answer given to
            // setFramebufferKeepsContent() instead.
            renderer_->markPresented(bufferAge_.isReported() ? std::optional(bufferAge_.query())
                                                             : std::nullopt);
        }
        if (frameObserver_) {
            frameObserver_(frames, std::chrono::duration<double>(Clock::now() - start).count());
        }
        if (lastFrame) {
            break;
        }
        if (options_.paced) {
            // Counted from the start of the frame, so the time spent on events, drawing and the
            // swap comes off the sleep. At an interval of 1/60 s and 10 ms of work about 6.7 ms
            // remain; if the time has already passed, sleep_until returns at once.
            const auto next =
                start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(director.getAnimationInterval()));
            std::this_thread::sleep_until(next);
        }
    }

    director.getEventDispatcher().removeEventListener(fullscreenKey.get());
    HttpClient::destroyInstance();
    AudioEngine::install(nullptr);
    TextRasterizer::getInstance()->clearFonts();
    // The Director is destroyed while the window and its context still stand, so GL objects that
    // go with it can still be deleted; closeWindow() then drops the caches, the renderer, the
    // context and the window.
    Director::destroyInstance();
    closeWindow();
    gHost = nullptr;
    return exitCode;
}

}  // namespace platform
