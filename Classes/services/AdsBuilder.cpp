/*
 * Collects the ad ids through chained setters and turns them into a service in build(), which
 * picks the implementation by the kind given at construction. Ids that are not set stay empty, and
 * the null kinds ignore them all.
 */
#include "services/AdsBuilder.h"

#include "services/GoogleAds.h"
#include "services/NullAds.h"

namespace rokka {

AdsBuilder& AdsBuilder::setAppAdId(std::string id) {
    appId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setBannerAdId(std::string id) {
    bannerId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setNativeExpressAdId(std::string id) {
    nativeExpressId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setNativeAdvancedAdId(std::string id) {
    nativeAdvancedId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setInterstitialAdId(std::string id) {
    interstitialId_ = std::move(id);
    return *this;
}

AdsBuilder& AdsBuilder::setRewardedVideoId(std::string id) {
    rewardedVideoId_ = std::move(id);
    return *this;
}

// Copies the ids rather than moving them, so one builder can build more than once.
std::unique_ptr<AdsInterface> AdsBuilder::build() const {
    switch (type_) {
        case 0:
        case 2:
        case 3:
            return std::make_unique<NullAds>();
        case 1:
            // The ids are matched by position, so their order must follow the fields of
            // GoogleAds::Ids. The last two are lists, here of one id each.
            return std::make_unique<GoogleAds>(GoogleAds::Ids{appId_,
                                                              bannerId_,
                                                              nativeExpressId_,
                                                              nativeAdvancedId_,
                                                              {interstitialId_},
                                                              {rewardedVideoId_}});
        default:
            // An unknown kind gives null, not a NullAds, so the caller has to check the result.
            return nullptr;
    }
}

}  // namespace rokka
