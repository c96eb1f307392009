/*
 * Forwards ad requests to a plug-in by method name and keeps the little state that placement
 * needs. Creating an ad records its size; moving it to a named position reads that size back, has
 * the plug-in convert it to pixels and works out the top-left corner from the screen size. An ad
 * must therefore be created through this object before a named position can take its size into
 * account. The banner and native express shortcuts act on the id given to their latest show call.
 */
#include "velmora/plugin/AdmobProtocolAds.h"

namespace velmora::plugin::ads {

using platform::plugin::PluginParams;

void AdmobProtocolAds::call(const char* method, const PluginParams& params) {
    // This check covers the requests without an answer; methods that return a value test plugin_
    // themselves.
    if (plugin_ != nullptr) {
        plugin_->call(method, params);
    }
}

void AdmobProtocolAds::initialize(const std::string& appId) {
    call("initialize", {appId});
}

void AdmobProtocolAds::addTestDevice(const std::string& hash) {
    call("addTestDevice", {hash});
}

void AdmobProtocolAds::configMediationAdColony(const platform::plugin::TextMap& settings) {
    call("configMediationAdColony", {settings});
}

void AdmobProtocolAds::createBannerAd(const std::string& adId, int width, int height) {
    // The size is recorded even without a plug-in, and creating the same id again replaces it.
    sizes_[adId] = {width, height};
    call("createBannerAd", {adId, width, height});
}

void AdmobProtocolAds::createNativeExpressAd(const std::string& adId, int width, int height) {
    sizes_[adId] = {width, height};
    call("createNativeExpressAd", {adId, width, height});
}

void AdmobProtocolAds::createNativeAdvancedAd(const std::string& adId, int type,
                                              const std::string& layout, int width, int height,
                                              const platform::plugin::TextMap& assets) {
    sizes_[adId] = {width, height};
    call("createNativeAdvancedAd", {adId, type, layout, width, height, assets});
}

void AdmobProtocolAds::destroyAd(const std::string& adId) {
    // Later lookups of this id give (0, 0). The remembered banner and native express ids stay as
    // they are.
    sizes_.erase(adId);
    call("destroyAd", {adId});
}

void AdmobProtocolAds::showAd(const std::string& adId) {
    call("showAd", {adId});
}

void AdmobProtocolAds::hideAd(const std::string& adId) {
    call("hideAd", {adId});
}

void AdmobProtocolAds::moveAd(const std::string& adId, int x, int y) {
    call("moveAd", {adId, x, y});
}

// Subtracts the ad's pixel size from the screen's for the far edges and halves the difference for
// centring. On a 1080 by 1920 screen, a 960 by 150 pixel ad at BottomCenter goes to x = 60, y =
// 1770. Without a plug-in all measures are 0 and the final move does nothing.
void AdmobProtocolAds::moveAd(const std::string& adId, AdPosition position) {
    const auto [width, height] = getRecordedSize(adId);
    const int screenWidth = getRealScreenWidthInPixels();
    const int screenHeight = getRealScreenHeightInPixels();
    // Recorded sizes are in the units given at creation, while the screen is measured in pixels,
    // so they must be converted before the two are combined.
    const int adWidth = getSizeInPixels(width);
    const int adHeight = getSizeInPixels(height);
    int x = 0;
    int y = 0;
    switch (position) {
        case AdPosition::TopLeft:
            break;
        case AdPosition::TopCenter:
            x = (screenWidth - adWidth) / 2;
            break;
        case AdPosition::TopRight:
            x = screenWidth - adWidth;
            break;
        case AdPosition::BottomLeft:
            y = screenHeight - adHeight;
            break;
        case AdPosition::BottomCenter:
            x = (screenWidth - adWidth) / 2;
            y = screenHeight - adHeight;
            break;
        case AdPosition::BottomRight:
            x = screenWidth - adWidth;
            y = screenHeight - adHeight;
            break;
        case AdPosition::Center:
            x = (screenWidth - adWidth) / 2;
            y = (screenHeight - adHeight) / 2;
            break;
    }
    moveAd(adId, x, y);
}

int AdmobProtocolAds::getSizeInPixels(int size) {
    // kFullWidth and kAutoHeight are passed on unchanged; turning them into pixels is left to the
    // plug-in.
    return plugin_ != nullptr ? plugin_->callInt("getSizeInPixels", {size}) : 0;
}

int AdmobProtocolAds::getRealScreenWidthInPixels() {
    return plugin_ != nullptr ? plugin_->callInt("getRealScreenWidthInPixels") : 0;
}

int AdmobProtocolAds::getRealScreenHeightInPixels() {
    return plugin_ != nullptr ? plugin_->callInt("getRealScreenHeightInPixels") : 0;
}

void AdmobProtocolAds::showBannerAd(const std::string& adId, int width, int height) {
    // From here on the banner shortcuts refer to this id; an earlier banner can still be reached
    // through the methods that take an id.
    bannerId_ = adId;
    createBannerAd(adId, width, height);
    showAd(adId);
}

void AdmobProtocolAds::moveBannerAd(AdPosition position) {
    moveAd(bannerId_, position);
}

void AdmobProtocolAds::hideBannerAd() {
    hideAd(bannerId_);
}

void AdmobProtocolAds::showNativeExpressAd(const std::string& adId, int width, int height) {
    nativeExpressId_ = adId;
    createNativeExpressAd(adId, width, height);
    showAd(adId);
}

// Takes pixels, unlike moveBannerAd(); for a named position, pass getNativeExpressId() to
// moveAd().
void AdmobProtocolAds::moveNativeExpressAd(int x, int y) {
    moveAd(nativeExpressId_, x, y);
}

void AdmobProtocolAds::hideNativeExpressAd() {
    hideAd(nativeExpressId_);
}

int AdmobProtocolAds::getBannerWidthInPixels() {
    // Converted from the size recorded at creation, not measured from the ad on screen.
    return getSizeInPixels(getRecordedSize(bannerId_).first);
}

int AdmobProtocolAds::getBannerHeightInPixels() {
    return getSizeInPixels(getRecordedSize(bannerId_).second);
}

void AdmobProtocolAds::loadInterstitialAd(const std::string& adId) {
    call("loadInterstitialAd", {adId});
}

bool AdmobProtocolAds::hasInterstitialAd() {
    // The plug-in is asked on every call; no loading state is kept here.
    return plugin_ != nullptr && plugin_->callBool("hasInterstitialAd");
}

void AdmobProtocolAds::showInterstitialAd() {
    // No id is passed, so the plug-in decides which loaded ad appears.
    call("showInterstitialAd");
}

void AdmobProtocolAds::loadRewardedAd(const std::string& adId) {
    call("loadRewardedAd", {adId});
}

bool AdmobProtocolAds::hasRewardedAd() {
    return plugin_ != nullptr && plugin_->callBool("hasRewardedAd");
}

void AdmobProtocolAds::showRewardedAd() {
    call("showRewardedAd");
}

std::pair<int, int> AdmobProtocolAds::getRecordedSize(const std::string& adId) const {
    // Uses find() because operator[] would insert an entry for an unknown id and cannot be used in
    // a const method.
    const auto it = sizes_.find(adId);
    return it != sizes_.end() ? it->second : std::pair<int, int>{0, 0};
}

}  // namespace velmora::plugin::ads
