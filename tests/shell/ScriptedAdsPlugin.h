#pragma once

#include <thread>

#include "platform/plugin/Plugin.h"

namespace rokka_test {

// An ads plug-in with a video always ready and no interstitial, which
// reports whatever result codes the test sends from a thread of its own, as
// the real plug-in does.
class ScriptedAdsPlugin : public platform::plugin::Plugin {
public:
    ScriptedAdsPlugin() : Plugin("AdsAdmob") {
        using platform::plugin::PluginParams;
        using platform::plugin::PluginResult;
        for (const char* name : {"initialize", "createBannerAd", "moveAd", "showAd", "hideAd",
                                 "loadInterstitialAd", "loadRewardedAd", "showInterstitialAd"})
            addMethod(name, [](const PluginParams&) { return PluginResult{}; });
        addMethod("showRewardedAd", [this](const PluginParams&) {
            ++shown;
            return PluginResult{};
        });
        addMethod("hasRewardedAd", [](const PluginParams&) { return true; });
        addMethod("hasInterstitialAd", [](const PluginParams&) { return false; });
        for (const char* name :
             {"getSizeInPixels", "getRealScreenWidthInPixels", "getRealScreenHeightInPixels"})
            addMethod(name, [](const PluginParams&) { return 0; });
    }
    void send(int code) {
        std::thread([this, code] { reportResult(code, ""); }).join();
    }
    int shown = 0;
};

}  // namespace rokka_test
