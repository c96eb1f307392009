#pragma once

#include <functional>

namespace rokka {

// How callers walk the ad networks of ServiceLocator::getAllAds(), AdMob first.

// Shows the interstitial of the first network that has one and hands it
// `done`; with none, runs `done` at once. True when an ad was shown.
bool showInterstitialOrContinue(std::function<void()> done);

// Starts the rewarded video of the first network that has one. False when none
// has: nothing is called, and the caller tells the player ("info_dialog_no_ads").
bool showRewardedVideoIfAny(std::function<void(bool)> result);

// The banner of the first network; while a dialog is open it shows once the
// last dialog has closed.
void showFirstBannerAd();
// The banners of every network.
void hideAllBannerAds();

// A banner is drawn over everything of the window, so none stands while a
// dialog is open: each dialog covers them while it is on the screen, and the
// banner wanted before comes back when the last one goes.
void coverBannersForDialog();
void uncoverBannersAfterDialog();

}  // namespace rokka
