#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/plugin/Plugin.h"

namespace velmora::plugin::ads {

// Where a named placement puts an ad on the screen.
enum class AdPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6,
};

// Sizes in the ad network's convention: -1 is the full screen width, -2 the
// automatic (banner) height; other numbers are dp.
inline constexpr int kFullWidth = -1;
inline constexpr int kAutoHeight = -2;

// The ad network plug-in's operations, each a call of the plug-in method of
// the same name. Remembers the size every ad was created with and which
// ids are the banner and the native express ad. A null plug-in (ads turned
// off) makes every call do nothing and every answer false or 0.
class AdmobProtocolAds {
public:
    explicit AdmobProtocolAds(platform::plugin::Plugin* plugin) : plugin_(plugin) {}

    platform::plugin::Plugin* getPlugin() const { return plugin_; }

    void initialize(const std::string& appId);
    void addTestDevice(const std::string& hash);
    void configMediationAdColony(const platform::plugin::TextMap& settings);

    void createBannerAd(const std::string& adId, int width, int height);
    void createNativeExpressAd(const std::string& adId, int width, int height);
    void createNativeAdvancedAd(const std::string& adId, int type, const std::string& layout,
                                int width, int height, const platform::plugin::TextMap& assets);
    void destroyAd(const std::string& adId);
    void showAd(const std::string& adId);
    void hideAd(const std::string& adId);
    // Pixels from the top-left corner of the screen.
    void moveAd(const std::string& adId, int x, int y);
    // The pixel position of a placement for the ad's recorded size.
    void moveAd(const std::string& adId, AdPosition position);

    int getSizeInPixels(int size);
    int getRealScreenWidthInPixels();
    int getRealScreenHeightInPixels();

    void showBannerAd(const std::string& adId, int width, int height);
    void moveBannerAd(AdPosition position);
    void hideBannerAd();
    void showNativeExpressAd(const std::string& adId, int width, int height);
    void moveNativeExpressAd(int x, int y);
    void hideNativeExpressAd();
    int getBannerWidthInPixels();
    int getBannerHeightInPixels();

    void loadInterstitialAd(const std::string& adId);
    bool hasInterstitialAd();
    void showInterstitialAd();
    void loadRewardedAd(const std::string& adId);
    bool hasRewardedAd();
    void showRewardedAd();

    // The size an ad was created with, or (0, 0) for an unknown id.
    std::pair<int, int> getRecordedSize(const std::string& adId) const;
    const std::string& getBannerId() const { return bannerId_; }
    const std::string& getNativeExpressId() const { return nativeExpressId_; }

private:
    void call(const char* method, const platform::plugin::PluginParams& params = {});

    platform::plugin::Plugin* plugin_;
    std::map<std::string, std::pair<int, int>> sizes_;
    std::string bannerId_;
    std::string nativeExpressId_;
};

// The assets a native advanced ad uses, as the map its creation passes on.
class NativeAdAdvancedDetailBuilder {
public:
#define VELMORA_ASSET(Name, key)                                        \
    NativeAdAdvancedDetailBuilder& setUsing##Name(bool used) {          \
        assets_[key] = used ? "true" : "false";                         \
        return *this;                                                   \
    }                                                                   \
    NativeAdAdvancedDetailBuilder& setUsing##Name##Id(std::string id) { \
        assets_[key] = std::move(id);                                   \
        return *this;                                                   \
    }
    VELMORA_ASSET(Healine, "asset_headline")
    VELMORA_ASSET(Body, "asset_body")
    VELMORA_ASSET(Image, "asset_image")
    VELMORA_ASSET(CallToAction, "asset_call_to_action")
    VELMORA_ASSET(Icon, "asset_icon")
    VELMORA_ASSET(Media, "asset_media")
    VELMORA_ASSET(StarRating, "asset_star_rating")
    VELMORA_ASSET(Store, "asset_store")
    VELMORA_ASSET(Price, "asset_price")
    VELMORA_ASSET(Advertiser, "asset_advertiser")
    VELMORA_ASSET(Logo, "asset_logo")
#undef VELMORA_ASSET

    platform::plugin::TextMap build() const {
        return assets_;
    }

private:
    platform::plugin::TextMap assets_;
};

}  // namespace velmora::plugin::ads
