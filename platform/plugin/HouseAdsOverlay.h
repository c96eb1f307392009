#pragma once

#include <functional>
#include <string>

#include "platform/base/Ref.h"
#include "platform/events/EventListener.h"
#include "platform/nodes/LayerColor.h"
#include "platform/plugin/HouseAds.h"
#include "platform/scene/Node.h"
#include "platform/text/Label.h"

namespace platform::plugin {

// The house ads as the player sees them, drawn above every scene as the
// Director's overlay: a banner strip, and modal cards for the interstitial and
// the rewarded "video" with its countdown and a close button. The texts are
// the application's (the platform knows no game).
class HouseAdsOverlay : public Node, public HouseAdsPresenter {
public:
    struct Content {
        std::string fontFile;
        std::string bannerText;
        std::string interstitialTitle;
        std::string interstitialText;
        std::string rewardedTitle;
        // "%d" becomes the seconds left; shown while the countdown runs.
        std::string countdownFormat = "%d";
        // Shown once the reward is earned.
        std::string rewardedDoneText;
        Color4B accent{26, 110, 64, 255};
        // The application's own look, frames of the sprite-frame cache: the
        // card's nine-slice panel, the ribbon under its title and the close
        // button's picture. A name left empty or not in the cache draws the
        // plain card instead.
        std::string panelFrame;
        std::string ribbonFrame;
        std::string closeFrame;
        Color4B bodyColor{40, 40, 40, 255};
    };

    // Where the texts come from when the plug-in puts an overlay up: they
    // follow the player's language of that moment.
    using ContentSource = std::function<Content()>;

    static RefPtr<HouseAdsOverlay> create(Content content);
    // New texts (the player chose another language): the banner takes them
    // at once, the next card opens with them.
    void setContent(Content content);
    // The node name of a card's close button.
    static constexpr const char* kCloseButtonName = "ad-close";

    void setBanner(bool visible, int x, int y, int width, int height) override;
    // The Director sizes its overlay with the window: a banner along the
    // window's whole bottom stays along it, as wide as the window.
    void setContentSize(Size size) override;
    const LayerColor* getBannerStrip() const { return banner_.get(); }
    void showInterstitial(std::function<void()> closed) override;
    void showRewarded(double seconds, std::function<void()> earned,
                      std::function<void()> closed) override;

    bool isShowingCard() const { return card_ != nullptr; }
    bool isShowingBanner() const { return banner_ && banner_->isVisible(); }
    // The close button's centre in world points, for the player and for tests.
    Vec2 getCloseButtonPosition() const;

private:
    explicit HouseAdsOverlay(Content content) : content_(std::move(content)) {}
    bool initOverlay();
    void openCard(const std::string& title, const std::string& text);
    void closeCard();
    void tickCountdown();

    Content content_;
    RefPtr<LayerColor> banner_;
    RefPtr<Label> bannerLabel_;
    RefPtr<LayerColor> shade_;
    RefPtr<LayerColor> card_;
    RefPtr<LayerColor> closeButton_;
    RefPtr<Label> countdownLabel_;
    RefPtr<TouchListener> touches_;
    RefPtr<KeyboardListener> keys_;
    std::function<void()> onClose_;
    std::function<void()> onEarned_;
    int secondsLeft_ = 0;
    // The banner as last placed, in window pixels.
    struct BannerPlace {
        int x = 0, y = 0, width = 0, height = 0;
        bool alongTheBottom = false;
    };
    BannerPlace bannerPlace_;
    bool bannerShown_ = false;
};

// Whether house ads are served: off when the build turned them off
// (ROKKA_HOUSE_ADS=OFF) or when the environment says ROKKA_HOUSE_ADS=0.
bool houseAdsEnabled();

// Registers the "AdsAdmob" plug-in factory when house ads are enabled; the
// plug-in puts its overlay on the Director while loaded. When they are off
// nothing is registered, so loading the plug-in yields none and the game
// behaves as with no ads available. Returns whether it registered.
bool registerHouseAdsPlugin(HouseAds::Options options, HouseAdsOverlay::ContentSource content);

}  // namespace platform::plugin
