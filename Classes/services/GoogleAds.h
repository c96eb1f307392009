#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/plugin/PluginValue.h"
#include "services/AdsInterface.h"
#include "velmora/plugin/AdmobProtocolAds.h"

namespace rokka {

// Ads through the "AdsAdmob" plug-in. Unit ids rotate: each load takes the id
// at the front of its queue and moves it to the back. The plug-in reports
// results from its own thread; they are handed to the main thread, where code
// 63 runs the waiting interstitial continuations, 74 ends the waiting
// rewarded views unrewarded and 75 rewards them. Without the plug-in (house
// ads turned off) every call behaves as with no ad available.
class GoogleAds final : public AdsInterface {
public:
    static constexpr int kInterstitialClosed = 63;
    static constexpr int kRewardedClosed = 74;
    static constexpr int kRewardEarned = 75;

    struct Ids {
        std::string app;
        std::string banner;
        std::string nativeExpress;
        std::string nativeAdvanced;
        std::vector<std::string> interstitials;
        std::vector<std::string> rewarded;
    };

    explicit GoogleAds(Ids ids);
    ~GoogleAds() override;
    GoogleAds(const GoogleAds&) = delete;
    GoogleAds& operator=(const GoogleAds&) = delete;

    void showBannerAd() override;
    void hideBannerAd() override;
    void showNativeExpressAd(float width, float height, float x, float y) override;
    void hideNativeExpressAd() override;
    void showInterstitialAd(std::function<void()> done) override;
    bool hasInterstitialAd() override;
    void showRewardedVideo(std::function<void(bool)> result) override;
    bool hasRewardedVideo() override;
    platform::Size getBannerAdSize() override;

    // Size and position in points.
    void showNativeAdvancedAd(int type, const std::string& layout, float width, float height,
                              float x, float y, const platform::plugin::TextMap& assets);
    void hideNativeAdvancedAd();

    void loadInterstitialAd();
    void loadRewardedVideo();

    // What a result code does, on the main thread.
    void handleResult(int code);

    bool hasPlugin() const { return ads_.getPlugin() != nullptr; }
    std::size_t getPendingInterstitials() const { return interstitialDone_.size(); }
    std::size_t getPendingRewarded() const { return rewardedResults_.size(); }

private:
    // Shared with the tasks the plug-in's reports post, so a report that
    // arrives after the service is gone finds nobody and does nothing.
    struct Receiver {
        GoogleAds* ads;
    };

    Ids ids_;
    std::deque<std::string> interstitialIds_;
    std::deque<std::string> rewardedIds_;
    std::deque<std::function<void()>> interstitialDone_;
    std::deque<std::function<void(bool)>> rewardedResults_;
    velmora::plugin::ads::AdmobProtocolAds ads_;
    std::shared_ptr<Receiver> receiver_;
};

}  // namespace rokka
