/*
 * Runs the home screen: it builds the scene from its layout, fits it to the window, keeps the
 * money label current and turns button presses into dialogs, outside links or a game. Loading the
 * layout binds the nodes and handlers first, and only then is the picture arranged. Entering
 * starts the event listeners and exiting removes them. When the entry transition ends, a saved
 * deal, a fine, a daily reward or a rating prompt is offered. Promotion ids pass through a queue
 * whose front is the campaign on the button, and the button's tag carries that id to the press
 * handler.
 */
#include <memory>

#include "interfaces/home-scene/HomeScene.h"

#include <algorithm>

#include "ZUBackButtonComponent.h"
#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "ZUDialogManager.h"
#include "common/AppRateManager.h"
#include "common/ConfigurationCheck.h"
#include "common/DownloadDialog.h"
#include "common/ExitDialog.h"
#include "common/GameLoaders.h"
#include "common/HowToPlayDialog.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/LogoSprite.h"
#include "common/Money.h"
#include "common/OutsideLink.h"
#include "common/SceneFlow.h"
#include "common/TextDialog.h"
#include "components/DataItems.h"
#include "components/SavedDeal.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/DailyRewardManager.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/RecordsDialog.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/home-scene/layer/VideoDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/TextureCache.h"
#include "services/AdsFlow.h"
#include "services/Config.h"
#include "services/PlatformAgent.h"
#include "services/PromotionSettings.h"
#include "services/ServiceLocator.h"
#include "services/WebService.h"

namespace rokka {

namespace {

using zu::dialog::Dialog;

constexpr const char* kPromotionPicture = "promotion-picture";
constexpr const char* kSisterPrefix = "onPlay";
constexpr const char* kSisterSuffix = "ButtonPressed";

// The id in "onPlay<id>ButtonPressed", or "" for another selector.
std::string sisterGameOf(const std::string& selector) {
    const std::string prefix = kSisterPrefix, suffix = kSisterSuffix;
    // The size test comes first so that prefix and suffix cannot overlap and the id has at least
    // one character. "onPlayButtonPressed" is exactly 6 + 13 = 19 characters, so it yields "" and
    // stays the ordinary play button.
    if (selector.size() <= prefix.size() + suffix.size() || !selector.starts_with(prefix) ||
        !selector.ends_with(suffix)) {
        return {};
    }
    std::string id =
        selector.substr(prefix.size(), selector.size() - prefix.size() - suffix.size());
    // An id that the settings do not accept as well formed is treated like a selector of another
    // kind.
    return PromotionSettings::isValidGameId(id) ? id : std::string();
}

// A picture shown inside a box of that size, as large as fits.
void fitInto(platform::Node* picture, platform::Size box) {
    const platform::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio keeps the whole picture inside without distortion: 200 by 100 in a box
        // of 50 by 50 gives min(0.25, 0.5) = 0.25, so it shows as 50 by 25. A picture without size
        // keeps its scale, which avoids dividing by zero.
        picture->setScale(std::min(box.width / size.width, box.height / size.height));
    }
    picture->setPosition(box.width / 2, box.height / 2);
}

void click() {
    // The audio service may be absent; the press then goes on in silence.
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

// Looks the key up in the language in use at the time of the call, so a text made earlier does not
// follow a later change of language.
std::string text(const std::string& key, std::vector<std::string> arguments = {}) {
    auto* texts = LanguageSwitcher::getInstance();
    return texts->getText(texts->getCurrentLanguage(), key, std::move(arguments));
}

// Callers pass the result of openNode() directly; a dialog that could not be opened is null and
// nothing is shown.
template <class T>
void showOnTop(platform::RefPtr<T> dialog) {
    if (dialog) {
        dialog->show(Dialog::TopLevel);
    }
}

}  // namespace

platform::RefPtr<HomeScene> HomeScene::create() {
    return platform::createInitialized<HomeScene>();
}

platform::RefPtr<HomeScene> HomeScene::openNode() {
    return openLayout<HomeScene>(kLayout);
}

// False means that the layout could not be opened, and the running scene is then left as it was.
bool HomeScene::openScene() {
    auto home = openNode();
    if (!home) {
        return false;
    }
    auto scene = platform::Scene::create();
    scene->addChild(home);
    auto* director = platform::Director::getInstance();
    // The director has to be started with the first scene; only when one is already running can it
    // be replaced with a fade.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene, kFadeSeconds);
    }
    return true;
}

