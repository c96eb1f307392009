// Checks every layout file under a folder against the game itself: valid
// JSON, a root node, class names the game registers a loader for, property
// names and kinds that the class's loader chain knows, well-formed values,
// includes that exist, sprite frames that are in the sheets they name,
// pictures that exist, text keys that are in both string tables, and nothing
// the game's own code logs as an error while it builds the layout. Prints one
// line per problem; exits 1 when there is any.
//
//   rokka-layout-check LAYOUTS [--resources DIR] [--search PATH]... (see --help)
//
// The layouts are read through the game's loaders, so the checker draws
// nothing but needs a GL context; without a display it uses SDL's offscreen
// driver.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "ContentCheck.h"
#include "common/LanguageSwitcher.h"
#include "components/Preferences.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "platform/base/Log.h"
#include "platform/cli/CommandLine.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopHost.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

bool isLayout(const std::string& text) {
    // A layout is a JSON object with a "root" member; other JSON is not ours to judge.
    return text.find("\"root\"") != std::string::npos;
}

// Binding problems need the owner a screen is opened with; the checker has none.
bool needsAnOwner(const std::string& problem) {
    return problem.find("is not bound") != std::string::npos ||
           problem.find("is not resolved") != std::string::npos ||
           problem.find("is not taken") != std::string::npos;
}

class Checker : public Application {
public:
    Checker(fs::path layouts, std::vector<std::string> search)
        : layouts_(std::move(layouts)), search_(std::move(search)) {}

    bool onLaunchFinished() override {
        auto* files = FileSystem::getInstance();
        // The game's widgets read stored settings (the language, the
        // background): a fresh store of their own, never the player's.
        char folder[] = "/tmp/rokka-layout-check-XXXXXX";
        if (mkdtemp(folder) == nullptr) {
            return false;
        }
        dataFolder_ = folder;
        files->setWritablePath(dataFolder_);
        files->setSavedDataKey(rokka::build::kFileKey);
        preferences_.initialize();
        files->setSearchPaths(search_);
        files->setSearchResolutionsOrder({"iphonehd", "resources-iphonehd"});
        loadFontAliases("font-aliases.plist");
        rokka::LanguageSwitcher::getInstance()->initialize();
        auto* director = Director::getInstance();
        director->setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
        director->setContentScaleFactor(2);  // the pictures are drawn for 2x
        director->runWithScene(Scene::create());
        run();
        director->end();
        preferences_.waitForWrites();
        std::error_code ignored;
        fs::remove_all(dataFolder_, ignored);
        return true;
    }

    int result() const { return problems_ == 0 ? 0 : 1; }

private:
    void run() {
        ContentCheck content({"configs/vi.lproj/strings.plist", "configs/en.lproj/strings.plist"});
        auto library = LoaderLibrary::create();
        rokka::registerGameSceneLoaders(*library);

        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(layouts_)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                paths.push_back(entry.path());
            }
        }
        std::sort(paths.begin(), paths.end());
        int layouts = 0;
        for (const auto& path : paths) {
            std::ifstream in(path);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            if (!isLayout(text)) {
                continue;
            }
            ++layouts;
            const std::string name = fs::relative(path, layouts_).string();
            std::vector<std::string> problems;
            // What the game's code logs as an error while it builds the layout
            // (a member of the wrong type, a label without its key) is a problem too.
            std::vector<std::string> logged;
            log::setSink([&logged](log::Level level, std::string_view line) {
                if (level >= log::Level::Error) {
                    logged.emplace_back(line);
                }
            });
            {
                LayoutReader reader(library);
                const auto root = reader.readText(text, nullptr, Size{480, 320});
                for (const auto& p : reader.getProblems()) {
                    if (!needsAnOwner(p)) {
                        problems.push_back(p);
                    }
                }
                if (!root && reader.getProblems().empty()) {
                    problems.emplace_back("no layout read");
                }
            }
            log::resetSink();
            for (const auto& line : logged) {
                // The reader's own reports are already in its problem list.
                if (std::none_of(problems.begin(), problems.end(), [&line](const std::string& p) {
                        return line.find(p) != std::string::npos;
                    })) {
                    problems.push_back("logged: " + line);
                }
            }
            const auto json = nlohmann::json::parse(text, nullptr, false);
            if (!json.is_discarded()) {
                for (auto& p : content.check(json)) {
                    problems.push_back(std::move(p));
                }
            }
            for (const auto& p : problems) {
                std::cout << name << ": " << p << "\n";
            }
            problems_ += static_cast<int>(problems.size());
        }
        std::cout << layouts << " layouts checked, " << problems_ << " problems\n";
    }

    fs::path layouts_;
    std::vector<std::string> search_;
    std::string dataFolder_;
    rokka::Preferences preferences_;
    int problems_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string layouts;
    std::string resources;
    std::vector<std::string> search;
    CLI::App app(
        "Checks every layout file under the LAYOUTS folder with the game's loaders; one line per "
        "problem, status 1 when there is any, 2 for a bad command line.",
        "rokka-layout-check");
    cli::setUp(app, ROKKA_VERSION);
    app.add_option("LAYOUTS", layouts, "the folder of the layout files")
        ->type_name("DIR")
        ->required()
        ->check(cli::existingFolder());
    app.add_option("--resources", resources, "the resource root of the content (default: LAYOUTS)")
        ->type_name("DIR")
        ->check(cli::existingFolder());
    app.add_option("--search", search,
                   "a search path under the resource root, repeatable (default: the game's "
                   "start-up search paths)")
        ->type_name("PATH")
        ->allow_extra_args(false);
    if (const std::optional<int> status = cli::parse(app, argc, argv)) {
        return *status;
    }
    if (resources.empty()) {
        resources = layouts;
    }
    if (search.empty()) {
        // The game's start-up search paths.
        search = {"Resources-gen",  "Resources-gen/scenes", "Resources-gen/fonts",
                  "Resources-main", "Resources-main/sound", "Resources-main/iphonehd"};
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    log::setLevel(log::Level::Error);  // problems are printed, once
    FileSystem::getInstance()->setResourceRoot(resources);

    Checker checker(fs::absolute(layouts), std::move(search));
    HostOptions options;
    options.title = "rokka-layout-check";
    options.windowWidth = 480;
    options.windowHeight = 320;
    options.frames = 1;
    options.paced = false;
    DesktopHost host(options);
    if (host.run(checker) != 0) {
        std::cerr << "rokka-layout-check: no GL context to build the layouts in\n";
        return 2;
    }
    return checker.result();
}
