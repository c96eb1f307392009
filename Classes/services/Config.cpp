#include "services/Config.h"

#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/Plugin.h"
#include "services/PlatformPlugins.h"

namespace rokka {

namespace {

std::string activityText(const char* method) {
    auto* activity = findPlatformPlugin(platform::plugin::kActivityPluginName);
    return activity ? activity->callText(method) : std::string();
}

}  // namespace

Config& Config::getInstance() {
    static Config config;
    return config;
}

std::string Config::getBundleId() const {
    return activityText("getBundleId");
}
std::string Config::getBuildCode() const {
    return activityText("getBuildCode");
}
std::string Config::getUDID() const {
    return activityText("getUDID");
}
std::string Config::getDeviceName() const {
    return activityText("getDeviceName");
}

}  // namespace rokka