bool HomeScene::init() {
    if (!SceneBase::init()) {
        return false;
    }
    addComponent(zu::BackButtonComponent::create([this] { onBackButtonPressed(); }));
    // The watcher calls back into this scene through the captured pointer, so the scene owns it
    // and it goes away with the scene.
    watcher_ =
        std::make_unique<ChipsWatcher>([this](std::int64_t balance) { updateMoneyLabel(balance); });
    return true;
}

// Each member is tested because it stays null when the layout has no node of that name. The
// promotion button starts hidden and appears only once showCrossPromotion() has a picture for it.
// fitWindow() comes last, when the nodes it places are bound.
void HomeScene::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (freeChipButton_ != nullptr) {
        freeChipButton_->setVisible(true);
    }
    if (dailyRewardButton_ != nullptr) {
        dailyRewardButton_->setVisible(true);
    }
    if (crossPromotionBtn_ != nullptr) {
        crossPromotionBtn_->setVisible(false);
    }
    if (expandedMenu_ != nullptr) {
        // Home keeps its banner up, so closing the menu brings it back.
        expandedMenu_->setRestoreBanner(true);
    }
    showSisterGames();
    fitWindow(platform::Director::getInstance()->getVisibleSize());
}

void HomeScene::onParentSizeChanged(platform::Size parentSize) {
    SceneBase::onParentSizeChanged(parentSize);
    // The window was resized (or went full screen) while home is up.
    if (parentSize.width > 0 && parentSize.height > 0 && parentSize != getContentSize()) {
        // fitWindow() makes the content size equal to the window, so the comparison above lets a
        // repeated report of the same size pass without work. An empty size is ignored.
        fitWindow(parentSize);
    }
}

void HomeScene::fitWindow(platform::Size window) {
    setContentSize(window);
    if (backgroundSprite_ != nullptr) {
        const platform::Size picture = backgroundSprite_->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // The larger ratio makes the background cover the window, with the excess outside it:
            // a 480 by 320 picture in a 960 by 480 window gets max(2, 1.5) = 2 and is drawn 960 by
            // 640.
            backgroundSprite_->setScale(
                std::max(window.width / picture.width, window.height / picture.height));
        }
        backgroundSprite_->setPosition({window.width / 2, window.height / 2});
    }
    if (others_ != nullptr) {
        // The layout's 480 points wide, kept in the middle of any window.
        const float width = others_->getContentSize().width;
        others_->setAnchorPoint({0.5f, 0.5f});
        others_->setPosition({window.width / 2, window.height / 2});
        // The content only ever shrinks: 480 wide in a window of 360 is scaled to 0.75, while in a
        // window of 960 it stays at 1. The width read above is the unscaled content size, so
        // repeated resizes do not add up.
        others_->setScale(width > window.width ? window.width / width : 1.0f);
    }
    if (expandedMenu_ != nullptr) {
        // The menu's dim layer depends on the placement just made, so it is placed again after
        // every fit.
        expandedMenu_->placeDimLayer();
    }
}

void HomeScene::onEnter() {
    SceneBase::onEnter();
    if (auto* analytics = ServiceLocator::getAnalytics()) {
        analytics->trackScreen("Home scene");
    }
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playBackgroundMusic(BackgroundMusic::Background);
    }
    updateMoneyLabel();
    // onExit() clears this listener, so a new one is registered on each arrival, and the test
    // keeps a second onEnter() from adding a duplicate.
    if (!configListener_) {
        configListener_ =
            platform::Director::getInstance()->getEventDispatcher().addCustomEventListener(
                WebService::kConfigDoneEvent,
                [](platform::EventCustom&) { ConfigurationCheck::run(); });
    }
    listenForCampaignPictures();
    // Pictures of an earlier launch, or of an answer that came while home
    // was away, are ready at once.
    prepareCrossPromotionQueue();
}

