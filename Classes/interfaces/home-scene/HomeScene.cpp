#include <memory>

#include "interfaces/home-scene/HomeScene.h"

#include <algorithm>

#include "ZUBackButtonComponent.h"
#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "ZUDialogManager.h"
#include "common/AppRateManager.h"
#include "common/ConfigurationCheck.h"
#include "common/ExitDialog.h"
#include "common/GameLoaders.h"
#include "common/HowToPlayDialog.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/Money.h"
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
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/system/OpenUrl.h"
#include "services/AdsFlow.h"
#include "services/ServiceLocator.h"
#include "services/WebService.h"

namespace rokka {

namespace {

using zu::dialog::Dialog;

void click() {
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

std::string text(const std::string& key, std::vector<std::string> arguments = {}) {
    auto* texts = LanguageSwitcher::getInstance();
    return texts->getText(texts->getCurrentLanguage(), key, std::move(arguments));
}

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

bool HomeScene::openScene() {
    auto home = openNode();
    if (!home) {
        return false;
    }
    auto scene = platform::Scene::create();
    scene->addChild(home);
    auto* director = platform::Director::getInstance();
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
    watcher_ =
        std::make_unique<ChipsWatcher>([this](std::int64_t balance) { updateMoneyLabel(balance); });
    return true;
}

void HomeScene::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (freeChipButton_ != nullptr) {
        freeChipButton_->setVisible(true);
    }
    if (dailyRewardButton_ != nullptr) {
        dailyRewardButton_->setVisible(true);
    }
    fitWindow(platform::Director::getInstance()->getVisibleSize());
}

void HomeScene::onParentSizeChanged(platform::Size parentSize) {
    SceneBase::onParentSizeChanged(parentSize);
    // The window was resized (or went full screen) while home is up.
    if (parentSize.width > 0 && parentSize.height > 0 && parentSize != getContentSize()) {
        fitWindow(parentSize);
    }
}

void HomeScene::fitWindow(platform::Size window) {
    setContentSize(window);
    if (backgroundSprite_ != nullptr) {
        const platform::Size picture = backgroundSprite_->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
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
        others_->setScale(width > window.width ? window.width / width : 1.0f);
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
    if (!configListener_) {
        configListener_ =
            platform::Director::getInstance()->getEventDispatcher().addCustomEventListener(
                WebService::kConfigDoneEvent,
                [](platform::EventCustom&) { ConfigurationCheck::run(); });
    }
}

void HomeScene::onEnterTransitionDidFinish() {
    SceneBase::onEnterTransitionDidFinish();
    showFirstBannerAd();
    if (SavedDeal::resumable() != nullptr) {
        // The fine waits for the player's answer; the gift and the rating
        // prompt wait for the next arrival.
        runAction(platform::Sequence::create(
            platform::DelayTime::create(kPenaltyNoticeDelay),
            platform::CallFunc::create([this] { offerTheSavedDeal(); })));
        return;
    }
    const std::int64_t penalty = chargeLeavePenalty();
    if (penalty > 0) {
        runAction(platform::Sequence::create(platform::DelayTime::create(kPenaltyNoticeDelay),
                                             platform::CallFunc::create([this, penalty] {
                                                 showText(text("key_fine_text",
                                                               {formatMoney(penalty, false)}));
                                             })));
    }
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

void HomeScene::onExit() {
    hideAllBannerAds();
    if (configListener_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(
            configListener_);
        configListener_ = nullptr;
    }
    SceneBase::onExit();
}

void HomeScene::offerTheSavedDeal() {
    platform::RefPtr<InfoDialog> offer = InfoDialog::openNode();
    if (!offer) {
        declineTheSavedDeal();
        return;
    }
    auto answered = std::make_shared<bool>(false);
    InfoDialog* dialog = offer.get();
    offer->setContent("resume_offer");
    offer->addButton("resume_continue", [dialog, answered] {
        *answered = true;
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

void HomeScene::declineTheSavedDeal() {
    SavedDeal::forget();
    const std::int64_t penalty = chargeLeavePenalty();
    if (penalty > 0) {
        showText(text("key_fine_text", {formatMoney(penalty, false)}));
    }
}

std::int64_t HomeScene::chargeLeavePenalty() {
    const std::int64_t penalty = zu::get<data::LeavePenalty>();
    if (penalty < 1) {
        return 0;
    }
    zu::set<data::LeavePenalty>(0);
    // The notice names what was taken: a fine above the balance takes only
    // the balance.
    std::int64_t taken = 0;
    zu::getAndSet<data::Chips>(
        [penalty, &taken](std::int64_t& chips) {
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
        stopAllActions();
    }
    platform::RefPtr<Dialog> dialog;
    if (zu::get<data::Chips>(0u) < getBettingMoneys().front()) {
        dialog = MoneyDialog::openNode();
    } else {
        dialog = BettingDialog::openNode(false);
    }
    if (!dialog) {
        return;
    }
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

void HomeScene::openLinkLater(const std::string& link) {
    if (link.empty()) {
        return;
    }
    runAction(platform::Sequence::create(
        platform::DelayTime::create(kLinkDelay),
        platform::CallFunc::create([link] { platform::openUrl(link); })));
}

void HomeScene::onRateButtonPressed() {
    click();
    trackButton("Rate button");
    openLinkLater(AppRateManager::defaultStorePageLink());
}

void HomeScene::onMoreGamesButtonPressed() {
    click();
    trackButton("More games button");
    openLinkLater(kMakerPage);
}

void HomeScene::onFacebookPageButtonPressed() {
    click();
    trackButton("Facebook button");
    openLinkLater(kMakerPage);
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

void HomeScene::onBackButtonPressed() {
    click();
    showOnTop(ExitDialog::openNode());
}

bool HomeScene::onAssignMember(platform::Ref* target, const std::string& name,
                               platform::Node* node) {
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
    return {};
}

}  // namespace rokka
