/*
 * Answers the game's named plug-in calls with desktop facts. registerDesktopPlugins() supplies a
 * factory for each plug-in, and their constructors bind method names to small lambdas. Application
 * calls go through a check of the id, then a search for its desktop entry, and only then a launch.
 * The device id is read from a file, or made and stored when no usable one is found.
 */
#include "platform/plugin/DesktopPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/system/OpenUrl.h"

namespace platform::plugin {

namespace {

// The user's folder comes first, then the shared ones. A variable set to nothing counts as unset,
// and empty parts are skipped: "/a::/b" gives "/a/applications" and "/b/applications".
std::vector<std::string> xdgApplicationFolders() {
    std::vector<std::string> folders;
    const char* home = std::getenv("HOME");
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        folders.push_back(std::string(dataHome) + "/applications");
    } else if (home && *home) {
        folders.push_back(std::string(home) + "/.local/share/applications");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::istringstream dirs(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty()) {
            folders.push_back(dir + "/applications");
        }
    }
    return folders;
}

// Starts gtk-launch without a shell and without waiting for it (a slow
// launcher must not hold the frame loop); "--" ends its options, so no id is
// ever read as one.
bool gtkLaunch(const std::string& id) {
    if (!spawnDetached({"gtk-launch", "--", id})) {
        log::warning("cannot start gtk-launch to open %s", log::printable(id).c_str());
        return false;
    }
    return true;
}

bool isHexId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

bool DesktopPlatform::isValidApplicationId(const std::string& id) {
    // The first character is a letter or digit, so an id is never an option
    // ("--help") nor a hidden or parent folder.
    return !id.empty() && id.size() <= 255 && std::isalnum(static_cast<unsigned char>(id[0])) &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) {
               // Taking unsigned char matters: isalnum is undefined for negative values, which
               // plain char can hold for non-ASCII bytes.
               return std::isalnum(c) || c == '.' || c == '_' || c == '-';
           });
}

bool DesktopPlatform::isAppInstalled(const std::string& id) const {
    // This comes before the id is joined into a path, so no slash can lead the search out of the
    // folders.
    if (!isValidApplicationId(id)) {
        log::warning("not an application id: \"%s\"", log::printable(id).c_str());
        return false;
    }
    const auto folders =
        facts_.applicationFolders.empty() ? xdgApplicationFolders() : facts_.applicationFolders;
    std::error_code error;
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        // The error_code overload does not throw, so a missing or unreadable folder just counts as
        // no match.
        return std::filesystem::is_regular_file(folder + "/" + id + ".desktop", error);
    });
}

DesktopPlatform::DesktopPlatform(DesktopFacts facts)
    : Plugin(kPlatformPluginName), facts_(std::move(facts)) {
    // The lambdas that capture this read facts_ at call time, so they must not outlive the
    // plug-in.
    addMethod("getMainScreenScale", [this](const PluginParams&) { return facts_.dipScale; });
    addMethod("getVersionCode", [this](const PluginParams&) { return facts_.app.versionCode; });
    addMethod("getVersionName", [this](const PluginParams&) { return facts_.app.versionName; });
    addMethod("isAppInstalled",
              [this](const PluginParams& p) { return isAppInstalled(paramAt<std::string>(p, 0)); });
    addMethod("openApplication", [this](const PluginParams& p) -> PluginResult {
        const std::string id = paramAt<std::string>(p, 0);
        // Either launcher therefore sees only a well-formed id that has a desktop entry.
        if (!isAppInstalled(id)) {
            return false;
        }
        return facts_.launcher ? facts_.launcher(id) : gtkLaunch(id);
    });
    addMethod("finishActivity", [](const PluginParams&) { return PluginResult{}; });
}

DesktopActivity::DesktopActivity(DesktopFacts facts) : Plugin(kActivityPluginName) {
    // Copied into the lambdas by value, because the facts parameter is gone once the constructor
    // returns.
    const AppInfo app = facts.app;
    const std::string writable = facts.writablePath;
    addMethod("getBundleId", [app](const PluginParams&) { return app.bundleId; });
    addMethod("getBuildCode", [app](const PluginParams&) { return app.buildCode; });
    addMethod("getUDID",
              [writable](const PluginParams&) { return loadOrCreateDeviceId(writable); });
    addMethod("getDeviceName", [](const PluginParams&) { return deviceName(); });
}

std::string loadOrCreateDeviceId(const std::string& writablePath) {
    FileSystem* files = FileSystem::getInstance();
    std::string folder = writablePath.empty() ? files->getWritablePath() : writablePath;
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    const std::string path = folder + "device-id";
    // The size is checked before reading, so a file of another length is never loaded. One of 32
    // bytes must still be all lowercase hex digits, as written below.
    if (files->getFileSize(path) == 32) {
        if (auto text = files->readText(path); text && isHexId(*text)) {
            return *text;
        }
    }
    std::random_device device("/dev/urandom");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // The low four bits pick one digit: 43 & 15 is 11, giving 'b'. The 32 digits together
        // carry 128 bits.
        id += kHex[device() & 15];
    }
    // A failed write still returns the id, but the next call finds no stored copy and makes a
    // different one.
    if (!files->writeText(path, id)) {
        log::warning("device id could not be kept in %s", path.c_str());
    }
    return id;
}

std::string deviceName() {
    char name[256] = {};
    // One byte is held back because a name cut to fit may come without its ending zero; the zeroed
    // buffer supplies it.
    if (gethostname(name, sizeof(name) - 1) != 0 || name[0] == 0) {
        return "desktop";
    }
    return name;
}

void registerDesktopPlugins(const DesktopFacts& facts) {
    PluginRegistry& registry = PluginRegistry::getInstance();
    // Each factory holds its own copy of the facts, so the caller's need not outlive this call.
    registry.registerFactory(kPlatformPluginName,
                             [facts] { return std::make_unique<DesktopPlatform>(facts); });
    registry.registerFactory(kActivityPluginName,
                             [facts] { return std::make_unique<DesktopActivity>(facts); });
}

}  // namespace platform::plugin