// A list that is not empty means the listeners are in place; onExit() empties it, which lets the
// next arrival register them again.
void HomeScene::listenForCampaignPictures() {
    if (!pictureListeners_.empty()) {
        return;
    }
    auto& events = platform::Director::getInstance()->getEventDispatcher();
    pictureListeners_.push_back(events.addCustomEventListener(
        WebService::kEventImageDoneEvent, [](platform::EventCustom& event) {
            // The event's user data points to the campaign id and may be null. This listener only
            // writes to the log.
            if (const auto* id = static_cast<const int*>(event.getUserData())) {
                platform::log::debug("home: event %d is %sready", *id,
                                     Config::getInstance().isAppEventReady(*id) ? "" : "not ");
            }
        }));
    pictureListeners_.push_back(events.addCustomEventListener(
        WebService::kPromoteImageDoneEvent, [this](platform::EventCustom& event) {
            const auto* id = static_cast<const int*>(event.getUserData());
            // A finished picture does not by itself make the campaign showable, so the queue is
            // rebuilt only when the configuration calls the whole campaign ready.
            if (id != nullptr && Config::getInstance().isAppPromoteReady(*id)) {
                prepareCrossPromotionQueue();
            }
        }));
}

void HomeScene::onEnterTransitionDidFinish() {
    SceneBase::onEnterTransitionDidFinish();
    showFirstBannerAd();
    // A deal that can be resumed takes precedence over all the rest. The early return matters:
    // going on would charge the fine before the player has chosen between continuing and
    // declining.
    if (SavedDeal::resumable() != nullptr) {
        // The fine waits for the player's answer; the gift and the rating
        // prompt wait for the next arrival.
        runAction(platform::Sequence::create(
            platform::DelayTime::create(kPenaltyNoticeDelay),
            platform::CallFunc::create([this] { offerTheSavedDeal(); })));
        return;
    }
    // The chips are taken at once and only the notice waits, so the amount is carried into the
    // action by value. A fine does not hold back the gift or the rating prompt below.
    const std::int64_t penalty = chargeLeavePenalty();
    if (penalty > 0) {
        runAction(platform::Sequence::create(platform::DelayTime::create(kPenaltyNoticeDelay),
                                             platform::CallFunc::create([this, penalty] {
                                                 showText(text("key_fine_text",
                                                               {formatMoney(penalty, false)}));
                                             })));
    }
    // The daily reward goes before the rating prompt, so at most one of the two is scheduled on an
    // arrival.
    if (DailyRewardManager::getInstance()->canShow()) {
        runAction(platform::Sequence::create(
            platform::DelayTime::create(kDailyRewardDelay),
            platform::CallFunc::create([] { DailyRewardManager::getInstance()->tryShow(); })));
    } else if (AppRateManager::getInstance().canShow()) {
        runAction(platform::Sequence::create(
            platform::DelayTime::create(kRatingDelay),
            platform::CallFunc::create([] { AppRateManager::getInstance().tryShow(); })));
    }
}

// The dispatcher outlives the scene and the promotion listener captures this scene, so the
// listeners are removed here. Resetting the pointer and clearing the list is what allows onEnter()
// to register again.
void HomeScene::onExit() {
    hideAllBannerAds();
    if (configListener_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(
            configListener_);
        configListener_ = nullptr;
    }
    for (auto& listener : pictureListeners_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(listener);
    }
    pictureListeners_.clear();
    SceneBase::onExit();
}

void HomeScene::offerTheSavedDeal() {
    platform::RefPtr<InfoDialog> offer = InfoDialog::openNode();
    if (!offer) {
        // When the question cannot be asked, the deal counts as declined, so the fine is still
        // settled.
        declineTheSavedDeal();
        return;
    }
    // The two button handlers and the hide callback are separate closures that must see the same
    // flag, hence the shared pointer; a plain local would be gone by the time they run.
    auto answered = std::make_shared<bool>(false);
    // The handlers belong to the dialog, so they hold a plain pointer to it; a counted reference
    // there would make the dialog keep itself alive.
    InfoDialog* dialog = offer.get();
    offer->setContent("resume_offer");
    offer->addButton("resume_continue", [dialog, answered] {
        *answered = true;
        // The flag is set before hide() so that the hide callback does not also decline the deal.
        // The resume request is made before the new game opens, since that opening is what has to
        // find it.
        SavedDeal::requestResume();
        dialog->hide();
        SceneFlow::openNewGame();
    });
    offer->addButton("resume_decline", [this, dialog, answered] {
        *answered = true;
        dialog->hide();
        declineTheSavedDeal();
    });
    // Closed without an answer (the back key): the deal is left, as declined,
    // so a fine is never dodged by starting another deal.
    offer->addDialogDidHideCallback([this, answered](zu::dialog::Dialog*) {
        if (!*answered) {
            *answered = true;
            declineTheSavedDeal();
        }
    });
    offer->show(zu::dialog::Dialog::TopLevel);
}

