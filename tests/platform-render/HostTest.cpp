/*
 * Runs the desktop host end to end and checks what an application sees of it. The host tests fill
 * a HostOptions with a small frame limit, pass an Application to DesktopHost::run, and judge the
 * result by the return value, the application's log, a frame observer or the saved screenshot.
 * Synthetic SDL events take the place of a user and travel through the host's own event handling
 * to the director's listeners. The fixture picks drivers that need no display or sound device
 * before a host is built. The last test parses command lines into the same options without
 * starting a host.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/cli/CommandLine.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/files/AppFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/image/Image.h"
#include "platform/nodes/LayerColor.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/HostCommandLine.h"

using namespace platform;

namespace {

// SDL copies the event into its queue, so passing a local by value is enough. SDL_PushEvent
// returns 1 when the event was queued, 0 when a filter dropped it and a negative number on error.
// The assertion leaves only this helper, so a caller carries on after a failed push.
void push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type: motion
// for a move, button for a press or release. Coordinates are window pixels counted from the top
// left.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Only the key code is filled in. The scan code and modifiers stay zero, so a test built on this
// can check translation by key code alone.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Records what the host delivers; queues synthetic input at launch.
class RecordingApp : public Application {
public:
    // Listeners are registered before the input is queued, and the order of the pushes is the
    // order the log is compared in. The listeners capture this, so the application has to outlive
    // the run.
    bool onLaunchFinished() override {
        Director& director = *Director::getInstance();
        director.setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 255, 255}));
        director.runWithScene(scene);
        RefPtr<TouchListener> touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch& t, Event&) {
            log.push_back("began " + where(t));
            // Accepts the touch. The expected log depends on the move, end and cancel that follow
            // it.
            return true;
        };
        touches->onTouchMoved = [this](Touch& t, Event&) { log.push_back("moved " + where(t)); };
        touches->onTouchEnded = [this](Touch& t, Event&) { log.push_back("ended " + where(t)); };
        touches->onTouchCancelled = [this](Touch&, Event&) { log.push_back("cancelled"); };
        director.getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        RefPtr<KeyboardListener> keys = KeyboardListener::create();
        keys->onKeyPressed = [this](KeyCode k, Event&) {
            log.push_back("key down " + std::to_string(static_cast<int>(k)));
        };
        keys->onKeyReleased = [this](KeyCode k, Event&) {
            log.push_back("key up " + std::to_string(static_cast<int>(k)));
        };
        director.getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);

        // The window is 960 x 640 pixels: 2 pixels per point.
        push(mouse(SDL_MOUSEBUTTONDOWN, 480, 320));
        // Points count upwards from the bottom while window pixels count downwards, so (500, 300)
        // becomes 500 / 2 = 250 and (640 - 300) / 2 = 170.
        push(mouse(SDL_MOUSEMOTION, 500, 300));
        push(mouse(SDL_MOUSEBUTTONUP, 500, 300));
        // This press lands at 10 / 2 = 5 and (640 - 630) / 2 = 5. No release follows it, so the
        // touch is still down when the focus goes.
        push(mouse(SDL_MOUSEBUTTONDOWN, 10, 630));
        // Losing the focus must cancel the open touch, which is why the log has "cancelled" and no
        // second "ended".
        push(window(SDL_WINDOWEVENT_FOCUS_LOST));
        push(key(SDL_KEYDOWN, SDLK_ESCAPE));
        push(key(SDL_KEYUP, SDLK_ESCAPE));
        // Backspace is expected to report the same key code as Escape. A release without a press
        // is still delivered, giving the second "key up 6" in the log.
        push(key(SDL_KEYUP, SDLK_BACKSPACE));
        // Minimising is followed by a hidden event here, yet the log may hold only one
        // "background". The restore then gives one "foreground".
        push(window(SDL_WINDOWEVENT_MINIMIZED));
        push(window(SDL_WINDOWEVENT_HIDDEN));
        push(window(SDL_WINDOWEVENT_RESTORED));
        return launch;
    }
    void onEnteredBackground() override { log.push_back("background"); }
    void onEnteringForeground() override { log.push_back("foreground"); }

    // The casts cut off fractions, so positions compare as short exact strings such as "250,170".
    static std::string where(const Touch& t) {
        return std::to_string(static_cast<int>(t.location.x)) + "," +
               std::to_string(static_cast<int>(t.location.y));
    }

    // A test clears this to make the launch report failure after the scene and listeners have been
    // set up.
    bool launch = true;
    std::vector<std::string> log;
};

class HostTest : public ::testing::Test {
protected:
    // The last argument 0 keeps a value already in the environment, so a run can choose a real
    // video driver from outside. SDL reads its driver variables when it starts a subsystem, so
    // they have to be set before the host runs.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
};

}  // namespace

TEST_F(HostTest, MouseIsOneTouchEscapeIsBackAndMinimisingIsBackground) {
    HostOptions options;
    options.frames = 3;
    // The process id keeps test processes running at the same time from overwriting each other's
    // picture.
    options.screenshotFile = (std::filesystem::temp_directory_path() /
                              ("rokka-host-" + std::to_string(getpid()) + ".png"))
                                 .string();
    DesktopHost host(options);
    RecordingApp app;
    ASSERT_EQ(host.run(app), 0);
    const std::vector<std::string> expected = {
        "began 240,160", "moved 250,170", "ended 250,170", "began 5,5",  "cancelled",
        "key down 6",    "key up 6",      "key up 6",      "background", "foreground",
    };
    EXPECT_EQ(app.log, expected);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotFile));
    std::filesystem::remove(options.screenshotFile);
    // The run must take its director down with it, so that the next test in this process starts
    // with a new one.
    EXPECT_FALSE(Director::hasInstance());
}

TEST_F(HostTest, ResizingTheWindowReappliesTheDesignResolution) {
    struct ResizingApp : Application {
        bool onLaunchFinished() override {
            Director::getInstance()->setDesignResolutionSize({480, 320},
                                                             ResolutionPolicy::FixedHeight);
            Director::getInstance()->runWithScene(Scene::create());
            // The resize comes after the design resolution was set, so the right visible size can
            // only come from applying the policy again. At 960 x 640 the width would be 960 * 320
            // / 640 = 480 points.
            DesktopHost::getInstance()->setWindowSize(1280, 720);
            return true;
        }
    } app;
    HostOptions options;
    options.frames = 2;
    DesktopHost host(options);
    std::vector<Size> visible;
    // One size is stored per observed frame. Only the last is checked, which leaves the host free
    // to handle the resize after the first frame.
    host.setFrameObserver([&](std::uint64_t, double) {
        visible.push_back(Director::getInstance()->getVisibleSize());
    });
    ASSERT_EQ(host.run(app), 0);
    ASSERT_FALSE(visible.empty());
    // 320 points high over 720 pixels: 1280 pixels show 568.9 points.
    EXPECT_NEAR(visible.back().width, 1280.0f * 320 / 720, 0.5f);
    EXPECT_FLOAT_EQ(visible.back().height, 320);
}

TEST_F(HostTest, UnchangedFramesPresentNothingAndAnExposedWindowIsDrawnAgain) {
    struct StillApp : Application {
        bool onLaunchFinished() override {
            Director::getInstance()->setDesignResolutionSize({480, 320},
                                                             ResolutionPolicy::FixedHeight);
            RefPtr<Scene> scene = Scene::create();
            scene->addChild(LayerColor::create({0, 0, 255, 255}));
            Director::getInstance()->runWithScene(scene);
            return true;
        }
    } app;
    HostOptions options;
    options.frames = 7;
    options.screenshotFile = (std::filesystem::temp_directory_path() /
                              ("rokka-host-still-" + std::to_string(getpid()) + ".png"))
                                 .string();
    DesktopHost host(options);
    std::string drawn;
    host.setFrameObserver([&](std::uint64_t frame, double) {
        // Adds one character per frame: D for a drawn frame, a dot for a skipped one.
        drawn += host.getRenderer()->getLastFrameStats().skipped ? '.' : 'D';
        // The event is queued after the third character was written and the fourth is the one
        // expected to be D, so frames are numbered from 1 and an exposed window is redrawn in the
        // very next frame.
        if (frame == 3) {
            push(window(SDL_WINDOWEVENT_EXPOSED));
        }
    });
    ASSERT_EQ(host.run(app), 0);
    EXPECT_EQ(drawn, "D..D...");
    // The last frame was skipped: the window still shows the scene.
    const std::optional<Image> shot = Image::load(options.screenshotFile);
    ASSERT_TRUE(shot.has_value());
    const Image::Pixel middle = shot->at(shot->getWidth() / 2, shot->getHeight() / 2);
    EXPECT_EQ(middle.b, 255);
    EXPECT_EQ(middle.r, 0);
    std::filesystem::remove(options.screenshotFile);
}

TEST_F(HostTest, ALaunchThatFailsEndsWithAnError) {
    HostOptions options;
    options.frames = 1;
    DesktopHost host(options);
    RecordingApp app;
    app.launch = false;
    // onLaunchFinished returning false must turn into exit code 1, even though the application has
    // queued input and started a scene by then.
    EXPECT_EQ(host.run(app), 1);
}

TEST_F(HostTest, KeepsItsFilesInTheOneLevelDataFolder) {
    // This suite runs with a temporary home (tests/support/TestHome.cpp).
    const std::string dataHome = std::getenv("XDG_DATA_HOME");
    FileSystem::getInstance()->setWritablePath("");
    HostOptions options;
    options.frames = 1;
    DesktopHost host(options);
    RecordingApp app;
    ASSERT_EQ(host.run(app), 0);
    EXPECT_EQ(FileSystem::getInstance()->getWritablePath(), dataHome + "/rokka/");
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/rokka"));
    // A second level would mean the folder name had been appended twice.
    EXPECT_FALSE(std::filesystem::exists(dataHome + "/rokka/rokka"));
}

TEST_F(HostTest, WindowIconIsOptionalAndAMissingOneIsLogged) {
    struct Case {
        std::string icon;
        bool warned;
    };
    const std::string shipped =
        findResourceFolder("rokka", nullptr) + "Resources-main/iphonehd/app-icon.png";
    const Case cases[] = {{shipped, false}, {"/nonexistent/icon.png", true}, {"", false}};
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        // Only warnings that mention the window icon are kept, so an unrelated message cannot
        // decide a case. The sink holds a reference to this pass's vector.
        log::setSink([&](log::Level level, std::string_view text) {
            if (level >= log::Level::Warning &&
                text.find("window icon") != std::string_view::npos) {
                warnings.emplace_back(text);
            }
        });
        HostOptions options;
        options.frames = 1;
        options.iconFile = c.icon;
        DesktopHost host(options);
        RecordingApp app;
        EXPECT_EQ(host.run(app), 0) << c.icon;
        // The sink must be reset before the vector it refers to goes out of scope. The check above
        // is an EXPECT for that reason: a failed run still gets here.
        log::resetSink();
        EXPECT_EQ(!warnings.empty(), c.warned) << c.icon;
    }
}

TEST(CommandLine, OptionsOfTheHost) {
    struct Case {
        std::vector<const char*> args;
        // The problem named, for a refused command line.
        std::string problem;
        bool fullscreen;
        int width, frames;
        std::string screenshot;
    };
    // A screenshot alone implies one frame, while an explicit count of 30 wins whichever option
    // comes first. Of --fullscreen and --windowed, the later one holds. The size 63x100 is refused
    // because its width is one below the minimum of 64.
    const std::vector<Case> cases = {
        {{"game"}, "", false, 960, 0, ""},
        {{"game", "--fullscreen"}, "", true, 960, 0, ""},
        {{"game", "--fullscreen", "--windowed"}, "", false, 960, 0, ""},
        {{"game", "--size", "1280x720"}, "", false, 1280, 0, ""},
        {{"game", "--screenshot", "a.png"}, "", false, 960, 1, "a.png"},
        {{"game", "--screenshot", "a.png", "--frames", "30"}, "", false, 960, 30, "a.png"},
        {{"game", "--frames", "30", "--screenshot", "a.png"}, "", false, 960, 30, "a.png"},
        {{"game", "--frames", "zero"},
         "--frames: 'zero' is not a whole number from 1 to 1000000",
         false,
         960,
         0,
         ""},
        {{"game", "--frames", "1.5"}, "--frames: '1.5' is not a whole number", false, 960, 0, ""},
        {{"game", "--frames", "+5"}, "--frames: '+5' is not a whole number", false, 960, 0, ""},
        {{"game", "--frames=-5"}, "--frames: '-5' is not a whole number", false, 960, 0, ""},
        {{"game", "--size", "1280x720px"},
         "--size: '1280x720px' is not WxH from 64x64 to 16384x16384",
         false,
         960,
         0,
         ""},
        {{"game", "--size", "12"}, "--size: '12' is not WxH", false, 960, 0, ""},
        {{"game", "--size", "63x100"}, "--size: '63x100' is not WxH", false, 960, 0, ""},
        {{"game", "--screenshot"}, "--screenshot wants a value", false, 960, 0, ""},
        {{"game", "--bench"}, "unknown option '--bench'", false, 960, 0, ""},
    };
    for (const Case& c : cases) {
        // Options and parser are new for each row, so a value set by one command line cannot leak
        // into the next.
        HostOptions options;
        CLI::App app("", "game");
        cli::setUp(app, "1.0");
        addHostOptions(app, options);
        std::string problem;
        try {
            app.parse(static_cast<int>(c.args.size()), c.args.data());
        } catch (const CLI::ParseError& error) {
            problem = cli::describe(app, error);
        }
        const std::string name = c.args.size() > 1 ? c.args[1] : "(none)";
        if (!c.problem.empty()) {
            // Searching backwards from position 0 tests for a prefix. A row can therefore give
            // just the start of the message, as "--size: '12' is not WxH" does without the limits.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << name << ": " << problem;
            // After a refusal the options are not compared, so the remaining columns of such a row
            // have no effect.
            continue;
        }
        EXPECT_EQ(problem, "") << name;
        EXPECT_EQ(options.fullscreen, c.fullscreen) << name;
        EXPECT_EQ(options.windowWidth, c.width) << name;
        EXPECT_EQ(options.frames, c.frames) << name;
        EXPECT_EQ(options.screenshotFile, c.screenshot) << name;
    }
}
