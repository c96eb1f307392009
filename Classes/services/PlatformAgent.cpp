/*
 * Forwards each question to the platform plug-in by method name and supplies a fallback when there
 * is none. The plug-in is looked up again on every call and its pointer is never stored, so it may
 * appear or go between calls.
 */
#include "services/PlatformAgent.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/Plugin.h"
#include "platform/scene/Director.h"
#include "services/PlatformPlugins.h"

namespace rokka {

PlatformAgent& PlatformAgent::getInstance() {
    static PlatformAgent agent;
    return agent;
}

platform::plugin::Plugin* PlatformAgent::plugin() {
    return findPlatformPlugin(platform::plugin::kPlatformPluginName);
}

float PlatformAgent::getDipScale() {
    auto* p = plugin();
    // Without a plug-in the scale is 1 and passes the check below unlogged.
    const float scale = p ? p->callFloat("getMainScreenScale") : 1.0f;
    // Every dp conversion divides by it.
    if (!std::isfinite(scale) || scale <= 0) {
        platform::log::warning("platform reports a screen scale of %g; using 1", scale);
        return 1.0f;
    }
    return scale;
}

std::string PlatformAgent::getVersionCode() {
    auto* p = plugin();
    return p ? p->callText("getVersionCode") : std::string();
}

std::string PlatformAgent::getVersionName() {
    auto* p = plugin();
    return p ? p->callText("getVersionName") : std::string();
}

bool PlatformAgent::isAppInstalled(const std::string& package) {
    auto* p = plugin();
    return p && p->callBool("isAppInstalled", {package});
}

bool PlatformAgent::openApplication(const std::string& package) {
    auto* p = plugin();
    return p && p->callBool("openApplication", {package});
}

// The plug-in is asked first, while the frame loop is still running; the loop is ended with or
// without a plug-in.
void PlatformAgent::exitApplication() {
    if (auto* p = plugin()) {
        p->call("finishActivity");
    }
    platform::Director::getInstance()->end();
}

}  // namespace rokka
