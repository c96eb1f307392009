#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/BettingNode.h"
#include "common/ChipsWatcher.h"
#include "common/ExpandedMenu.h"
#include "common/SceneBase.h"
#include "platform/events/EventListener.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rokka {

// The screen between games ("home-scene/HomeScene"): seat 0's chips, play
// through the betting dialog (or the out-of-chips dialog), free chips, the
// daily gift, settings and statistics, the store and maker's pages. On
// every arrival it collects the penalty of a table left mid-game, then
// offers the daily gift or else the rating prompt. The menu button folds the
// expanded menu in and out; the sister games the promotion settings list
// have a button each (the others are hidden) that opens their download
// dialog; the promotion button shows the first campaign of the
// configuration server whose picture is ready.
class HomeScene : public SceneBase {
public:
    static constexpr const char* kLayout = "home-scene/HomeScene";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPenaltyNoticeDelay = 0.1f;
    static constexpr float kDailyRewardDelay = 0.3f;
    static constexpr float kRatingDelay = 0.5f;
    static constexpr float kLinkDelay = 0.1f;

    static platform::RefPtr<HomeScene> create();
    // Reads the layout; null when it cannot be read.
    static platform::RefPtr<HomeScene> openNode();
    // Replaces the running scene with a new home after a fade.
    static bool openScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void updateMoneyLabel();
    void updateMoneyLabel(std::int64_t balance);
    // Takes data item 34 off seat 0's chips (never below 0) and clears it;
    // the chips it took (at most the balance), 0 for none. Runs at once on arrival, so nothing
    // that cuts the arrival short can skip it or let it run twice.
    std::int64_t chargeLeavePenalty();
    // A deal left unfinished (a quit, a crash) is offered: continue takes it
    // up at the table with no fine, declining charges the fine as before.
    void offerTheSavedDeal();
    void declineTheSavedDeal();

    void onPlayButtonPressed();
    void onContinueButtonPressed();
    void onFreeChipButtonPressed();
    void onDailyRewardButtonPressed();
    void onSettingButtonPressed();
    void onStatisticsButtonPressed();
    void onRateButtonPressed();
    void onMoreGamesButtonPressed();
    void onFacebookPageButtonPressed();
    void onButtonLeaderboardPressed();
    void onTutorialButtonPressed();
    void onButtonMenuPressed();
    // The download dialog of the sister game with that id.
    void onSisterGameButtonPressed(const std::string& id);
    // Opens the promoted application when it is installed, else its link.
    void onPromotionButtonPressed(platform::Ref* sender, int controlEvent);
    void onBackButtonPressed();

    // Queues, in the answer's order, every promotion of the configuration
    // that is ready for show and not queued yet, and shows the first on the
    // promotion button; with no promotion listed the queue empties and the
    // button hides.
    void prepareCrossPromotionQueue();
    const std::deque<int>& getCrossPromotionQueue() const { return promotionQueue_; }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    platform::ControlHandler onResolveControlSelector(platform::Ref* target,
                                                      const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;
    void onParentSizeChanged(platform::Size parentSize) override;

    platform::Text* getMoneyLabel() const { return moneyLabel_; }
    platform::Button* getPlayButton() const { return buttonPlay_; }
    platform::Button* getFreeChipButton() const { return freeChipButton_; }
    platform::Button* getDailyRewardButton() const { return dailyRewardButton_; }
    BettingNode* getBettingNode() const { return bettingNode_; }
    platform::Button* getMenuButton() const { return buttonMenu_; }
    ExpandedMenu* getExpandedMenu() const { return expandedMenu_; }
    platform::Button* getCrossPromotionButton() const { return crossPromotionBtn_; }
    // The sister games' buttons, named by their ids.
    platform::Node* getSisterGames() const { return sisterGames_; }

private:
    // Fills the window: the background covering it, the layout in its middle.
    void fitWindow(platform::Size window);
    void play(const char* label, bool stopActions);
    void trackButton(const char* label);
    void openLinkLater(const std::string& link);
    void showText(const std::string& text);
    // Shows the listed sister games' buttons with their logos, in a row.
    void showSisterGames();
    // The head of the queue on the promotion button; a promotion whose
    // picture does not load leaves the queue.
    void showCrossPromotion();
    void listenForCampaignPictures();

    platform::Button* freeChipButton_ = nullptr;
    platform::Button* dailyRewardButton_ = nullptr;
    platform::Button* buttonPlay_ = nullptr;
    platform::Text* moneyLabel_ = nullptr;
    platform::Sprite* backgroundSprite_ = nullptr;
    platform::Node* others_ = nullptr;
    BettingNode* bettingNode_ = nullptr;
    platform::Button* buttonMenu_ = nullptr;
    ExpandedMenu* expandedMenu_ = nullptr;
    platform::Button* crossPromotionBtn_ = nullptr;
    platform::Node* sisterGames_ = nullptr;
    // Promotion ids ready for show, each once, the shown one first.
    std::deque<int> promotionQueue_;
    std::unique_ptr<ChipsWatcher> watcher_;
    // The configuration check, while home is on stage.
    platform::RefPtr<platform::EventListener> configListener_;
    // The campaign picture listeners, while home is on stage.
    std::vector<platform::RefPtr<platform::EventListener>> pictureListeners_;
};

}  // namespace rokka
