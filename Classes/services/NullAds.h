/*
 * Stands in for an ad network where there is none, so callers need no null checks. Callbacks run
 * inside the call itself, before it returns, so a caller must have its own state ready first; an
 * empty callback is skipped.
 */
#pragma once

#include "services/AdsInterface.h"

namespace rokka {

// No ads at all: interstitials continue at once, videos fail at once.
class NullAds final : public AdsInterface {
public:
    void showBannerAd() override {}
    void hideBannerAd() override {}
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(std::function<void()> done) override {
        if (done) {
            done();
        }
    }
    bool hasInterstitialAd() override { return false; }
    void showRewardedVideo(std::function<void(bool)> result) override {
        if (result) {
            result(false);
        }
    }
    bool hasRewardedVideo() override { return false; }
    platform::Size getBannerAdSize() override { return {}; }
};

}  // namespace rokka