// Forgetting the deal comes first, so it is no longer there to be offered on the next arrival;
// then the fine is charged and, if anything was taken, named.
void HomeScene::declineTheSavedDeal() {
    SavedDeal::forget();
    const std::int64_t penalty = chargeLeavePenalty();
    if (penalty > 0) {
        showText(text("key_fine_text", {formatMoney(penalty, false)}));
    }
}

// Returns the chips really taken, which is 0 when no fine is due or the balance is already empty.
// Callers show the notice only for a positive result.
std::int64_t HomeScene::chargeLeavePenalty() {
    const std::int64_t penalty = zu::get<data::LeavePenalty>();
    if (penalty < 1) {
        return 0;
    }
    // The stored fine is cleared before the chips are touched, so a later call finds 0 and does
    // not charge it again.
    zu::set<data::LeavePenalty>(0);
    // The notice names what was taken: a fine above the balance takes only
    // the balance.
    std::int64_t taken = 0;
    zu::getAndSet<data::Chips>(
        [penalty, &taken](std::int64_t& chips) {
            // With 300 chips and a fine of 500, the balance becomes max(0, -200) = 0 and 300 is
            // reported as taken. With 800 chips, 300 remain and 500 is reported. The result is
            // captured by reference because the change is made inside the callback.
            const std::int64_t after = std::max<std::int64_t>(0, chips - penalty);
            taken = std::max<std::int64_t>(0, chips - after);
            chips = after;
        },
        0u);
    return taken;
}

void HomeScene::updateMoneyLabel() {
    updateMoneyLabel(zu::get<data::Chips>(0u));
}

// Also called by the chips watcher with the new balance; it does nothing while the layout has not
// bound a label.
void HomeScene::updateMoneyLabel(std::int64_t balance) {
    if (moneyLabel_ != nullptr) {
        moneyLabel_->setString(formatMoney(balance, false));
    }
}

void HomeScene::trackButton(const char* label) {
    if (auto* analytics = ServiceLocator::getAnalytics()) {
        analytics->trackEvent("Home scene", label, "", -1);
    }
}

void HomeScene::play(const char* label, bool stopActions) {
    click();
    trackButton(label);
    if (stopActions) {
        // Drops what is still delayed on this node, such as a fine notice, the daily reward, the
        // rating prompt or a link, so that it does not pop up over the dialog opened next. The
        // continue button leaves those actions running.
        stopAllActions();
    }
    platform::RefPtr<Dialog> dialog;
    // The first betting amount is the threshold: if it is 100, a player with 80 chips gets the
    // money dialog and one with exactly 100 gets the betting dialog.
    if (zu::get<data::Chips>(0u) < getBettingMoneys().front()) {
        dialog = MoneyDialog::openNode();
    } else {
        dialog = BettingDialog::openNode(false);
    }
    if (!dialog) {
        return;
    }
    // The banner is down while the dialog is up and returns when it hides. Both callbacks are
    // added before show(), so neither event can be missed.
    dialog->addDialogDidShowCallback([](Dialog*) { hideAllBannerAds(); });
    dialog->addDialogDidHideCallback([](Dialog*) { showFirstBannerAd(); });
    dialog->show(Dialog::TopLevel);
}

void HomeScene::onPlayButtonPressed() {
    play("Casino button", true);
}

void HomeScene::onContinueButtonPressed() {
    play("Continue Casino button", false);
}

void HomeScene::onFreeChipButtonPressed() {
    click();
    trackButton("Free chip button");
    showOnTop(VideoDialog::openNode());
}

