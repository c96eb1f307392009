// Checks every layout file under a resource folder: valid JSON, a root node,
// known class names, known property kinds with well-formed values, includes
// that exist. Prints one line per problem; exits 1 when there is any.
//
//   rokka-layout-check RESOURCES [--classes FILE]... [--search PATH]... [--help] [--version]

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutReader.h"
#include "platform/scene/Node.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Accepts every well-formed property: the checker judges the file, not the code.
class AcceptingLoader : public NodeLoader {
public:
    void handleCheck(Node*, Node*, const std::string&, bool, LayoutReader&) override {}
    void handleByte(Node*, Node*, const std::string&, std::uint8_t, LayoutReader&) override {}
    void handleInteger(Node*, Node*, const std::string&, int, LayoutReader&) override {}
    void handleLabelledInteger(Node*, Node*, const std::string&, int, LayoutReader&) override {}
    void handleFloat(Node*, Node*, const std::string&, float, LayoutReader&) override {}
    void handleScaledFloat(Node*, Node*, const std::string&, float, LayoutReader&) override {}
    void handlePoint(Node*, Node*, const std::string&, Vec2, LayoutReader&) override {}
    void handleSize(Node*, Node*, const std::string&, Size, LayoutReader&) override {}
    void handleColor(Node*, Node*, const std::string&, Color3B, LayoutReader&) override {}
    void handleFontName(Node*, Node*, const std::string&, const std::string&, LayoutReader&) override {}
    void handleText(Node*, Node*, const std::string&, const std::string&, LayoutReader&) override {}
    void handleString(Node*, Node*, const std::string&, const std::string&, LayoutReader&) override {}
    void handleSpriteFrame(Node*, Node*, const std::string&, const SpriteFrameValue&, LayoutReader&) override {}
    void handleBlock(Node*, Node*, const std::string&, const BlockValue&, LayoutReader&) override {}
    void handleBlockControl(Node*, Node*, const std::string&, const BlockControlValue&, LayoutReader&) override {}
};

bool readClasses(const std::string& file, std::set<std::string>& classes) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << "cannot read " << file << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        classes.insert(line);
    }
    return true;
}

bool isLayout(const fs::path& file) {
    // A layout is a JSON object with a "root" member; other JSON is not ours to judge.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("\"root\"") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources;
    std::set<std::string> classes;
    std::vector<std::string> search;
    const std::string program = "rokka-layout-check";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--classes" || arg == "--search") && i + 1 >= argc) {
            return rokka_tools::usageError(program, arg + " wants a value");
        }
        if (arg == "--classes") {
            if (!readClasses(argv[++i], classes)) return 2;
        } else if (arg == "--search") {
            search.emplace_back(argv[++i]);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: rokka-layout-check RESOURCES [--classes FILE]... [--search PATH]...\n"
                         "  Checks every layout file under the RESOURCES folder; one line per\n"
                         "  problem, status 1 when there is any, 2 for a bad command line.\n"
                         "  --classes FILE  class names a layout may use, one a line\n"
                         "  --search PATH   a search path under RESOURCES (default Resources-gen,\n"
                         "                  Resources-gen/scenes, Resources-main)\n";
            return 0;
        } else if (arg == "--version") {
            std::cout << program << " " << ROKKA_VERSION << "\n";
            return 0;
        } else if (arg.starts_with("-")) {
            return rokka_tools::usageError(program, "unknown option '" + arg + "'");
        } else if (!resources.empty()) {
            return rokka_tools::usageError(program, "one resource folder, not '" + resources + "' and '" + arg + "'");
        } else {
            resources = arg;
        }
    }
    if (resources.empty()) {
        return rokka_tools::usageError(program, "no resource folder given");
    }
    if (!fs::is_directory(resources)) {
        return rokka_tools::usageError(program, "'" + resources + "' is no folder");
    }
    if (classes.empty()) classes.insert("Node");
    if (search.empty()) search = {"Resources-gen", "Resources-gen/scenes", "Resources-main"};

    log::setLevel(log::Level::Error);  // problems are printed below, once
    auto* files = FileSystem::getInstance();
    files->setResourceRoot(resources);
    files->setSearchPaths(search);

    auto library = LoaderLibrary::create();
    auto loader = makeRef<AcceptingLoader>();
    for (const auto& name : classes) library->registerLoader(name, loader);

    int problems = 0;
    int layouts = 0;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        if (!isLayout(path)) continue;
        ++layouts;
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LayoutReader reader(library);
        const auto root = reader.readText(text, nullptr, Size{480, 320});
        for (const auto& p : reader.getProblems()) {
            // Binding problems need the game's code; the checker judges the file alone.
            if (p.find("is not bound") != std::string::npos || p.find("is not resolved") != std::string::npos ||
                p.find("is not taken") != std::string::npos) {
                continue;
            }
            std::cout << fs::relative(path, resources).string() << ": " << p << "\n";
            ++problems;
        }
        if (!root && reader.getProblems().empty()) {
            std::cout << fs::relative(path, resources).string() << ": no layout read\n";
            ++problems;
        }
    }
    std::cout << layouts << " layouts checked, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}
