#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/plugin/Plugin.h"

namespace platform::plugin {

// Names under which the desktop host registers its plug-ins.
inline constexpr const char* kPlatformPluginName = "Platform";
// The device facts answer under the name the game's configuration code asks for.
inline constexpr const char* kActivityPluginName = "com/zub/AppActivity";

// What the application tells the platform about itself (its build settings).
struct AppInfo {
    std::string bundleId;
    std::string buildCode;
    std::string versionCode;
    std::string versionName;
};

struct DesktopFacts {
    AppInfo app;
    // Device pixels per density-independent pixel (display DPI / 160).
    float dipScale = 1.0f;
    // Where the device id is kept.
    std::string writablePath;
    // Folders holding desktop entries ("<id>.desktop") of installed
    // applications; empty means the XDG data folders.
    std::vector<std::string> applicationFolders;
    // Spawns an installed application by its id; empty means gtk-launch,
    // started detached.
    std::function<bool(const std::string& id)> launcher;
};

// The platform protocol: "getMainScreenScale" (float), "getVersionCode",
// "getVersionName" (text), "isAppInstalled", "openApplication" (text -> bool)
// and "finishActivity" (nothing; a desktop has no activity to finish, the
// caller ends the frame loop itself).
class DesktopPlatform : public Plugin {
public:
    explicit DesktopPlatform(DesktopFacts facts);

    // True for an application id made only of letters, digits, '.', '_' and
    // '-', starting with a letter or digit: ids come from the configuration
    // server and must never name a path or read as an option.
    static bool isValidApplicationId(const std::string& id);
    bool isAppInstalled(const std::string& id) const;

private:
    DesktopFacts facts_;
};

// The device facts: "getBundleId", "getBuildCode", "getUDID" and
// "getDeviceName", each a text.
class DesktopActivity : public Plugin {
public:
    explicit DesktopActivity(DesktopFacts facts);
};

// A random id made on the first run and kept in "device-id" in the writable
// folder; a missing or damaged file gets a new id.
std::string loadOrCreateDeviceId(const std::string& writablePath);

// The host name, or "desktop" when it cannot be read.
std::string deviceName();

// Registers both plug-ins' factories with the registry.
void registerDesktopPlugins(const DesktopFacts& facts);

}  // namespace platform::plugin
