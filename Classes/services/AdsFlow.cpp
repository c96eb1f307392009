/*
 * Picks the ad network for each request by walking the service locator's list in order, and keeps
 * the banner off the screen while dialogs are open. A callback is moved into the first network
 * that has an ad ready, and the walk ends there. The banner functions share one state, so a wish
 * to show made under a dialog waits until the count of dialogs is back at zero.
 */
#include "services/AdsFlow.h"

#include "services/ServiceLocator.h"

namespace rokka {

bool showInterstitialOrContinue(std::function<void()> done) {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads && ads->hasInterstitialAd()) {
            ads->showInterstitialAd(std::move(done));
            return true;
        }
    }
    if (done) {
        done();
    }
    return false;
}

bool showRewardedVideoIfAny(std::function<void(bool)> result) {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads && ads->hasRewardedVideo()) {
            ads->showRewardedVideo(std::move(result));
            return true;
        }
    }
    return false;
}

namespace {

struct BannerState {
    // Dialogs on the screen now.
    unsigned covering = 0;
    // The last ask was to show it.
    bool wanted = false;
};

BannerState& bannerState() {
    static BannerState state;
    return state;
}

void hideEveryBanner() {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads) {
            ads->hideBannerAd();
        }
    }
}

void showTheFirstBanner() {
    const auto all = ServiceLocator::getAllAds();
    if (!all.empty() && all.front() != nullptr) {
        all.front()->showBannerAd();
    }
}

}  // namespace

void showFirstBannerAd() {
    bannerState().wanted = true;
    if (bannerState().covering == 0) {
        showTheFirstBanner();
    }
}

void hideAllBannerAds() {
    // Forgetting the wish keeps the last closing dialog from bringing the banner back.
    bannerState().wanted = false;
    hideEveryBanner();
}

void coverBannersForDialog() {
    if (bannerState().covering++ == 0) {
        hideEveryBanner();
    }
}

void uncoverBannersAfterDialog() {
    BannerState& state = bannerState();
    // Without a matching cover the unsigned count would wrap below zero.
    if (state.covering == 0) {
        return;
    }
    if (--state.covering == 0 && state.wanted) {
        showTheFirstBanner();
    }
}

}  // namespace rokka
