/*
 * Walks the networks in order and gives the request to the first one able to serve it, skipping
 * null entries.
 */
#include "services/AdsFlow.h"

#include "services/ServiceLocator.h"

namespace rokka {

bool showInterstitialOrContinue(std::function<void()> done) {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads && ads->hasInterstitialAd()) {
            // Moving the callback inside the loop is sound because the function returns straight
            // after, so no later network sees the emptied one.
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

void showFirstBannerAd() {
    // Looks at the first entry alone: when it is null, no other network is tried.
    if (AdsInterface* ads = ServiceLocator::getAllAds().front()) {
        ads->showBannerAd();
    }
}

void hideAllBannerAds() {
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads) {
            ads->hideBannerAd();
        }
    }
}

}  // namespace rokka