void HomeScene::onDailyRewardButtonPressed() {
    click();
    trackButton("Daily Reward");
    showOnTop(DailyRewardDialog::openNode());
}

void HomeScene::onSettingButtonPressed() {
    click();
    trackButton("Settings button");
    showOnTop(SettingsDialog::openNode());
}

void HomeScene::onStatisticsButtonPressed() {
    click();
    trackButton("Statistics button");
    showOnTop(StatisticsDialog::openNode());
}

// The link is copied into the action because it runs after kLinkDelay, when the caller's string
// may be gone. An empty link schedules nothing.
void HomeScene::openLinkLater(const std::string& link) {
    if (link.empty()) {
        return;
    }
    runAction(
        platform::Sequence::create(platform::DelayTime::create(kLinkDelay),
                                   platform::CallFunc::create([link] { openOutsideLink(link); })));
}

void HomeScene::onRateButtonPressed() {
    click();
    trackButton("Rate button");
    openLinkLater(PromotionSettings::getInstance().getStorePage());
}

void HomeScene::onMoreGamesButtonPressed() {
    click();
    trackButton("More games button");
    openLinkLater(PromotionSettings::getInstance().getMakerPage());
}

void HomeScene::onFacebookPageButtonPressed() {
    click();
    trackButton("Facebook button");
    openLinkLater(PromotionSettings::getInstance().getMakerPage());
}

void HomeScene::showText(const std::string& message) {
    auto dialog = TextDialog::openNode();
    if (!dialog) {
        return;
    }
    dialog->setText(message);
    dialog->show(Dialog::TopLevel);
}

void HomeScene::onButtonLeaderboardPressed() {
    click();
    trackButton("Leaderboard button");
    // The trophy: the player's own records.
    showOnTop(RecordsDialog::openNode());
}

void HomeScene::onTutorialButtonPressed() {
    click();
    trackButton("Tutorial button");
    HowToPlayDialog::showOnTop();
}

void HomeScene::onButtonMenuPressed() {
    click();
    trackButton("Menu button");
    if (expandedMenu_ == nullptr) {
        return;
    }
    // One button both opens and closes the menu, going by the menu's own state, so closing it some
    // other way does not upset the toggle.
    if (expandedMenu_->isShowed()) {
        expandedMenu_->hideMenu();
    } else {
        expandedMenu_->showMenu();
    }
}

// Each child of the row must be named with its game's id, since that name is looked up in the
// settings. Buttons of unlisted games are hidden, and the whole row is hidden when none is left.
void HomeScene::showSisterGames() {
    if (sisterGames_ == nullptr) {
        return;
    }
    const PromotionSettings& settings = PromotionSettings::getInstance();
    std::vector<platform::Node*> shown;
    for (platform::Node* button : sisterGames_->getChildren()) {
        const bool listed = settings.findSisterGame(button->getName()) != nullptr;
        button->setVisible(listed);
        if (listed) {
            shown.push_back(button);
        }
    }
    sisterGames_->setVisible(!shown.empty());
    // The buttons shown close up in the middle of the row.
    float spacing = 0;
    const auto& all = sisterGames_->getChildren();
    if (all.size() >= 2) {
        // The step between buttons is taken from the layout's first two children, and has to be
        // read before the loop below moves any of them. With a single child it stays 0.
        spacing = all[1]->getPositionX() - all[0]->getPositionX();
    }
    const float middle = sisterGames_->getContentSize().width / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        platform::Node* button = shown[i];
        // Centres the buttons around the middle: with a middle of 240 and a spacing of 100, three
        // stand at 140, 240 and 340, two at 190 and 290, and one at 240.
        button->setPositionX(middle +
                             (static_cast<float>(i) - (shown.size() - 1) / 2.0f) * spacing);
        // A button that already has its logo keeps it, so another call does not stack a second
        // picture.
        if (button->getChildByName("logo") != nullptr) {
            continue;
        }
        // Not null here: only buttons whose name was found in the settings were put in the list.
        const SisterGame* game = settings.findSisterGame(button->getName());
        auto logo = LogoSprite::openNode(game->logoLayout);
        if (!logo || logo->getBackground() == nullptr) {
            platform::log::error("home: the logo of %s does not read", game->id.c_str());
            button->setVisible(false);
            continue;
        }
        // The logo's still picture: nine sweeping lights would never let
        // home rest.
        auto picture =
            platform::Sprite::createWithSpriteFrame(logo->getBackground()->getSpriteFrame());
        picture->setName("logo");
        fitInto(picture.get(), button->getContentSize());
        button->addChild(picture);
    }
}

