#pragma once

#include <functional>

#include "platform/base/Geometry.h"

namespace rokka {

// One ad network. Results may be reported from another thread by the network;
// implementations hand them to the main thread before calling back.
class AdsInterface {
public:
    virtual ~AdsInterface() = default;

    virtual void showBannerAd() = 0;
    virtual void hideBannerAd() = 0;
    // Position and size in points.
    virtual void showNativeExpressAd(float width, float height, float x, float y) = 0;
    virtual void hideNativeExpressAd() = 0;
    // `done` runs once the interstitial has closed (or could not show).
    virtual void showInterstitialAd(std::function<void()> done) = 0;
    virtual bool hasInterstitialAd() = 0;
    // `result` receives true when the video was watched to the end.
    virtual void showRewardedVideo(std::function<void(bool)> result) = 0;
    virtual bool hasRewardedVideo() = 0;
    // In points; (0, 0) while no banner is shown.
    virtual platform::Size getBannerAdSize() = 0;
};

}  // namespace rokka
