#pragma once

#include <memory>
#include <string>

#include "services/AdsInterface.h"

namespace rokka {

// Builds an ads service of one kind: 1 is AdMob through its plug-in
// (GoogleAds), 0, 2 and 3 are networks this game does not run (NullAds);
// any other kind builds nothing.
class AdsBuilder {
public:
    explicit AdsBuilder(unsigned type) : type_(type) {}

    AdsBuilder& setAppAdId(std::string id);
    AdsBuilder& setBannerAdId(std::string id);
    AdsBuilder& setNativeExpressAdId(std::string id);
    AdsBuilder& setNativeAdvancedAdId(std::string id);
    AdsBuilder& setInterstitialAdId(std::string id);
    AdsBuilder& setRewardedVideoId(std::string id);

    std::unique_ptr<AdsInterface> build() const;

private:
    unsigned type_;
    std::string appId_;
    std::string bannerId_;
    std::string nativeExpressId_;
    std::string nativeAdvancedId_;
    std::string interstitialId_;
    std::string rewardedVideoId_;
};

}  // namespace rokka