// The id comes from the selector in the layout and may name a game that the settings do not list,
// so it is looked up again at the press.
void HomeScene::onSisterGameButtonPressed(const std::string& id) {
    click();
    const SisterGame* game = PromotionSettings::getInstance().findSisterGame(id);
    if (game == nullptr) {
        platform::log::warning("home: no sister game %s is listed", id.c_str());
        return;
    }
    auto dialog = DownloadDialog::openNode();
    if (!dialog) {
        return;
    }
    dialog->setUrl(game->storeLink);
    dialog->setGameId(game->number);
    dialog->show(Dialog::TopLevel);
}

// Adds the campaigns whose pictures are ready to the end of the queue, then refreshes the button.
// It runs on every arrival and after each finished picture, so the search for the id keeps a
// campaign from being queued twice. With no campaigns at all, the queue is emptied and the button
// hidden.
void HomeScene::prepareCrossPromotionQueue() {
    const AppVersion version = Config::getInstance().getAppVersion();
    if (version.promotions.empty()) {
        promotionQueue_.clear();
        if (crossPromotionBtn_ != nullptr) {
            crossPromotionBtn_->setVisible(false);
        }
        return;
    }
    Config& config = Config::getInstance();
    for (const auto& [id, promotion] : version.promotions) {
        if (config.isAppPromoteReady(id) &&
            std::find(promotionQueue_.begin(), promotionQueue_.end(), id) ==
                promotionQueue_.end()) {
            promotionQueue_.push_back(id);
        }
    }
    showCrossPromotion();
}

void HomeScene::showCrossPromotion() {
    if (crossPromotionBtn_ == nullptr) {
        return;
    }
    const AppVersion version = Config::getInstance().getAppVersion();
    // Tries ids from the front until one has a picture that loads. That id stays in the queue, so
    // the next call shows the same campaign again; ids no longer listed or without a usable
    // picture are removed on the way. The button is hidden if the queue runs out.
    while (!promotionQueue_.empty()) {
        const int id = promotionQueue_.front();
        auto it = version.promotions.find(id);
        platform::GlTexture* texture = nullptr;
        if (it != version.promotions.end()) {
            const std::string file = it->second.getImgPath(0);
            // A campaign without a picture has nothing to show on the button.
            texture =
                file.empty() ? nullptr : platform::TextureCache::getInstance()->addImage(file);
        }
        if (texture != nullptr) {
            // The tag is how onPromotionButtonPressed() learns which campaign is on the button.
            crossPromotionBtn_->setTag(id);
            // Removes the picture of the previous call, which would otherwise remain underneath.
            crossPromotionBtn_->removeChildByName(kPromotionPicture);
            auto picture = platform::Sprite::createWithTexture(texture);
            picture->setName(kPromotionPicture);
            const platform::Size box = crossPromotionBtn_->getContentSize();
            fitInto(picture.get(), {box.width - 8, box.height - 8});
            // fitInto() centred the picture in the box reduced by 8, so it is centred again in the
            // full one: for a width of 100 it moves from 46 to 50, leaving at least 4 points on
            // each side.
            picture->setPosition(box.width / 2, box.height / 2);
            crossPromotionBtn_->addChild(picture);
            crossPromotionBtn_->setVisible(true);
            return;
        }
        platform::log::warning("home: promotion %d has no picture that loads; not shown", id);
        promotionQueue_.pop_front();
    }
    crossPromotionBtn_->setVisible(false);
}

