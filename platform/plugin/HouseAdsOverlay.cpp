/*
 * Draws the house ads over the running scene: a banner strip, and a card for interstitials and
 * rewarded videos. The presenter at the end puts the overlay on the Director and forwards the
 * plug-in's calls to it. openCard() builds the card, its caller then stores the callbacks, and
 * closeCard() tears it down and reports the closing. card_ being non-null is what marks a card as
 * up; the touch and key listeners both go by it. A rewarded card also runs a one-second timer,
 * which closeCard() must stop.
 */
#include "platform/plugin/HouseAdsOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/scene/Director.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace platform::plugin {

namespace {

constexpr const char* kCountdownKey = "house_ads_countdown";
// The text box takes 60 % of the strip's height and is centred, which leaves 20 % free above and
// below.
constexpr float kBannerTextHeight = 0.6f;
// The font's size as a share of the strip's height.
constexpr float kBannerFontHeight = 0.45f;

// Testing in the node's own space takes account of where its parents have placed it. Points on the
// edges count as inside.
bool contains(const Node* node, Vec2 world) {
    const Vec2 local = node->convertToNodeSpace(world);
    const Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

SpriteFrame* frameNamed(const std::string& name) {
    // An empty name means no picture was configured, and openCard() then falls back to its plain
    // drawing.
    return name.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// A nine-slice picture of `frame` filling `size`, its lower-left corner at `origin`.
RefPtr<Scale9Sprite> makePanel(SpriteFrame* frame, Vec2 origin, Size size) {
    auto panel = Scale9Sprite::createWithSpriteFrame(frame);
    panel->setContentSize(size);
    panel->setPosition({origin.x + size.width / 2, origin.y + size.height / 2});
    return panel;
}

RefPtr<Label> makeLabel(const std::string& text, const std::string& font, float size, Size area,
                        Color4B color) {
    auto label =
        Label::create(text, font, size, area, TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor(color);
    label->enableWrap(true);
    label->setOverflow(TextOverflow::Shrink);
    return label;
}

}  // namespace

RefPtr<HouseAdsOverlay> HouseAdsOverlay::create(Content content) {
    RefPtr<HouseAdsOverlay> overlay(new HouseAdsOverlay(std::move(content)));
    // init() runs before banner_ exists; setContentSize() allows for that by returning early.
    if (!overlay->init() || !overlay->initOverlay()) {
        return nullptr;
    }
    return overlay;
}

void HouseAdsOverlay::setContent(Content content) {
    // An open card keeps its title and body, which were copied into labels; the next card reads
    // the new texts. The countdown reads content_ at each tick, so it picks up a change at once.
    content_ = std::move(content);
    if (bannerLabel_) {
        bannerLabel_->setString(content_.bannerText);
    }
}

bool HouseAdsOverlay::initOverlay() {
    setContentSize(Director::getInstance()->getVisibleSize());
    banner_ = LayerColor::create(content_.accent);
    banner_->setVisible(false);
    addChild(banner_);

    touches_ = TouchListener::create();
    touches_->setSwallowTouches(true);
    // While a card is up every touch is the card's; otherwise only the
    // banner's own touches stop here.
    touches_->onTouchBegan = [this](Touch& touch, Event&) {
        return card_ != nullptr || (banner_->isVisible() && contains(banner_, touch.location));
    };
    // A card closes on release inside the button, wherever the touch began. The listener sees that
    // release because onTouchBegan claims every touch while a card is up.
    touches_->onTouchEnded = [this](Touch& touch, Event&) {
        if (closeButton_ && contains(closeButton_, touch.location)) {
            closeCard();
        }
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touches_,
                                                                                         this);

    // While a card is up the back key is the card's, as a phone's back key
    // belongs to the ad on top: it closes the card as its close button does,
    // and the screens below (a waiting dialog that would give up) never hear it.
    keys_ = KeyboardListener::create();
    // The press is swallowed but the card stays until the release. If it closed here, the release
    // would find no card and would pass on to the screens below.
    keys_->onKeyPressed = [this](KeyCode key, Event& event) {
        if (card_ != nullptr && key == KeyCode::Back) {
            event.stopPropagation();
        }
    };
    keys_->onKeyReleased = [this](KeyCode key, Event& event) {
        if (card_ == nullptr || key != KeyCode::Back) {
            return;
        }
        event.stopPropagation();
        closeCard();
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys_,
                                                                                         this);
    return true;
}

void HouseAdsOverlay::setContentSize(Size size) {
    const bool changed = size != getContentSize();
    Node::setContentSize(size);
    // A width of 0 means no banner has been placed yet, so there is nothing to lay out again.
    if (!changed || !banner_ || bannerPlace_.width <= 0) {
        return;
    }
    // A strip along the whole bottom of the window stays there, as wide as
    // the window is now; any other keeps its pixels.
    const Size frame = Director::getInstance()->getFrameSize();
    BannerPlace place = bannerPlace_;
    // A 50-pixel strip along the bottom of a window that becomes 1280 x 720 gets x 0, width 1280
    // and y 670. setBanner() then works out the flag again and finds it still true.
    if (place.alongTheBottom) {
        place.x = 0;
        place.width = static_cast<int>(frame.width);
        place.y = static_cast<int>(frame.height) - place.height;
    }
    setBanner(bannerShown_, place.x, place.y, place.width, place.height);
    if (shade_) {
        shade_->setContentSize(size);
    }
}

void HouseAdsOverlay::setBanner(bool visible, int x, int y, int width, int height) {
    Director* director = Director::getInstance();
    const Size frame = director->getFrameSize();
    // The request is kept in window pixels, even when hidden, so setContentSize() can repeat it
    // after a resize. A strip counts as lying along the bottom when it starts at x 0 and reaches
    // both the right and the bottom edge.
    bannerShown_ = visible;
    bannerPlace_ = {x, y, width, height,
                    x == 0 && width >= static_cast<int>(frame.width) &&
                        y + height >= static_cast<int>(frame.height)};
    const Vec2 topLeft = director->convertFrameToPoints({float(x), float(y)});
    const Vec2 bottomRight = director->convertFrameToPoints({float(x + width), float(y + height)});
    // Window pixels count downwards and points upwards, so the top edge has the larger y, and the
    // lower-left corner is made of topLeft.x and bottomRight.y.
    const Size size{bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    banner_->setContentSize(size);
    banner_->setPosition({topLeft.x, bottomRight.y});
    banner_->setVisible(visible && size.width > 0 && size.height > 0);
    if (!bannerLabel_) {
        bannerLabel_ =
            makeLabel(content_.bannerText, content_.fontFile, 12, {}, {255, 255, 255, 255});
        banner_->addChild(bannerLabel_);
    }
    // The words grow with the strip, whose height is fixed in the display's
    // pixels (a 20:9 phone's strip is 40 points tall, a wide desktop window's
    // a dozen), with a margin above and below; a long text shrinks to fit.
    bannerLabel_->setFontSize(std::max(1.0f, size.height * kBannerFontHeight));
    bannerLabel_->setDimensions({size.width * 0.9f, size.height * kBannerTextHeight});
    bannerLabel_->setPosition({size.width / 2, size.height / 2});
}

void HouseAdsOverlay::openCard(const std::string& title, const std::string& text) {
    // Closing first lets a card that is still up report its end through its own callback, before
    // the caller stores the new one.
    closeCard();
    const Size screen = getContentSize();
    shade_ = LayerColor::create({0, 0, 0, 170}, screen);
    addChild(shade_, 1);

    SpriteFrame* panelFrame = frameNamed(content_.panelFrame);
    SpriteFrame* ribbonFrame = frameNamed(content_.ribbonFrame);
    SpriteFrame* closeFrame = frameNamed(content_.closeFrame);
    // The application's own panel is a dialog of its own screens (336 x 224
    // points at the design's 480 x 320); the plain card takes 70 % of the window.
    const Size cardSize =
        panelFrame != nullptr ? Size{336, 224} : Size{screen.width * 0.7f, screen.height * 0.7f};
    card_ = LayerColor::create(
        panelFrame != nullptr ? Color4B{0, 0, 0, 0} : Color4B{250, 247, 240, 255}, cardSize);
    card_->setPosition(
        {(screen.width - cardSize.width) / 2, (screen.height - cardSize.height) / 2});
    addChild(card_, 2);

    float titleY = cardSize.height * 0.85f;
    Size titleArea{cardSize.width * 0.75f, cardSize.height * 0.3f};
    if (panelFrame != nullptr) {
        card_->addChild(makePanel(panelFrame, {0, 0}, cardSize));
    }
    if (panelFrame != nullptr && ribbonFrame != nullptr) {
        // The ribbon sits on the panel's top edge, as on the other dialogs.
        const Size ribbon{cardSize.width * 0.625f, 41};
        card_->addChild(makePanel(
            ribbonFrame, {(cardSize.width - ribbon.width) / 2, cardSize.height - 24}, ribbon));
        titleY = cardSize.height - 24 + ribbon.height / 2 + 1;
        titleArea = {ribbon.width * 0.85f, ribbon.height * 0.7f};
    } else {
        // The strip covers the top 30 % of the card, so the title at 85 % sits in its middle. A
        // panel without a ribbon picture gets this strip too.
        auto header = LayerColor::create(content_.accent, {cardSize.width, cardSize.height * 0.3f});
        header->setPosition({0, cardSize.height * 0.7f});
        card_->addChild(header);
    }
    auto titleLabel = makeLabel(title, content_.fontFile, panelFrame != nullptr ? 17 : 20,
                                titleArea, {255, 255, 255, 255});
    titleLabel->setPosition({cardSize.width / 2, titleY});
    card_->addChild(titleLabel);
    auto body = makeLabel(text, content_.fontFile, 14,
                          {cardSize.width * 0.85f, cardSize.height * 0.4f}, content_.bodyColor);
    body->setPosition({cardSize.width / 2, cardSize.height * 0.45f});
    card_->addChild(body);

    const float side = panelFrame != nullptr ? 30 : cardSize.height * 0.16f;
    // This layer is the touch area in both looks; with a picture it is transparent and the picture
    // lies inside it. Touches are tested against the layer's box, not the picture's.
    closeButton_ = LayerColor::create(
        closeFrame != nullptr ? Color4B{0, 0, 0, 0} : Color4B{255, 255, 255, 60}, {side, side});
    closeButton_->setName(kCloseButtonName);
    if (panelFrame != nullptr) {
        // The other dialogs' close button: on the panel's top right corner.
        closeButton_->setPosition(
            {cardSize.width - 14 - side / 2, cardSize.height - 14 - side / 2});
    } else {
        // An offset of 1.2 sides leaves a fifth of a side between the button and the card's top
        // and right edges.
        closeButton_->setPosition({cardSize.width - side * 1.2f, cardSize.height - side * 1.2f});
    }
    card_->addChild(closeButton_);
    if (closeFrame != nullptr) {
        auto picture = Sprite::createWithSpriteFrame(closeFrame);
        const Size own = picture->getContentSize();
        // The picture is fitted by its width: one 60 points wide on a 30-point button is scaled by
        // 0.5. The check avoids dividing by zero for an empty picture.
        picture->setScale(own.width > 0 ? side / own.width : 1.0f);
        picture->setPosition({side / 2, side / 2});
        closeButton_->addChild(picture);
    } else {
        auto cross = makeLabel("\u2715", content_.fontFile, side * 0.6f, {}, {255, 255, 255, 255});
        cross->setPosition({side / 2, side / 2});
        closeButton_->addChild(cross);
    }
}

void HouseAdsOverlay::closeCard() {
    if (!card_) {
        return;
    }
    // The timer has to stop before the label goes, since a tick would write to a null
    // countdownLabel_.
    unschedule(kCountdownKey);
    removeChild(card_);
    removeChild(shade_);
    card_ = nullptr;
    shade_ = nullptr;
    closeButton_ = nullptr;
    countdownLabel_ = nullptr;
    // Closing before the countdown has run out drops the reward callback uncalled.
    onEarned_ = nullptr;
    // The callback may open the next card, so it runs last.
    if (auto closed = std::move(onClose_)) {
        onClose_ = nullptr;
        closed();
    }
}

void HouseAdsOverlay::showInterstitial(std::function<void()> closed) {
    openCard(content_.interstitialTitle, content_.interstitialText);
    // This must follow openCard(), which closes any earlier card: stored sooner, the new callback
    // would be called for the old card.
    onClose_ = std::move(closed);
}

void HouseAdsOverlay::showRewarded(double seconds, std::function<void()> earned,
                                   std::function<void()> closed) {
    openCard(content_.rewardedTitle, "");
    onClose_ = std::move(closed);
    onEarned_ = std::move(earned);
    // Part seconds round up and the countdown starts from at least 1: 4.2 becomes 5, and 0 becomes
    // 1.
    secondsLeft_ = std::max(1, static_cast<int>(std::ceil(seconds)));
    const Size cardSize = card_->getContentSize();
    countdownLabel_ = makeLabel(
        "", content_.fontFile, 28, {cardSize.width * 0.8f, cardSize.height * 0.4f},
        frameNamed(content_.panelFrame) != nullptr ? Color4B{255, 255, 255, 255} : content_.accent);
    countdownLabel_->setPosition({cardSize.width / 2, cardSize.height * 0.4f});
    card_->addChild(countdownLabel_);
    // The first tick is made by hand so the number shows at once instead of a second later. From
    // 5, the card shows 5 straight away, 1 after four seconds, and the reward comes with the sixth
    // tick at five seconds.
    tickCountdown();
    schedule([this](float) { tickCountdown(); }, 1.0f, kCountdownKey);
}

void HouseAdsOverlay::tickCountdown() {
    if (secondsLeft_ > 0) {
        std::string text = content_.countdownFormat;
        // Just the first "%d" is replaced, as plain text, so other percent signs in the configured
        // wording do no harm and a text without it is shown as it is.
        if (const auto at = text.find("%d"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(secondsLeft_));
        }
        countdownLabel_->setString(text);
        --secondsLeft_;
        return;
    }
    unschedule(kCountdownKey);
    countdownLabel_->setString(content_.rewardedDoneText);
    // The callback is taken out before it is called, so the reward is given once. The card stays
    // up until the player closes it.
    if (auto earned = std::move(onEarned_)) {
        onEarned_ = nullptr;
        earned();
    }
}

// The centre of the button in world coordinates, or the zero point while no card is up.
Vec2 HouseAdsOverlay::getCloseButtonPosition() const {
    if (!closeButton_) {
        return {};
    }
    const Size s = closeButton_->getContentSize();
    return closeButton_->convertToWorldSpace({s.width / 2, s.height / 2});
}

namespace {

// The overlay lives on the Director exactly as long as the plug-in.
class OverlayPresenter : public HouseAdsPresenter {
public:
    explicit OverlayPresenter(RefPtr<HouseAdsOverlay> overlay) : overlay_(std::move(overlay)) {
        Director::getInstance()->setOverlay(overlay_);
    }
    ~OverlayPresenter() override {
        // At shutdown the Director may already be gone, and asking for it could create a new one.
        // The comparison leaves an overlay that has since replaced this one in place.
        if (Director::hasInstance() && Director::getInstance()->getOverlay() == overlay_.get()) {
            Director::getInstance()->setOverlay(nullptr);
        }
    }
    void setBanner(bool visible, int x, int y, int width, int height) override {
        overlay_->setBanner(visible, x, y, width, height);
    }
    void showInterstitial(std::function<void()> closed) override {
        overlay_->showInterstitial(std::move(closed));
    }
    void showRewarded(double seconds, std::function<void()> earned,
                      std::function<void()> closed) override {
        overlay_->showRewarded(seconds, std::move(earned), std::move(closed));
    }

private:
    RefPtr<HouseAdsOverlay> overlay_;
};

}  // namespace

bool houseAdsEnabled() {
#if defined(ROKKA_HOUSE_ADS_DISABLED)
    return false;
#else
    const char* setting = std::getenv("ROKKA_HOUSE_ADS");
    // The ads are on unless the variable is exactly "0"; an unset or empty value, or a word such
    // as "false", leaves them on.
    return setting == nullptr || std::strcmp(setting, "0") != 0;
#endif
}

bool registerHouseAdsPlugin(HouseAds::Options options, HouseAdsOverlay::ContentSource content) {
    if (!houseAdsEnabled()) {
        log::info("house ads are off");
        return false;
    }
    // The factory keeps copies of the options and the content source, and asks for the texts when
    // the plug-in is made, not at registration. True therefore means that the factory is
    // registered; if the overlay cannot be made, the factory later returns null.
    PluginRegistry::getInstance().registerFactory(
        kHouseAdsPluginName, [options, content]() -> std::unique_ptr<Plugin> {
            auto overlay =
                HouseAdsOverlay::create(content ? content() : HouseAdsOverlay::Content{});
            if (!overlay) {
                return nullptr;
            }
            // The plug-in receives the sole reference to the presenter, so destroying the plug-in
            // also takes the overlay off the Director.
            return std::make_unique<HouseAds>(options, std::make_shared<OverlayPresenter>(overlay));
        });
    return true;
}

}  // namespace platform::plugin
