// rokka: the game on the desktop. `rokka --help` lists the options.
//
// main runs the launch steps in order, each able to end the run with a
// status, then plays: a new check before the game starts is one more step.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/ContentCheck.h"
#include "app/FrameStats.h"
#include "app/GameScreens.h"
#include "app/InputLatency.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "components/DataFolderLock.h"
#include "components/Preferences.h"
#include "platform/base/FrameProbe.h"
#include "platform/cli/CommandLine.h"
#include "platform/files/AppFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Director.h"
#include "platform/sdl/DesktopHost.h"
#include "platform/sdl/HostCommandLine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kProgram = "rokka";

// What the launch steps find out, in the order they find it.
struct Launch {
    Launch(int count, char** arguments) : argc(count), argv(arguments) {}

    int argc;
    char** argv;
    Clock::time_point started = Clock::now();
    platform::HostOptions host;
    rokka::ProgramOptions options;
    std::vector<rokka::ScriptStep> script;
    rokka::StartupSettings settings;
    std::string dataFolder;
};

// A step ends the run with its status, or lets the next one go on.
using Step = std::optional<int> (*)(Launch&);

std::optional<int> readCommandLine(Launch& launch) {
    rokka::registerGameScreens();
    launch.host.title = "Rokka";
    launch.host.application = kProgram;
    CLI::App app("Rokka: the Vietnamese six-card trick-taking game against five computer players.",
                 kProgram);
    platform::cli::setUp(app, ROKKA_VERSION);
    platform::addHostOptions(app, launch.host);
    rokka::addProgramOptions(app, launch.options, rokka::Screens::names());
    app.footer(
        "Without a display, set SDL_VIDEODRIVER=offscreen to draw offscreen (with --screenshot).");
    if (const std::optional<int> status = platform::cli::parse(app, launch.argc, launch.argv)) {
        return status;
    }
    platform::applyVerbosity(launch.host);
    return std::nullopt;
}

std::optional<int> readScript(Launch& launch) {
    const std::string& file = launch.options.scriptFile;
    if (file.empty()) {
        return std::nullopt;
    }
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    rokka::ParsedScript read = rokka::parseInputScript(text.str());
    if (read.error) {
        std::fprintf(stderr, "%s: --script %s: %s\n", kProgram, file.c_str(), read.error->c_str());
        return 2;
    }
    launch.script = std::move(read.steps);
    return std::nullopt;
}

// Beside the program (build/share/rokka or <prefix>/share/rokka), or the
// folder named by ROKKA_RESOURCES_DIR.
std::optional<int> findResources(Launch& launch) {
    launch.settings.resourceRoot = platform::findResourceFolder("rokka", "ROKKA_RESOURCES_DIR");
    if (launch.settings.resourceRoot.empty()) {
        std::fprintf(stderr, "%s: the game's files are missing (share/rokka beside the program)\n",
                     kProgram);
        return 1;
    }
    launch.settings.versionName = ROKKA_VERSION;
    launch.settings.versionCode = ROKKA_VERSION_CODE;
    launch.host.iconFile = launch.settings.resourceRoot + "Resources-main/iphonehd/app-icon.png";
    return std::nullopt;
}

// Missing or damaged content refuses the start with a word on screen, before
// the data folder is read, so that no deal is played on it.
std::optional<int> refuseDamagedContent(Launch& launch) {
    if (const auto problem = rokka::checkContent(launch.settings.resourceRoot)) {
        rokka::refuseToStart(*problem);
        return 1;
    }
    return std::nullopt;
}

// --data-dir, or the XDG data folder; the host keeps a writable folder that
// is already set.
std::optional<int> openDataFolder(Launch& launch) {
    platform::FileSystem* files = platform::FileSystem::getInstance();
    if (!launch.options.dataDirectory.empty()) {
        launch.settings.writablePath =
            std::filesystem::absolute(launch.options.dataDirectory).string();
        files->setWritablePath(launch.settings.writablePath);
    } else if (const std::string folder = platform::prepareDataFolder(kProgram); !folder.empty()) {
        files->setWritablePath(folder);
    }
    launch.dataFolder = files->getWritablePath();
    return std::nullopt;
}

// One game at a time on a data folder keeps its chips and saved game.
std::optional<int> lockDataFolder(Launch& launch) {
    // Destroyed after the stored data's writer, which may still write at exit.
    static rokka::DataFolderLock folderLock;
    switch (folderLock.acquire(launch.dataFolder)) {
        case rokka::DataFolderLock::Outcome::Held:
            break;
        case rokka::DataFolderLock::Outcome::HeldByAnother:
            std::fprintf(stderr,
                         "%s: another Rokka is already playing on the data folder %s; close it "
                         "first (one game at a time keeps its chips and saved game)\n",
                         kProgram, launch.dataFolder.c_str());
            return 1;
        case rokka::DataFolderLock::Outcome::Unavailable:
            // Nothing can be written there either, so no second game can
            // overwrite this one's data; the writes will say why they fail.
            break;
    }
    return std::nullopt;
}

