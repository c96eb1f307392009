#pragma once

#include <memory>
#include <thread>

#include "platform/plugin/Plugin.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/GoogleAds.h"
#include "services/ServiceLocator.h"
#include "velmora/plugin/VelmoraPluginManager.h"

namespace rokka_test {

// An ads plug-in with a video always ready and no interstitial, which
// reports whatever result codes the test sends from a thread of its own, as
// the real plug-in does.
class ScriptedAdsPlugin : public platform::plugin::Plugin {
public:
    ScriptedAdsPlugin() : Plugin("AdsAdmob") {
        using platform::plugin::PluginParams;
        using platform::plugin::PluginResult;
        for (const char* name : {"initialize", "createBannerAd", "moveAd", "loadInterstitialAd",
                                 "loadRewardedAd", "showInterstitialAd"}) {
            addMethod(name, [](const PluginParams&) { return PluginResult{}; });
        }
        addMethod("showAd", [this](const PluginParams&) {
            bannerShown = true;
            return PluginResult{};
        });
        addMethod("hideAd", [this](const PluginParams&) {
            bannerShown = false;
            return PluginResult{};
        });
        addMethod("showRewardedAd", [this](const PluginParams&) {
            ++shown;
            return PluginResult{};
        });
        addMethod("hasRewardedAd", [](const PluginParams&) { return true; });
        addMethod("hasInterstitialAd", [](const PluginParams&) { return false; });
        for (const char* name :
             {"getSizeInPixels", "getRealScreenWidthInPixels", "getRealScreenHeightInPixels"}) {
            addMethod(name, [](const PluginParams&) { return 0; });
        }
    }
    void send(int code) {
        std::thread([this, code] { reportResult(code, ""); }).join();
    }
    int shown = 0;
    // Whether the banner is up, as the last show or hide left it.
    bool bannerShown = false;
};

// House ads on (a scripted plug-in, returned) or off (no plug-in at all, null).
inline ScriptedAdsPlugin* useScriptedAds(bool on) {
    using platform::plugin::PluginRegistry;
    ScriptedAdsPlugin* plugin = nullptr;
    // The old service lets go of its plug-in before the registry drops it.
    rokka::ServiceLocator::deregisterAds();
    PluginRegistry::getInstance().clear();
    if (on) {
        PluginRegistry::getInstance().registerFactory("AdsAdmob", [&plugin] {
            auto made = std::make_unique<ScriptedAdsPlugin>();
            plugin = made.get();
            return made;
        });
    }
    rokka::ServiceLocator::registerAdsAdmob(std::make_unique<rokka::GoogleAds>(
        rokka::GoogleAds::Ids{"app", "banner", "", "", {"inter"}, {"reward"}}));
    return plugin;
}

// Drops the ads service, the plug-ins and the plug-in manager a test set up.
inline void dropAds() {
    rokka::ServiceLocator::deregisterAds();
    platform::plugin::PluginRegistry::getInstance().clear();
    velmora::plugin::VelmoraPluginManager::end();
}

}  // namespace rokka_test
