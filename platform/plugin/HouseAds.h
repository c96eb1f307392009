#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/plugin/Plugin.h"

namespace platform::plugin {

inline constexpr const char* kHouseAdsPluginName = "AdsAdmob";

// Result codes the ads plug-in reports.
inline constexpr int kInterstitialClosed = 63;
inline constexpr int kRewardedClosed = 74;
inline constexpr int kRewardEarned = 75;

// What the player sees of the house ads; the plug-in decides when.
class HouseAdsPresenter {
public:
    virtual ~HouseAdsPresenter() = default;
    // The banner strip, in window pixels from the top-left corner.
    virtual void setBanner(bool visible, int x, int y, int width, int height) = 0;
    virtual void showInterstitial(std::function<void()> closed) = 0;
    // `earned` when the countdown has run out, `closed` when the player closes it.
    virtual void showRewarded(double seconds, std::function<void()> earned,
                              std::function<void()> closed) = 0;
};

// Our own ads served inside the window under the ads plug-in's method names:
// a banner strip, an interstitial card and a rewarded "video" with a
// countdown. Loads complete after a short delay, as a network's would, and
// results are reported from the plug-in's own thread, so the game's hand-off
// to the main thread is exercised for real.
class HouseAds : public Plugin {
public:
    struct Options {
        // What the house has to show. Without interstitials no load ever
        // completes (the game goes on at once, as with a network that has
        // nothing to fill); without banners the strip is never shown.
        bool interstitials = true;
        bool banners = true;
        double loadDelaySeconds = 0.8;
        double rewardedSeconds = 5.0;
        float dipScale = 1.0f;
        // Window size in pixels.
        std::function<std::pair<int, int>()> screenSize;
        // Seconds on a steady clock; the default reads std::chrono::steady_clock.
        std::function<double()> clock;
    };

    HouseAds(Options options, std::shared_ptr<HouseAdsPresenter> presenter);
    ~HouseAds() override;

private:
    struct Placement {
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        bool visible = false;
    };
    // A load in progress or done: ready once the clock passes `readyAt`.
    struct Load {
        bool requested = false;
        double readyAt = 0;
    };

    double now() const;
    bool isReady(const Load& load) const;
    int sizeInPixels(int size) const;
    void createAd(const std::string& id, int width, int height);
    void updateBanner(const std::string& id);
    void send(int code, std::string message);
    void runSender();

    Options options_;
    std::shared_ptr<HouseAdsPresenter> presenter_;
    std::map<std::string, Placement> placements_;
    Load interstitial_;
    Load rewarded_;
    bool showing_ = false;

    std::mutex queueMutex_;
    std::condition_variable queueReady_;
    std::deque<std::pair<int, std::string>> queue_;
    bool stopping_ = false;
    std::thread sender_;
};

}  // namespace platform::plugin
