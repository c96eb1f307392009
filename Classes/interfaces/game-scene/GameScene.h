#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/SceneBase.h"
#include "engine/rokka/ControllerListener.h"
#include "platform/base/Geometry.h"
#include "platform/events/KeyCode.h"

namespace platform {
class Sprite;
class Text;
}  // namespace platform

namespace zu {
class ButtonEx;
class DataHandler;
}  // namespace zu

namespace rokka {

class AiPlayer;
class DebugPanel;
class PlayCardContainer;
class PlayedCollection;
class TableDriver;
class TableLessons;
class UserPlayer;

// The screen on which games are played: the table with its seven seats, the
// dealer, the trick area, the driver that runs the deals and the debug panel,
// and around them the player's chips, the stake, the round badge, continue
// and game-over, the lucky star, the leave fine and the items computer
// players throw at each other.
class GameScene : public SceneBase, public engine_rokka::rokka::ControllerListener {
public:
    static constexpr const char* kLayout = "game-scene/GameScene";
    // The node of the layout holding the top edge's chips, stake and buttons.
    static constexpr const char* kTopBarName = "topBar";
    static constexpr std::size_t kSeatCount = 6;
    // Seconds between two accepted continue presses.
    static constexpr std::int64_t kContinueDebounce = 2;
    static constexpr float kButtonDelay = 1.5f;
    // From the last round on, the revealed card of a human who laid a trung
    // card rises over the middle of the table where the round badge stands
    // before: the badge steps this far to the right, between the human's
    // cards and the seat beside them.
    static constexpr float kLastRoundBadgeShift = 76;
    // The height the table was drawn for, in design points.
    static constexpr float kDesignHeight = 320;
    static constexpr float kRoundBadgeScale = 0.5f;
    static constexpr float kRoundBadgePop = 0.75f;

    static platform::RefPtr<GameScene> create();
    bool init() override;
    ~GameScene() override;
    // Reads the table and replaces the running scene with it.
    static bool openScene();

    void start();
    // The next deal at the same table.
    void restart();
    void newGame();
    void gameOver();
    void updateRoundSprite(unsigned round);
    // Where the badge of `round` (0 or above 6: the end) stands in `area`, the
    // layout placing it at `normalized` of it; `humanReveals`: the human's
    // seat laid a trung card this deal.
    static platform::Vec2 roundBadgePlace(unsigned round, bool humanReveals,
                                          platform::Vec2 normalized, platform::Size area);
    // How far the badge at `place` grows as it comes in (from its resting
    // kRoundBadgeScale up to kRoundBadgePop): as far as the room round it
    // allows, so it never passes over or under one of the `keepClear` boxes
    // (the player's buttons, the round line; in the badge's parent space).
    // `frame` is the badge picture's size at scale 1.
    static float roundBadgePopScale(platform::Vec2 place, platform::Size frame,
                                    const std::vector<platform::Rect>& keepClear);
    void updateMoney();
    void throwItems(unsigned from, unsigned to);

    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void resume() override;
    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void onBackButtonPressed();
    void onSettingButtonPressed();
    void onLuckyStarButtonPressed();
    void onContinueButtonPressed();
    void onBettingButtonPressed();
    void onGameOverButtonPressed();
    void onButtonMenuPressed();

    TableDriver* getDriver() const { return driver_.get(); }
    DebugPanel* getDebugPanel() const { return debugPanel_; }
    UserPlayer* getUserPlayer() const { return user_; }
    AiPlayer* getPlayer(unsigned index) const { return players_.at(index); }
    PlayedCollection* getPlayedCollection() const { return playedCollection_; }
    // The round lines, the last round, the deal's explanation and the hint.
    TableLessons* getLessons() const { return lessons_; }
    zu::ButtonEx* getContinueButton() const { return continueButton_; }
    zu::ButtonEx* getGameOverButton() const { return gameOverButton_; }
    zu::ButtonEx* getBettingButton() const { return bettingButton_; }
    zu::ButtonEx* getMenuButton() const { return buttonMenu_; }
    platform::Sprite* getRoundSprite() const { return sprRound_; }
    platform::Text* getMoneyLabel() const { return moneyLabel_; }
    platform::Text* getBettingLabel() const { return bettingLabel_; }
    bool isInterstitialPending() const { return interstitialPending_; }
    // The first deal was started once the scene had faded in.
    bool hasStarted() const { return started_; }
    // Continue presses taken (the others came too soon after one).
    unsigned getAcceptedContinuePresses() const { return acceptedContinuePresses_; }

private:
    // The steps of gameOver: the end badge with the engine paused and the
    // leave fine lifted; the human's settled chips of the deal; negative
    // chips stored as 0; continue, or home when the chips no longer cover
    // the stake; the run's settled line and, under autoplay, the next deal.
    void showDealOver();
    std::int64_t settlementOfTheHuman() const;
    static std::int64_t keepChipsAtZeroOrAbove();
    void offerTheNextDealOrHome(bool broke);
    void reportTheDeal(std::int64_t settlement, std::int64_t chips, bool broke);
    // Keyboard play: Left/Right choose a card, Enter or Space plays its
    // default move (Enter is continue between deals), F folds it; Escape is
    // the back key of every screen.
    void playByKey(platform::KeyCode key);
    // Takes the saved deal up instead of dealing; false when none goes on.
    bool resumeSavedDeal();
    // The player's records take the deal once, however often undo and redo
    // show its end again.
    void recordTheDeal(std::int64_t settlement, std::int64_t stake);
    void goHome();
    // The leave fine of the deal in progress, none once it is over.
    void fineLeavingFromNow();
    void showBettingLabel();
    void placeSeats();
    void computerThrow(unsigned player);
    void addLessons();

    // The human's seat (the layout's "userController").
    UserPlayer* user_ = nullptr;
    std::array<AiPlayer*, kSeatCount> players_{};
    PlayCardContainer* deck_ = nullptr;
    std::unique_ptr<TableDriver> driver_;
    DebugPanel* debugPanel_ = nullptr;
    PlayedCollection* playedCollection_ = nullptr;
    TableLessons* lessons_ = nullptr;
    zu::ButtonEx* continueButton_ = nullptr;
    zu::ButtonEx* gameOverButton_ = nullptr;
    platform::Node* availableSpace_ = nullptr;
    platform::Text* bettingLabel_ = nullptr;
    zu::ButtonEx* buttonMenu_ = nullptr;
    zu::ButtonEx* bettingButton_ = nullptr;
    platform::Sprite* sprRound_ = nullptr;
    platform::Vec2 roundBadgeNormalized_{0.5f, 0.33f};
    platform::Text* moneyLabel_ = nullptr;
    platform::Node* table_ = nullptr;
    // Holds continue and game over above the cards.
    platform::Node* buttonLayer_ = nullptr;
    // The chips, the stake and the buttons along the top edge ("topBar").
    platform::Node* topBar_ = nullptr;

    // The controller this table installed; a newer table may replace it.
    const engine_rokka::core::ControllerProtocol* installedController_ = nullptr;
    std::unique_ptr<zu::DataHandler> dataHandler_;
    platform::RefPtr<platform::Ref> keyListener_;
    bool registered_ = false;
    bool interstitialPending_ = false;
    bool started_ = false;
    unsigned acceptedContinuePresses_ = 0;
    // Seat 0's chips when the deal started, for the settlement line.
    std::int64_t chipsAtDealStart_ = 0;
    // The deal of the run (Session::dealsDealt) the records took last.
    unsigned recordedDeal_ = 0;
};

}  // namespace rokka