// --fast: a fixed clock step, frames one after the other without waiting.
std::optional<int> paceFrames(Launch& launch) {
    if (launch.options.fast) {
        launch.host.paced = false;
        if (launch.host.frames == 0) {
            launch.host.frames = std::numeric_limits<int>::max();
        }
    }
    return std::nullopt;
}

// The frame-time figures of --bench, from the first frame's delay to every
// touch's answer on screen.
struct BenchRecorder {
    rokka::FrameStats stats;
    rokka::InputLatency input;
    Clock::time_point lastFrameEnd;
    double lastCpu = 0;

    void observe(platform::DesktopHost& host, rokka::AppDelegate& app, Clock::time_point started) {
        platform::FrameProbe::enableOnThisThread(true);
        host.setFrameObserver([this, &host, started](std::uint64_t frame, double seconds) {
            if (frame == 1) {
                stats.setLaunchToFirstFrame(
                    std::chrono::duration<double>(Clock::now() - started).count());
            }
            const bool drawn = frameEnded(host, seconds);
            countScreenTime(frame, drawn);
        });
        app.setLaunchObserver([this] {
            platform::FrameProbe::Totals phases;
            platform::FrameProbe::take(phases);
            stats.setLaunchPhases(phases);
        });
        app.setTouchObserver([this, &host](platform::Vec2 point) {
            input.touched(Clock::now());
            host.getRenderer()->watchPoint(point);
        });
    }

    // What the screen showing cost since the frame before (start-up, before
    // the first frame, is no screen's). It is at rest once the player has left
    // it alone past the decorations' rest by more than their longest cycle.
    void countScreenTime(std::uint64_t frame, bool drawn) {
        constexpr double kLongestCycleSeconds = 10;
        const Clock::time_point now = Clock::now();
        const double cpu = rokka::processCpuSeconds();
        if (frame > 1) {
            const platform::Director* director = platform::Director::getInstance();
            const bool atRest = director->getIdleSeconds() >=
                                director->getDecorationRestSeconds() + kLongestCycleSeconds;
            stats.addScreenTime(rokka::runningScreenName(),
                                std::chrono::duration<double>(now - lastFrameEnd).count(),
                                cpu - lastCpu, {drawn, atRest});
        }
        lastFrameEnd = now;
        lastCpu = cpu;
    }

    // Whether the frame drew anything.
    bool frameEnded(platform::DesktopHost& host, double seconds) {
        platform::FrameProbe::Totals phases;
        platform::FrameProbe::take(phases);
        platform::GlRenderer* renderer = host.getRenderer();
        const platform::GlRenderer::FrameStats drawn = renderer->getLastFrameStats();
        rokka::FrameDrawing drawing;
        drawing.skipped = drawn.skipped;
        drawing.whole = drawn.redrawnBoxes == 0;
        drawing.drawCalls = drawn.drawCalls;
        drawing.vertices = drawn.vertices;
        drawing.stencilClips = drawn.stencilClips;
        drawing.cachedDraws = drawn.cachedDraws;
        drawing.wholeCause = drawn.whole;
        stats.addFrame(seconds, drawing, phases);
        if (input.isWaiting()) {
            // The answer shows once the driver has drawn it.
            if (drawn.watchedPointChanged) {
                renderer->finish();
            }
            input.frameShown(drawn.watchedPointChanged, Clock::now());
            if (!input.isWaiting()) {
                renderer->watchPoint(std::nullopt);
            }
        }
        return !drawn.skipped;
    }

    bool write(const std::string& file) const {
        std::ofstream out(file);
        out << stats.toJson(rokka::Session::get().dealsFinished, input.toJsonMember());
        return static_cast<bool>(out);
    }
};

// Runs the game until it ends; the program's status.
int play(Launch& launch) {
    platform::DesktopHost host(launch.host);
    rokka::AppDelegate app(launch.settings, launch.options, std::move(launch.script));
    BenchRecorder bench;
    if (!launch.options.benchFile.empty()) {
        bench.observe(host, app, launch.started);
    }
    const int hostCode = host.run(app);
    const bool saved = rokka::Preferences::getInstance()->waitForWrites();
    rokka::Session::get().printLastLines();
    if (!saved) {
        std::fprintf(stderr,
                     "%s: the data file in %s could not be written; the chips and the game of "
                     "this run since the last save are lost\n",
                     kProgram, launch.dataFolder.c_str());
    }
    if (!launch.options.benchFile.empty() && !bench.write(launch.options.benchFile)) {
        std::fprintf(stderr, "%s: cannot write %s\n", kProgram, launch.options.benchFile.c_str());
        return 1;
    }
    if (hostCode != 0) {
        return hostCode;
    }
    return app.getExitCode() != 0 ? app.getExitCode() : saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Launch launch(argc, argv);
    for (const Step step : {readCommandLine, readScript, findResources, refuseDamagedContent,
                            openDataFolder, lockDataFolder, paceFrames}) {
        if (const std::optional<int> status = step(launch)) {
            return *status;
        }
    }
    return play(launch);
}