void HomeScene::onPromotionButtonPressed(platform::Ref*, int) {
    click();
    trackButton("Promotion button");
    if (crossPromotionBtn_ == nullptr) {
        return;
    }
    const AppVersion version = Config::getInstance().getAppVersion();
    // The campaigns may have changed since the button was drawn; a tag that is no longer listed
    // makes the press do nothing more.
    auto it = version.promotions.find(crossPromotionBtn_->getTag());
    if (it == version.promotions.end()) {
        return;
    }
    const std::string package = it->second.bundleId;
    const std::string link = it->second.link;
    bool installed = false;
    // Only a well-formed application id is passed on to the platform. A malformed one is logged,
    // and like an empty one it leaves the flag false, so the press opens the campaign's link
    // instead.
    if (platform::plugin::DesktopPlatform::isValidApplicationId(package)) {
        installed = PlatformAgent::getInstance().isAppInstalled(package);
    } else if (!package.empty()) {
        platform::log::warning("home: the promoted application id \"%s\" is refused",
                               platform::log::printable(package).c_str());
    }
    // The values are captured by copy, because the local configuration they come from is gone when
    // the delay ends.
    runAction(platform::Sequence::create(platform::DelayTime::create(kLinkDelay),
                                         platform::CallFunc::create([installed, package, link] {
                                             if (installed) {
                                                 PlatformAgent::getInstance().openApplication(
                                                     package);
                                             } else {
                                                 openOutsideLink(link);
                                             }
                                         })));
}

void HomeScene::onBackButtonPressed() {
    click();
    showOnTop(ExitDialog::openNode());
}

bool HomeScene::onAssignMember(platform::Ref* target, const std::string& name,
                               platform::Node* node) {
    // Names meant for another target are declined, so that they do not fill this scene's members.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, freeChipButton_);
    ZU_ASSIGN_MEMBER(name, node, dailyRewardButton_);
    ZU_ASSIGN_MEMBER(name, node, buttonPlay_);
    ZU_ASSIGN_MEMBER(name, node, moneyLabel_);
    ZU_ASSIGN_MEMBER(name, node, backgroundSprite_);
    ZU_ASSIGN_MEMBER(name, node, others_);
    ZU_ASSIGN_MEMBER(name, node, bettingNode_);
    ZU_ASSIGN_MEMBER(name, node, buttonMenu_);
    ZU_ASSIGN_MEMBER(name, node, expandedMenu_);
    ZU_ASSIGN_MEMBER(name, node, crossPromotionBtn_);
    ZU_ASSIGN_MEMBER(name, node, sisterGames_);
    return false;
}

platform::ClickHandler HomeScene::onResolveMenuItemSelector(platform::Ref* target,
                                                            const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onPlayButtonPressed",
                       zu::bindClick(this, &HomeScene::onPlayButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onContinueButtonPressed",
                       zu::bindClick(this, &HomeScene::onContinueButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onFreeChipButtonPressed",
                       zu::bindClick(this, &HomeScene::onFreeChipButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onDailyRewardButtonPressed",
                       zu::bindClick(this, &HomeScene::onDailyRewardButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onSettingButtonPressed",
                       zu::bindClick(this, &HomeScene::onSettingButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onStatisticsButtonPressed",
                       zu::bindClick(this, &HomeScene::onStatisticsButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onRateButtonPressed",
                       zu::bindClick(this, &HomeScene::onRateButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onMoreGamesButtonPressed",
                       zu::bindClick(this, &HomeScene::onMoreGamesButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onFacebookPageButtonPressed",
                       zu::bindClick(this, &HomeScene::onFacebookPageButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonLeaderboardPressed",
                       zu::bindClick(this, &HomeScene::onButtonLeaderboardPressed));
    ZU_RESOLVE_HANDLER(selector, "onTutorialButtonPressed",
                       zu::bindClick(this, &HomeScene::onTutorialButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonMenuPressed",
                       zu::bindClick(this, &HomeScene::onButtonMenuPressed));
    // Tried after the fixed names, so that one handler serves every sister game. The id is copied
    // into the closure, which lives on after this call.
    if (const std::string id = sisterGameOf(selector); !id.empty()) {
        return [this, id](platform::Ref*) { onSisterGameButtonPressed(id); };
    }
    return {};
}

// The promotion button reports control events rather than menu clicks, so its handler is resolved
// here; for any other selector or target the handler is empty.
platform::ControlHandler HomeScene::onResolveControlSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target == this && selector == "onPromotionButtonPressed") {
        return
            [this](platform::Ref* sender, int events) { onPromotionButtonPressed(sender, events); };
    }
    return {};
}

}  // namespace rokka
