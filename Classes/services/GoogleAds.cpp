/*
 * Runs the plug-in's banner, native, interstitial and rewarded ads and turns its result codes back
 * into the callers' callbacks. Construction asks for a first interstitial and a first rewarded
 * video; showing one queues the callback, a report from the plug-in empties that queue, and a
 * close also loads the next ad. Reports arrive on the plug-in's thread and are passed to the main
 * thread before they touch the queues. Sizes and positions come in points and are converted for
 * the plug-in.
 */
#include "services/GoogleAds.h"

#include "Utility/UnitConversion.h"
#include "platform/scene/Director.h"
#include "velmora/plugin/VelmoraPluginManager.h"

namespace rokka {

namespace {

using velmora::plugin::AdsPluginType;
using velmora::plugin::VelmoraPluginManager;
using namespace velmora::plugin::ads;

// Takes turns through the ids: from a, b, c it returns a and leaves b, c, a. The queue must not be
// empty, which both callers check first.
std::string rotate(std::deque<std::string>& ids) {
    std::string id = ids.front();
    ids.pop_front();
    ids.push_back(id);
    return id;
}

}  // namespace

// The id queues are filled from the member `ids_`, not from the parameter, which has been moved
// from by then; `ids_` must therefore stay declared before them in the class.
GoogleAds::GoogleAds(Ids ids)
    : ids_(std::move(ids)),
      interstitialIds_(ids_.interstitials.begin(), ids_.interstitials.end()),
      rewardedIds_(ids_.rewarded.begin(), ids_.rewarded.end()),
      ads_(VelmoraPluginManager::getInstance()->loadAdsPlugin(AdsPluginType::Admob)),
      receiver_(std::make_shared<Receiver>(Receiver{this})) {
    ads_.initialize(ids_.app);
    loadInterstitialAd();
    loadRewardedVideo();
    if (auto* plugin = ads_.getPlugin()) {
        // Weak, because the receiver holds a plain pointer to this object: a strong copy in the
        // listener could keep the receiver alive past the destructor, and a late report would then
        // reach a destroyed object.
        std::weak_ptr<Receiver> receiver = receiver_;
        // Runs on the plug-in's thread: only the copies cross over.
        plugin->setResultListener([receiver](int code, const std::string&) {
            platform::Director::getInstance()->runOnMainThread([receiver, code] {
                if (auto alive = receiver.lock()) {
                    alive->ads->handleResult(code);
                }
            });
        });
    }
    ads_.createBannerAd(ids_.banner, kFullWidth, kAutoHeight);
    ads_.moveAd(ids_.banner, AdPosition::BottomCenter);
}

GoogleAds::~GoogleAds() {
    // Goes first, so that a report still waiting for the main thread finds nothing to lock and is
    // dropped.
    receiver_.reset();
    if (auto* plugin = ads_.getPlugin()) {
        plugin->setResultListener({});
        VelmoraPluginManager::getInstance()->unloadAdsPlugin(AdsPluginType::Admob);
    }
}

void GoogleAds::showBannerAd() {
    ads_.showAd(ids_.banner);
}

void GoogleAds::hideBannerAd() {
    ads_.hideAd(ids_.banner);
}

void GoogleAds::showNativeExpressAd(float width, float height, float x, float y) {
    const UnitScales scales = UnitScales::current();
    // The plug-in takes the size in dp but the position in pixels, hence the two conversions.
    ads_.showNativeExpressAd(ids_.nativeExpress, static_cast<int>(scales.pointToDp(width)),
                             static_cast<int>(scales.pointToDp(height)));
    ads_.moveNativeExpressAd(static_cast<int>(scales.pointToPixel(x)),
                             static_cast<int>(scales.pointToPixel(y)));
}

void GoogleAds::hideNativeExpressAd() {
    ads_.hideNativeExpressAd();
}

void GoogleAds::showNativeAdvancedAd(int type, const std::string& layout, float width, float height,
                                     float x, float y, const platform::plugin::TextMap& assets) {
    const UnitScales scales = UnitScales::current();
    ads_.createNativeAdvancedAd(ids_.nativeAdvanced, type, layout,
                                static_cast<int>(scales.pointToDp(width)),
                                static_cast<int>(scales.pointToDp(height)), assets);
    ads_.showAd(ids_.nativeAdvanced);
    ads_.moveAd(ids_.nativeAdvanced, static_cast<int>(scales.pointToPixel(x)),
                static_cast<int>(scales.pointToPixel(y)));
}

void GoogleAds::hideNativeAdvancedAd() {
    ads_.hideAd(ids_.nativeAdvanced);
}

void GoogleAds::loadInterstitialAd() {
    if (!interstitialIds_.empty()) {
        ads_.loadInterstitialAd(rotate(interstitialIds_));
    }
}

void GoogleAds::loadRewardedVideo() {
    if (!rewardedIds_.empty()) {
        ads_.loadRewardedAd(rotate(rewardedIds_));
    }
}

void GoogleAds::showInterstitialAd(std::function<void()> done) {
    if (hasInterstitialAd()) {
        // Queued before the ad is shown, so that the report of its closing finds the callback.
        interstitialDone_.push_back(std::move(done));
        ads_.showInterstitialAd();
        return;
    }
    if (done) {
        done();
    }
    loadInterstitialAd();
}

bool GoogleAds::hasInterstitialAd() {
    return ads_.hasInterstitialAd();
}

void GoogleAds::showRewardedVideo(std::function<void(bool)> result) {
    if (hasRewardedVideo()) {
        rewardedResults_.push_back(std::move(result));
        ads_.showRewardedAd();
        return;
    }
    if (result) {
        result(false);
    }
    // The caller has already been told false; this load gives a later call a chance, with the next
    // id in turn.
    loadRewardedVideo();
}

bool GoogleAds::hasRewardedVideo() {
    return ads_.hasRewardedAd();
}

platform::Size GoogleAds::getBannerAdSize() {
    const UnitScales scales = UnitScales::current();
    return {scales.pixelToPoint(static_cast<float>(ads_.getSizeInPixels(kFullWidth))),
            scales.pixelToPoint(static_cast<float>(ads_.getSizeInPixels(kAutoHeight)))};
}

void GoogleAds::handleResult(int code) {
    // Callbacks may show or ask for more ads: each is taken off its queue
    // before it runs, and only the ones queued before the report are run.
    switch (code) {
        case kInterstitialClosed: {
            auto waiting = std::move(interstitialDone_);
            // A moved-from deque has no promised content, so it is emptied explicitly before
            // callbacks can add to it.
            interstitialDone_.clear();
            for (auto& done : waiting) {
                if (done) {
                    done();
                }
            }
            loadInterstitialAd();
            break;
        }
        case kRewardedClosed:
        // An earned reward answers the waiting callbacks with true and empties the queue, so the
        // close that follows finds none of them left and only loads the next video. A close with
        // no reward before it answers them with false.
        case kRewardEarned: {
            auto waiting = std::move(rewardedResults_);
            rewardedResults_.clear();
            for (auto& result : waiting) {
                if (result) {
                    result(code == kRewardEarned);
                }
            }
            if (code == kRewardedClosed) {
                loadRewardedVideo();
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace rokka
