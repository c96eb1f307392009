// rokka: the game on the desktop. `rokka --help` lists the options.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/FrameStats.h"
#include "app/GameScreens.h"
#include "app/InputLatency.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "components/DataFolderLock.h"
#include "components/Preferences.h"
#include "platform/base/FrameProbe.h"
#include "platform/files/AppFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/sdl/DesktopHost.h"

namespace {

// Beside the program (build/share/rokka or <prefix>/share/rokka), or the
// folder named by ROKKA_RESOURCES_DIR.
std::string resourceRoot() {
    return platform::findResourceFolder("rokka", "ROKKA_RESOURCES_DIR");
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();
    rokka::registerGameScreens();
    const std::vector<std::string> screens = rokka::Screens::names();

    platform::HostOptions defaults;
    defaults.title = "Rokka";
    defaults.application = "rokka";
    platform::CommandLine line = platform::parseCommandLine(argc, argv, defaults, ROKKA_VERSION,
                                                            rokka::programOptionsHelp(screens));
    if (line.exitCode) {
        return *line.exitCode;
    }
    const rokka::ProgramOptionsResult parsed = rokka::parseProgramOptions(line.rest, screens);
    if (parsed.error) {
        std::fprintf(stderr, "%s: %s (see --help)\n", argv[0], parsed.error->c_str());
        return 2;
    }
    const rokka::ProgramOptions& options = parsed.options;

    std::vector<rokka::ScriptStep> script;
    if (!options.scriptFile.empty()) {
        std::ifstream file(options.scriptFile);
        std::stringstream text;
        text << file.rdbuf();
        rokka::ParsedScript read = rokka::parseInputScript(text.str());
        if (read.error) {
            std::fprintf(stderr, "%s: --script %s: %s\n", argv[0], options.scriptFile.c_str(),
                         read.error->c_str());
            return 2;
        }
        script = std::move(read.steps);
    }

    rokka::StartupSettings settings;
    settings.resourceRoot = resourceRoot();
    if (settings.resourceRoot.empty()) {
        std::fprintf(stderr, "%s: the game's files are missing (share/rokka beside the program)\n",
                     argv[0]);
        return 1;
    }
    settings.versionName = ROKKA_VERSION;
    settings.versionCode = ROKKA_VERSION_CODE;
    // The host keeps a writable folder that is already set.
    platform::FileSystem* files = platform::FileSystem::getInstance();
    if (!options.dataDirectory.empty()) {
        settings.writablePath = std::filesystem::absolute(options.dataDirectory).string();
        files->setWritablePath(settings.writablePath);
    } else if (const std::string folder = platform::prepareDataFolder("rokka"); !folder.empty()) {
        files->setWritablePath(folder);
    }
    // Destroyed after the stored data's writer, which may still write at exit.
    static rokka::DataFolderLock folderLock;
    const std::string dataFolder = files->getWritablePath();
    switch (folderLock.acquire(dataFolder)) {
        case rokka::DataFolderLock::Outcome::Held:
            break;
        case rokka::DataFolderLock::Outcome::HeldByAnother:
            std::fprintf(stderr,
                         "%s: another Rokka is already playing on the data folder %s; close it "
                         "first (one game at a time keeps its chips and saved game)\n",
                         argv[0], dataFolder.c_str());
            return 1;
        case rokka::DataFolderLock::Outcome::Unavailable:
            // Nothing can be written there either, so no second game can
            // overwrite this one's data; the writes will say why they fail.
            break;
    }

    line.options.iconFile = settings.resourceRoot + "Resources-main/iphonehd/app-icon.png";
    if (options.fast) {
        // A fixed clock step, frames one after the other without waiting.
        line.options.paced = false;
        if (line.options.frames == 0) {
            line.options.frames = std::numeric_limits<int>::max();
        }
    }
    platform::DesktopHost host(line.options);
    rokka::AppDelegate app(settings, options, std::move(script));
    rokka::FrameStats stats;
    rokka::InputLatency input;
    if (!options.benchFile.empty()) {
        platform::FrameProbe::enableOnThisThread(true);
        host.setFrameObserver([&stats, &input, &host, launched](std::uint64_t frame,
                                                                double seconds) {
            const auto now = std::chrono::steady_clock::now();
            if (frame == 1) {
                stats.setLaunchToFirstFrame(std::chrono::duration<double>(now - launched).count());
            }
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
            stats.addFrame(seconds, drawing, phases);
            if (input.isWaiting()) {
                // The answer shows once the driver has drawn it.
                if (drawn.watchedPointChanged) {
                    renderer->finish();
                }
                input.frameShown(drawn.watchedPointChanged, std::chrono::steady_clock::now());
                if (!input.isWaiting()) {
                    renderer->watchPoint(std::nullopt);
                }
            }
        });
        app.setLaunchObserver([&stats] {
            platform::FrameProbe::Totals phases;
            platform::FrameProbe::take(phases);
            stats.setLaunchPhases(phases);
        });
        app.setTouchObserver([&input, &host](platform::Vec2 point) {
            input.touched(std::chrono::steady_clock::now());
            host.getRenderer()->watchPoint(point);
        });
    }
    const int hostCode = host.run(app);
    const bool saved = rokka::Preferences::getInstance()->waitForWrites();
    rokka::Session::get().printLastLines();
    if (!saved) {
        std::fprintf(stderr,
                     "%s: the data file in %s could not be written; the chips and the game of "
                     "this run since the last save are lost\n",
                     argv[0], dataFolder.c_str());
    }

    if (!options.benchFile.empty()) {
        std::ofstream out(options.benchFile);
        out << stats.toJson(rokka::Session::get().dealsFinished, input.toJsonMember());
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], options.benchFile.c_str());
            return 1;
        }
    }
    if (hostCode != 0) {
        return hostCode;
    }
    return app.getExitCode() != 0 ? app.getExitCode() : saved ? 0 : 1;
}
