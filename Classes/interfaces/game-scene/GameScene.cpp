/*
 * Runs the card table as a scene: it installs a rules controller, hands the loaded seats and deck
 * to a TableDriver, and turns engine events into badges, buttons, labels and stored money. init
 * prepares the driver and controller, onNodeLoaded wires the layout's nodes, onEnter subscribes to
 * events and keys, and the finished transition starts or resumes a deal. From there newGame and
 * gameOver frame each deal, with the stake held by DealStake and the leaving fine kept in stored
 * data. onExit undoes the subscriptions and gives up the controller if it is still this scene's.
 */
#include "interfaces/game-scene/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ZUBackButtonComponent.h"
#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUClock.h"
#include "ZUDataHandler.h"
#include "ZUDialogManager.h"
#include "ZUShaderWarmUp.h"
#include "app/Screens.h"
#include "app/Session.h"
#include "audio/AudioInterface.h"
#include "common/AppRateManager.h"
#include "common/DealSettlement.h"
#include "common/DealStake.h"
#include "common/FineNotifyDialog.h"
#include "common/HowToPlayDialog.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/Money.h"
#include "common/WordsFit.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Records.h"
#include "components/SavedDeal.h"
#include "engine/core/ControllerManager.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/DebugPanel.h"
#include "interfaces/game-scene/GameSceneLoaders.h"
#include "interfaces/game-scene/TableDriver.h"
#include "interfaces/game-scene/TableLessons.h"
#include "interfaces/game-scene/TableMenuDialog.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/PlayCardContainer.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "interfaces/game-scene/nodes/ThrowItem.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/ui/Text.h"
#include "services/AdsFlow.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace engine = engine_rokka::rokka;
using engine_rokka::rokka::RokkaController;

namespace {

// Above everything, so the speck is drawn on the window itself.
constexpr int kWarmUpZOrder = 1 << 20;

// Silent when no audio service is registered, so handlers can call it without a check.
void playClick() {
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

// The last accepted continue press, for the whole process; it starts far
// enough back that the first press is always accepted.
std::int64_t& lastContinuePress() {
    static std::int64_t seconds = zu::nowSeconds() - 10;
    return seconds;
}

// Null when no controller is installed or when it is of another kind; callers test the result
// before using it.
RokkaController* currentController() {
    return dynamic_cast<RokkaController*>(
        engine_rokka::core::ControllerManager::getInstance().getController());
}

// The node's content box as `space` sees it.
platform::Rect boxIn(const platform::Node& node, const platform::Node& space) {
    const platform::Size size = node.getContentSize();
    // Two opposite corners go through world space and are then sorted, because the conversion may
    // swap them. Corners (10, 40) and (4, 20) give a box at (4, 20), 6 wide and 20 high.
    const platform::Vec2 low = space.convertToNodeSpace(node.convertToWorldSpace({0, 0}));
    const platform::Vec2 high =
        space.convertToNodeSpace(node.convertToWorldSpace({size.width, size.height}));
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
            std::abs(high.y - low.y)};
}

// A node counts as shown when it and every ancestor are visible, since hiding a parent leaves the
// child's own flag true. Null is not shown.
bool isShown(const platform::Node* node) {
    for (const platform::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

}  // namespace

platform::RefPtr<GameScene> GameScene::create() {
    return platform::createInitialized<GameScene>();
}

bool GameScene::init() {
    if (!SceneBase::init()) {
        return false;
    }
    driver_ = std::make_unique<TableDriver>(*this);
    auto controller = std::make_unique<RokkaController>();
    // The address is taken before the move empties the unique_ptr. onExit compares it with the
    // manager's controller to learn whether that one is still this scene's.
    installedController_ = controller.get();
    engine_rokka::core::ControllerManager::getInstance().setController(std::move(controller));
    interstitialPending_ = false;
    addComponent(zu::BackButtonComponent::create([this] { onBackButtonPressed(); }).get());
    dataHandler_ = std::make_unique<zu::DataHandler>(zu::DataHandler::LowestPriority);
    // Keeps the table in step with data changed elsewhere, such as in a dialog: the chips are read
    // back and formatted again, and the table picture follows its setting.
    dataHandler_->setCallback(
        zu::DataHandler::SaveCallback([this](unsigned id, const std::string&, const std::string&) {
            if (id == data::Chips::id && moneyLabel_ != nullptr) {
                moneyLabel_->setString(formatMoney(zu::get<data::Chips>(0u), false));
            } else if (id == data::ShowTable::id && table_ != nullptr) {
                table_->setVisible(zu::get<data::ShowTable>());
            }
        }));
    return true;
}

// Also covers a scene destroyed without passing through onExit; clearing an already empty listener
// list changes nothing.
GameScene::~GameScene() {
    unregisterEvents();
}

// The layout is loaded before the director is touched, so a failed load returns false and leaves
// the running scene in place.
bool GameScene::openScene() {
    platform::RefPtr<GameScene> table = openGameSceneLayout<GameScene>(kLayout);
    if (!table) {
        platform::log::error("GameScene: the table layout %s did not load", kLayout);
        return false;
    }
    auto scene = platform::Scene::create();
    scene->addChild(table);
    auto* director = platform::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene.get());
    } else {
        director->replaceScene(scene.get(), 0.5f);
    }
    return true;
}

void GameScene::placeSeats() {
    const platform::Size size = getContentSize();
    if (availableSpace_ != nullptr) {
        availableSpace_->setContentSize(size);
    }
    // The buttons above the cards are placed in the whole window.
    if (buttonLayer_ != nullptr) {
        buttonLayer_->setContentSize(size);
    }
    if (topBar_ != nullptr) {
        topBar_->setContentSize(size);
    }
    // The stand-in for the human sits where the human's avatar will: at the
    // window's left edge whatever its width, as the human's avatar keeps to it,
    // low enough that its ring clears the chip change of the seat above.
    if (players_[0] != nullptr) {
        // The x position comes from the design width, not the window's: a design 480 wide puts the
        // seat at 240 - 200 = 40.
        const float design = platform::Director::getInstance()->getDesignResolutionSize().width;
        players_[0]->setPosition(design / 2 - 200, 54);
    }
}

// Runs once the layout has filled the members, any of which may be null if the layout lacks it.
// The content size is set first because placeSeats reads it back to stretch the layers.
void GameScene::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    setContentSize(platform::Director::getInstance()->getVisibleSize());
    driver_->setDeck(deck_);
    driver_->setUser(user_);
    for (AiPlayer* player : players_) {
        driver_->addPlayer(player);
    }
    if (debugPanel_ != nullptr) {
        debugPanel_->setDriver(driver_.get());
        DebugPanel* panel = debugPanel_;
        // The driver reports its changes here, so the debug buttons stay right when the table
        // moves on without a press on the panel.
        driver_->setChangeListener([panel] { panel->updateButtonState(); });
    }
    // "Back to lobby" runs wider than its capsule in English.
    fitWordsToTheirPictures(continueButton_);
    fitWordsToTheirPictures(gameOverButton_);
    for (platform::Node* hidden : std::initializer_list<platform::Node*>{
             continueButton_, gameOverButton_, sprRound_, user_}) {
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
    }
    if (sprRound_ != nullptr) {
        // Remembered before updateRoundSprite first moves the badge: each later place is worked
        // out from the layout's own value, so shifts do not add up.
        roundBadgeNormalized_ = sprRound_->getNormalizedPosition();
    }
    placeSeats();
    if (user_ != nullptr) {
        user_->setBottomSeat(players_[0]);
    }
    updateMoney();
    if (continueButton_ != nullptr && continueButton_->getParent() != nullptr) {
        continueButton_->getParent()->setLocalZOrder(10000);
    }
    if (user_ != nullptr) {
        user_->setLocalZOrder(10000);
    }
    // The round and end badges grow as they come in: over the player's cards
    // and buttons, never behind them.
    if (sprRound_ != nullptr) {
        sprRound_->setLocalZOrder(10001);
    }
    // The debug panel is a tool over the table: above the player's buttons
    // and their turn arrow.
    if (debugPanel_ != nullptr) {
        debugPanel_->setLocalZOrder(10002);
    }
    // Comes after the seats, trick area and badge are assigned, since addLessons passes those
    // pointers on.
    addLessons();
    if (table_ != nullptr) {
        table_->setVisible(zu::get<data::ShowTable>());
    }
    showBettingLabel();
    // The player's buttons turn grey when their move is not legal; the
    // program of that look is readied while the table arrives.
    if (auto warmUp = zu::ShaderWarmUp::create("btn-play-blank.png")) {
        addChild(warmUp, kWarmUpZOrder);
    }
}

// What is set up here, the stage, the engine listeners and the key listener, is taken down again
// in onExit.
void GameScene::onEnter() {
    SceneBase::onEnter();
    driver_->enterStage();
    if (auto* analytics = ServiceLocator::getAnalytics()) {
        analytics->trackScreen("Game scene");
    }
    registerEvents();
    auto keys = platform::KeyboardListener::create();
    keys->onKeyReleased = [this](platform::KeyCode key, platform::Event&) {
        playByKey(key);
        // Tab shows or hides the debug panel, only in a run started with
        // --debug: it pauses the table and its Show reveals every hand.
        if (key == platform::KeyCode::Tab && debugPanel_ != nullptr && Session::get().debug) {
            debugPanel_->setDebugShown(!debugPanel_->isDebugShown());
        }
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keys.get(), this);
    // Kept so that onExit can remove exactly this listener; its callback uses the scene through a
    // raw pointer.
    keyListener_ = keys;
}

// Gives the keys the same paths as the buttons. Choosing a card needs the player's seat to be
// shown, while playing or folding also needs it to be the player's turn.
void GameScene::playByKey(platform::KeyCode key) {
    // A dialog on the table has its own keys (Enter, Escape).
    if (zu::dialog::DialogManager::getInstance()->getTopDialogLevel() > 0 || user_ == nullptr) {
        return;
    }
    switch (key) {
        case platform::KeyCode::Left:
        case platform::KeyCode::Right:
            if (isShown(user_)) {
                user_->selectNextCard(key == platform::KeyCode::Left ? -1 : 1);
            }
            return;
        case platform::KeyCode::Enter:
            // Between deals Enter is the button that ends the deal's wait.
            if (isShown(continueButton_)) {
                onContinueButtonPressed();
                return;
            }
            if (isShown(gameOverButton_)) {
                onGameOverButtonPressed();
                return;
            }
            [[fallthrough]];
        // Enter arrives here when neither end-of-deal button is shown. Space enters directly, so
        // it plays a card but does not press those buttons.
        case platform::KeyCode::Space:
            if (isShown(user_) && user_->isMyTurn()) {
                user_->playDefaultMove();
            }
            return;
        default:
            // The letter's code comes from a call, so it is compared here instead of standing as a
            // case of its own.
            if (key == platform::letterKey('f') && isShown(user_) && user_->isMyTurn()) {
                user_->foldSelectedCard();
            }
            return;
    }
}

void GameScene::onEnterTransitionDidFinish() {
    SceneBase::onEnterTransitionDidFinish();
    // The transition callback can come again when the scene is entered anew; the flag keeps that
    // from dealing over a game in progress.
    if (started_) {
        return;
    }
    started_ = true;
    if (debugPanel_ != nullptr && Session::get().debug) {
        debugPanel_->setDebugShown(true);
    }
    // A resume is tried only when it was asked for. Without a request, or when the saved deal
    // cannot be restored, a fresh deal starts.
    if (!SavedDeal::takeResumeRequest() || !resumeSavedDeal()) {
        start();
    }
    hideAllBannerAds();
}

void GameScene::onExit() {
    // Cancels the restart that reportTheDeal may have scheduled, so no new deal begins on a table
    // being left.
    unschedule("next_deal");
    auto& manager = engine_rokka::core::ControllerManager::getInstance();
    // openScene builds the next table, and with it the next controller, before the old scene
    // leaves. Without this test the old scene would clear the new one's events, controller and
    // stake.
    const bool ours = manager.getController() == installedController_;
    if (ours) {
        manager.getEventDispatcher().clearEvents();
    }
    unregisterEvents();
    if (keyListener_) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(
            static_cast<platform::EventListener*>(keyListener_.get()));
        keyListener_ = nullptr;
    }
    SceneBase::onExit();
    // The driver leaves the stage while the controller is still installed; the controller and the
    // stake are released after it.
    driver_->leaveStage();
    if (ours) {
        manager.resetController();
        DealStake::clear();
    }
}

void GameScene::resume() {
    SceneBase::resume();
    driver_->resumed();
    showBettingLabel();
}

void GameScene::showBettingLabel() {
    if (bettingLabel_ == nullptr) {
        return;
    }
    bettingLabel_->setVisible(true);
    // The stake this deal is played for; between deals, the next deal's.
    bettingLabel_->setString(formatMoney(DealStake::current(), false));
}

// The fine comes second because fineLeavingFromNow does nothing until there is a state in play.
void GameScene::start() {
    driver_->start();
    fineLeavingFromNow();
}

// Returns false when there is no saved deal or the driver refuses it, and the caller then starts a
// new one. On success the labels and badge are set here, without waiting for a new-game event.
bool GameScene::resumeSavedDeal() {
    const GameData* saved = SavedDeal::resumable();
    if (saved == nullptr || !driver_->resumeDeal(*saved)) {
        return false;
    }
    // The fine of leaving stays as it was stored when the deal was dealt.
    chipsAtDealStart_ = zu::get<data::Chips>(0u);
    showBettingLabel();
    updateMoney();
    // Shows the round the deal had reached; otherwise the badge would wait for the next new-round
    // event.
    if (RokkaController* game = currentController(); game != nullptr && game->getCurrentState()) {
        updateRoundSprite(game->getCurrentState()->getRound());
    }
    return true;
}

void GameScene::fineLeavingFromNow() {
    // Leaving any deal in progress is fined, the second one at a table too,
    // from its first dealt card on: the new-game event arrives only once the
    // cards are dealt, and a player who leaves before must be asked too.
    RokkaController* game = currentController();
    // A missing or finished deal leaves the stored fine as it is. For a deal in play it is ten
    // times the stake: 500 gives 5000.
    if (game != nullptr && game->getCurrentState() != nullptr &&
        !game->getCurrentState()->isTerminal()) {
        zu::set<data::LeavePenalty>(10 * DealStake::current());
    }
}

// Reached from the continue press, from the end of an advertisement and from the autoplay timer.
// Clearing the pending flag lets the next deal's press ask for an advertisement again.
void GameScene::restart() {
    interstitialPending_ = false;
    if (continueButton_ != nullptr) {
        continueButton_->setVisible(false);
    }
    // The old tricks are removed before the driver deals, so they do not lie under the new cards.
    if (playedCollection_ != nullptr) {
        playedCollection_->clean();
    }
    driver_->restart();
    fineLeavingFromNow();
}

// Resets the table for a deal whose state is already set: it runs from the new-game event and from
// a refresh.
void GameScene::newGame() {
    driver_->setSpeedMultiplier("fast_forward", 1);
    for (platform::Node* node :
         std::initializer_list<platform::Node*>{gameOverButton_, continueButton_, sprRound_}) {
        if (node != nullptr) {
            // Actions are stopped before hiding, because a delayed Show from
            // offerTheNextDealOrHome could still be waiting and would bring the button back during
            // the new deal.
            node->stopAllActions();
            node->setVisible(false);
        }
    }
    fineLeavingFromNow();
    // The starting point for the session's report when this deal ends.
    chipsAtDealStart_ = zu::get<data::Chips>(0u);
    showBettingLabel();
}

// The order matters: the result is read and recorded while the stake is still held, the chips are
// corrected before they are compared and displayed, and the report comes last because it may
// schedule the next deal or end the run.
void GameScene::gameOver() {
    showDealOver();
    // Read before the stake is released and the lucky star spent.
    const std::int64_t settlement = settlementOfTheHuman();
    recordTheDeal(settlement, DealStake::current());
    DealStake::clear();
    showBettingLabel();
    const std::int64_t chips = keepChipsAtZeroOrAbove();
    // Compared with the stake of the current level, not the one just played. With 800 chips and a
    // stake of 1000 the player is sent home; with exactly 1000 another deal is offered.
    const bool broke = chips < DealStake::ofCurrentLevel();
    offerTheNextDealOrHome(broke);
    updateMoney();
    reportTheDeal(settlement, chips, broke);
}

void GameScene::showDealOver() {
    if (sprRound_ != nullptr) {
        sprRound_->setVisible(false);
    }
    if (RokkaController* game = currentController()) {
        game->pause();
    }
    // Any number above 6 selects the end badge; 11 is simply one of them.
    updateRoundSprite(11);
    // With the deal over, leaving costs nothing, and onBackButtonPressed goes home without asking.
    zu::set<data::LeavePenalty>(std::int64_t{0});
}

// The final points of the human's seat turned into chips; 0 when there is no game or state to
// read.
std::int64_t GameScene::settlementOfTheHuman() const {
    RokkaController* game = currentController();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return 0;
    }
    const unsigned seat = DealSettlement::kHumanSeat;
    return DealSettlement::ofFinalPoints(seat,
                                         game->getCurrentState()->getPlayerState(seat).getPoints());
}

std::int64_t GameScene::keepChipsAtZeroOrAbove() {
    std::int64_t chips = zu::get<data::Chips>(0u);
    // A loss may have taken the balance below zero: -300 is stored as 0. A balance of zero or more
    // is returned without being written again.
    if (chips < 0) {
        chips = 0;
        zu::set<data::Chips>(chips, 0u);
    }
    return chips;
}

void GameScene::offerTheNextDealOrHome(bool broke) {
    auto showLater = [](zu::ButtonEx* button) {
        if (button == nullptr) {
            return;
        }
        // Stops a sequence left from an earlier end of the deal, so one delayed Show is waiting
        // per button.
        button->stopAllActions();
        button->runAction(platform::Sequence::create(platform::DelayTime::create(kButtonDelay),
                                                     platform::Show::create()));
    };
    if (broke) {
        // The lucky star stays for a deal the player can afford again.
        showLater(gameOverButton_);
        return;
    }
    showLater(continueButton_);
    // The doubling lasts for one deal. It is switched off here, after gameOver has already worked
    // out the settlement.
    zu::set<data::DoubleWinnings>(false);
    if (user_ != nullptr && user_->getLastRanking() == engine_rokka::rokka::PlayerRanking::Won) {
        AppRateManager::getInstance().tryShow();
    }
}

void GameScene::recordTheDeal(std::int64_t settlement, std::int64_t stake) {
    RokkaController* game = currentController();
    const unsigned deal = Session::get().dealsDealt;
    // gameOver can run twice for one deal, for example when a refresh brings a finished state. The
    // deal's number is remembered so that it enters the records once.
    if (game == nullptr || game->getCurrentState() == nullptr || deal == recordedDeal_) {
        return;
    }
    recordedDeal_ = deal;
    const auto ranking = game->getCurrentState()->getRanking(DealSettlement::kHumanSeat);
    unsigned difficulty = zu::get<data::Difficulty>();
    // A stored difficulty outside 1 to kExpertDifficulty, such as 0, is recorded as the level just
    // below expert.
    if (difficulty < 1 || difficulty > TableDriver::kExpertDifficulty) {
        difficulty = TableDriver::kExpertDifficulty - 1;
    }
    recordDeal({difficulty, stake, settlement,
                ranking == engine_rokka::rokka::PlayerRanking::Won ||
                    ranking == engine_rokka::rokka::PlayerRanking::ToiTrang});
}

void GameScene::reportTheDeal(std::int64_t settlement, std::int64_t chips, bool broke) {
    Session& session = Session::get();
    session.dealFinished(chipsAtDealStart_, settlement, chips);
    if (!session.autoplay) {
        return;
    }
    // A computer plays seat 0: the next deal follows by itself.
    if (!broke && (session.dealLimit == 0 || session.dealsFinished < session.dealLimit)) {
        scheduleOnce([this](float) { restart(); }, kButtonDelay + 2.5f, "next_deal");
    } else if (broke && session.end) {
        platform::log::info("GameScene: seat 0 cannot cover the stake; the run ends");
        session.end(0);
    }
}

// Picks the badge for a round, places it, then lets it swell and settle. Round 3 uses
// "ico-vong3.png"; 0 and anything above 6 use the end badge.
void GameScene::updateRoundSprite(unsigned round) {
    if (sprRound_ == nullptr) {
        return;
    }
    char frame[32];
    if (round == 0 || round > 6) {
        std::snprintf(frame, sizeof frame, "ico-ketthuc.png");
    } else {
        std::snprintf(frame, sizeof frame, "ico-vong%u.png", round);
    }
    if (auto* spriteFrame =
            platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        sprRound_->setSpriteFrame(spriteFrame);
    } else {
        // The animation still runs after a missing picture, with whatever frame the badge had
        // before.
        platform::log::error("GameScene: no round badge %s", frame);
    }
    bool humanReveals = false;
    if (RokkaController* game = currentController();
        game != nullptr && game->getCurrentState() != nullptr && isShown(user_)) {
        const unsigned seat = user_->getPlayerIndex();
        // The seat index is checked first, as getPlayerState must not be asked for a seat outside
        // the table.
        humanReveals =
            seat < kSeatCount && !game->getCurrentState()->getPlayerState(seat).trung_card.isNone();
    }
    if (const platform::Node* parent = sprRound_->getParent()) {
        sprRound_->setPosition(
            roundBadgePlace(round, humanReveals, roundBadgeNormalized_, parent->getContentSize()));
    }
    // The player's buttons (none is offered from the last round on) and the
    // line naming who took the round before.
    std::vector<platform::Rect> keepClear;
    const platform::Node* area = sprRound_->getParent();
    if (user_ != nullptr && round >= 1 && round <= 5 && area != nullptr) {
        for (const platform::Node* button : {static_cast<platform::Node*>(user_->getPlayButton()),
                                             static_cast<platform::Node*>(user_->getThiepButton()),
                                             static_cast<platform::Node*>(user_->getTrungButton()),
                                             static_cast<platform::Node*>(user_->getCupButton())}) {
            // The button's visibility is not tested: a hidden one still reserves its place, so the
            // badge also clears buttons that appear while it is large.
            if (button != nullptr) {
                keepClear.push_back(boxIn(*button, *area));
            }
        }
    }
    // Round 1 has no round before it, so the line's band is considered from round 2 on.
    if (lessons_ != nullptr && round >= 2 && round <= 6 && area != nullptr) {
        const platform::Rect band = lessons_->roundLineBand();
        const platform::Vec2 low = area->convertToNodeSpace(
            lessons_->convertToWorldSpace({band.getMinX(), band.getMinY()}));
        // Only the corner is converted; width and height are taken over unchanged, which relies on
        // both nodes having the same scale.
        keepClear.push_back({low.x, low.y, band.size.width, band.size.height});
    }
    // Must follow setPosition above, since the room around the badge is measured from its new
    // centre.
    const float pop =
        roundBadgePopScale(sprRound_->getPosition(), sprRound_->getContentSize(), keepClear);
    // A badge still swelling from the round before is stopped and reset to its resting scale, so
    // the new animation starts from a known size. The three steps take 1.05 seconds together.
    sprRound_->stopAllActions();
    sprRound_->setVisible(true);
    sprRound_->setScale(kRoundBadgeScale);
    sprRound_->runAction(platform::Sequence::create(
        platform::ScaleTo::create(0.35f, pop), platform::DelayTime::create(0.35f),
        platform::ScaleTo::create(0.35f, kRoundBadgeScale)));
}

// Finds how far the badge may grow before touching any box: each box sets a limit, and the
// tightest one wins, between the resting scale and the full pop.
float GameScene::roundBadgePopScale(platform::Vec2 place, platform::Size frame,
                                    const std::vector<platform::Rect>& keepClear) {
    constexpr float kClearance = 3;
    // A badge without a size cannot cover anything, and dividing by it below would fail.
    if (frame.width <= 0 || frame.height <= 0) {
        return kRoundBadgePop;
    }
    // The largest scale at which the badge still stands clear of the box
    // along one axis: wholly beside it or wholly above or below it.
    auto along = [](float centre, float size, float low, float high) {
        // The room from the centre to the box's near edge, less the clearance, is half the badge's
        // allowed size. Centre 100, size 50 and edge 140 give 2 * 37 / 50 = 1.48.
        if (low >= centre) {
            return 2 * (low - centre - kClearance) / size;
        }
        if (high <= centre) {
            return 2 * (centre - high - kClearance) / size;
        }
        // The centre lies within the box's span, so along this axis no scale keeps the two apart.
        return 0.0f;
    };
    float pop = kRoundBadgePop;
    for (const platform::Rect& box : keepClear) {
        // Standing clear along one axis is enough, hence the larger of the two: 1.48 sideways and
        // 0 upwards still allow 1.48. Across boxes the smaller value holds, as all must stay
        // clear.
        pop = std::min(pop, std::max(along(place.x, frame.width, box.getMinX(), box.getMaxX()),
                                     along(place.y, frame.height, box.getMinY(), box.getMaxY())));
    }
    // What already lies under the badge at rest cannot be helped by its size.
    return std::max(pop, kRoundBadgeScale);
}

// The sideways shift applies to the last round and the end badge, and only when the human has a
// card shown there. For the height, a normalized y of 0.5 in a 360-point window with a design
// height of 320 gives 160, not 180.
platform::Vec2 GameScene::roundBadgePlace(unsigned round, bool humanReveals,
                                          platform::Vec2 normalized, platform::Size area) {
    const bool lastOrEnd = round == 0 || round >= 6;
    // Its height is measured from the bottom as drawn for 320 points: in a
    // taller window (4:3 shows 360) the human's hand and buttons keep their
    // place at the bottom and the trick area its place in the middle, and the
    // badge stays between them.
    return {normalized.x * area.width + (lastOrEnd && humanReveals ? kLastRoundBadgeShift : 0.0f),
            normalized.y * std::min(area.height, kDesignHeight)};
}

// Writes the stored chips to both places that show them, the player's seat and the label, so the
// two agree.
void GameScene::updateMoney() {
    const std::int64_t chips = zu::get<data::Chips>(0u);
    if (user_ != nullptr) {
        user_->setMoney(chips);
    }
    if (moneyLabel_ != nullptr) {
        moneyLabel_->setString(formatMoney(chips, false));
    }
}

// Lets a computer seat throw something at the seat that has just played. The seat drawn as target
// is the thrower, and player is the one hit.
void GameScene::computerThrow(unsigned player) {
    if (player >= kSeatCount) {
        return;
    }
    std::vector<unsigned> candidates;
    // Seat 0 is left out, so the human is not made to throw. If seat 3 played, seats 1, 2, 4 and 5
    // remain; at least four are left, so the modulo below has no zero divisor.
    for (unsigned seat = 1; seat <= 5; ++seat) {
        if (seat != player) {
            candidates.push_back(seat);
        }
    }
    const auto threshold = platform::randomInt(0, 100);
    const unsigned target =
        candidates[static_cast<std::size_t>(platform::randomInt(0, 100)) % candidates.size()];
    // Two draws decide whether anything flies. A threshold of 50 or less lets the throw go ahead,
    // as the second draw starts at 50; a threshold of 80 cancels it for draws from 50 to 79.
    if (platform::randomInt(50, 100) < threshold) {
        return;
    }
    // The task's name holds both seats, so throws between different pairs wait under separate
    // names.
    scheduleOnce([this, target, player](float) { throwItems(target, player); }, 0.5f,
                 "throw_" + std::to_string(target) + "_" + std::to_string(player));
}

void GameScene::throwItems(unsigned from, unsigned to) {
    if (from >= kSeatCount || to >= kSeatCount || players_[from] == nullptr ||
        players_[to] == nullptr) {
        return;
    }
    platform::RefPtr<ThrowItem> item = ThrowItem::openNode("common/ThrowItem");
    if (!item) {
        return;
    }
    // The player's seat stands over the table's layer: an item thrown at it
    // flies in the seat's own layer, or it would splat under the portrait,
    // and comes down beside the buttons instead of over them.
    const bool atThePlayer = to == 0 && user_ != nullptr && user_->isVisible();
    if (atThePlayer) {
        user_->addThrownItem(item.get());
    } else {
        addChild(item, ThrowItem::kTableZOrder);
    }
    // The remainder picks one of four item types, 0 to 3.
    item->setType(static_cast<ThrowItem::ThrowItemType>(platform::randomInt(0, 100) % 4));
    // From portrait to portrait: lifted by 20 points the item covered the
    // names above them.
    item->action(players_[from]->getAvatarPosition(), players_[to]->getAvatarPosition(), 1.0f,
                 atThePlayer ? std::optional{user_->getThrowApproach()} : std::nullopt);
}

void GameScene::registerEvents() {
    // Guards against a second set of listeners, which would run every handler twice.
    // unregisterEvents resets the flag so that onEnter can subscribe again.
    if (registered_) {
        return;
    }
    registered_ = true;
    auto& list = getListenerList();
    list.addListener<engine::NewGameListener>([this](unsigned, const engine::Hands&) { newGame(); },
                                              0);
    list.addListener<engine::FinishListener>(
        [this](unsigned player, engine::PlayerRanking, engine::InstantWin,
               engine::RokkaCardCollection) {
            // Other seats finishing does not change the human's chips on display, so they are
            // passed over.
            if (user_ != nullptr && player == user_->getPlayerIndex()) {
                updateMoney();
            }
        },
        0);
    list.addListener<engine::GameOverListener>([this] { gameOver(); }, 0);
    list.addListener<engine::RefreshListener>(
        [this](const engine::State& state) {
            // newGame comes first because it hides the end-of-deal buttons; the other way round it
            // would cancel what gameOver has just scheduled for a finished state.
            newGame();
            if (state.isTerminal()) {
                gameOver();
            }
        },
        0);
    list.addListener<engine::NewRoundListener>(
        [this](const engine::State& state) { updateRoundSprite(state.getRound()); }, 0);
    list.addListener<engine::PlayListener>(
        [this](unsigned player, engine::RokkaCard, engine::RokkaCardCollection, bool) {
            computerThrow(player);
        },
        0);
}

void GameScene::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

// The change of screen is requested before the advertisement, so nothing is left to do when that
// ends and its callback is empty.
void GameScene::goHome() {
    Screens::open("home");
    showInterstitialOrContinue([] {});
}

// Saves the deal, then leaves at once if no fine is due and asks first if one is. The fine is only
// named here, not taken.
void GameScene::onBackButtonPressed() {
    playClick();
    driver_->save();
    const std::int64_t fine = zu::get<data::LeavePenalty>();
    if (fine < 1) {
        goHome();
        return;
    }
    platform::RefPtr<FineNotifyDialog> notice = FineNotifyDialog::openNode();
    if (!notice) {
        platform::log::error("GameScene: the leave fine notice did not open");
        // Without the notice the player could not leave the table at all, so a failed dialog still
        // leads home.
        goHome();
        return;
    }
    // The question names what leaving would take: never more than the chips.
    const std::int64_t taken = std::min(fine, std::max<std::int64_t>(0, zu::get<data::Chips>(0u)));
    notice->setText(LanguageSwitcher::getInstance()->getText(
        LanguageSwitcher::getInstance()->getCurrentLanguage(), "key_fine_notify",
        {formatMoney(taken, false)}));
    notice->setActionCallback([this] {
        // Left for good: home charges the fine and offers the deal no more.
        SavedDeal::forget();
        goHome();
    });
    notice->show(zu::dialog::Dialog::TopLevel);
    platform::log::info("GameScene: the fine notice shown for %s chips",
                        formatMoney(taken, false).c_str());
}

void GameScene::onContinueButtonPressed() {
    const std::int64_t now = zu::nowSeconds();
    // Presses that come too soon after the last accepted one are dropped, which keeps a double tap
    // from starting two deals.
    if (now - lastContinuePress() < kContinueDebounce) {
        return;
    }
    lastContinuePress() = now;
    ++acceptedContinuePresses_;
    playClick();
    if (sprRound_ != nullptr) {
        sprRound_->setVisible(false);
    }
    // An earlier press is still waiting for its advertisement to finish; this one deals at once
    // instead of asking for another.
    if (interstitialPending_) {
        restart();
        return;
    }
    // Set before the call, because restart clears the flag and may run from inside it; setting it
    // afterwards would leave it on for the new deal.
    interstitialPending_ = true;
    if (!showInterstitialOrContinue([this] { restart(); })) {
        interstitialPending_ = false;
    }
}

void GameScene::onGameOverButtonPressed() {
    playClick();
    showInterstitialOrContinue([this] { goHome(); });
}

void GameScene::onSettingButtonPressed() {
    playClick();
    if (platform::RefPtr<SettingsDialog> settings = SettingsDialog::openNode()) {
        settings->show(zu::dialog::Dialog::TopLevel);
    } else {
        platform::log::error("GameScene: the settings dialog did not open");
    }
}

void GameScene::onBettingButtonPressed() {
    playClick();
    // A stake chosen here is the next deal's: this one's is fixed.
    if (platform::RefPtr<BettingDialog> betting = BettingDialog::openNode(true)) {
        betting->show(zu::dialog::Dialog::TopLevel);
    } else {
        platform::log::error("GameScene: the betting dialog did not open");
    }
}

void GameScene::onLuckyStarButtonPressed() {
    playClick();
    platform::RefPtr<InfoDialog> ask = InfoDialog::openNode();
    if (!ask) {
        platform::log::error("GameScene: the lucky star dialog did not open");
        return;
    }
    // Opens a one-button message. It captures nothing and is copied into the callbacks below, so
    // it stays usable after this function has returned.
    auto tell = [](const char* key) {
        if (platform::RefPtr<InfoDialog> told = InfoDialog::openNode()) {
            told->setContent(key);
            told->addButton("info_dialog_ok", nullptr);
            told->show(zu::dialog::Dialog::TopLevel);
        }
    };
    // The dialog's own button callback gets a plain pointer: a counted reference stored inside the
    // dialog would keep it alive by itself.
    InfoDialog* dialog = ask.get();
    ask->setContent("lucky_star_hint");
    ask->addButton("info_dialog_yes", [dialog, tell] {
        dialog->hide();
        // The star is granted only when the video reports that it was watched. A video that is
        // broken off and one that was not available each get their own message.
        const bool offered = showRewardedVideoIfAny([tell](bool watched) {
            if (watched) {
                zu::set<data::DoubleWinnings>(true);
                tell("lucky_star_success");
            } else {
                tell("info_dialog_ads_cancelled");
            }
        });
        if (!offered) {
            tell("info_dialog_no_ads");
        }
    });
    ask->addButton("info_dialog_no", nullptr);
    ask->show(zu::dialog::Dialog::TopLevel);
}

// The table's menu opens nothing: the press only clicks.
void GameScene::addLessons() {
    auto lessons = TableLessons::create();
    std::array<CardPlayer*, kSeatCount> seats{};
    // Seat 0 is the human's own seat, not players_[0], which merely stands in for it.
    seats[0] = user_;
    for (unsigned index = 1; index < kSeatCount; ++index) {
        seats[index] = players_[index];
    }
    lessons->setSeats(user_, seats);
    lessons->setTrickArea(playedCollection_);
    lessons->setEndBadge(sprRound_);
    // Over the cards, the player's seat and the round badge (the deal's
    // explanation may stand over the end badge), under the debug panel.
    addChild(lessons, 10001);
    lessons_ = lessons.get();
}

void GameScene::onButtonMenuPressed() {
    playClick();
    platform::RefPtr<TableMenuDialog> menu = TableMenuDialog::openNode();
    if (!menu) {
        platform::log::error("GameScene: the table menu did not open");
        return;
    }
    TableLessons* lessons = lessons_;
    // The actions are matched to the menu by position: rules, last round, settings, leaving. The
    // last two reuse the button handlers, so leaving from the menu meets the same fine question.
    menu->setActions({[] { HowToPlayDialog::showOnTop(); },
                      [lessons] {
                          if (lessons != nullptr) {
                              lessons->showLastRound();
                          }
                      },
                      [this] { onSettingButtonPressed(); }, [this] { onBackButtonPressed(); }});
    menu->show(zu::dialog::Dialog::TopLevel);
}

bool GameScene::onAssignMember(platform::Ref* target, const std::string& name,
                               platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER_NAMED(name, node, "userController", user_);
    // The layout names the seats "player0", "player1" and so on, and the number is the index into
    // players_, so the names fix the seat order.
    for (std::size_t i = 0; i < kSeatCount; ++i) {
        const std::string member = "player" + std::to_string(i);
        ZU_ASSIGN_MEMBER_NAMED(name, node, member, players_[i]);
    }
    ZU_ASSIGN_MEMBER(name, node, deck_);
    ZU_ASSIGN_MEMBER(name, node, debugPanel_);
    ZU_ASSIGN_MEMBER(name, node, playedCollection_);
    ZU_ASSIGN_MEMBER(name, node, continueButton_);
    ZU_ASSIGN_MEMBER(name, node, gameOverButton_);
    ZU_ASSIGN_MEMBER(name, node, availableSpace_);
    ZU_ASSIGN_MEMBER(name, node, bettingLabel_);
    ZU_ASSIGN_MEMBER(name, node, buttonMenu_);
    ZU_ASSIGN_MEMBER(name, node, bettingButton_);
    ZU_ASSIGN_MEMBER(name, node, sprRound_);
    ZU_ASSIGN_MEMBER(name, node, moneyLabel_);
    ZU_ASSIGN_MEMBER(name, node, table_);
    ZU_ASSIGN_MEMBER(name, node, buttonLayer_);
    ZU_ASSIGN_MEMBER(name, node, topBar_);
    return false;
}

platform::ClickHandler GameScene::onResolveMenuItemSelector(platform::Ref* target,
                                                            const std::string& selector) {
    // Selectors aimed at other targets get an empty handler, as does an unknown name at the end.
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onBackButtonPressed",
                       zu::bindClick(this, &GameScene::onBackButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onSettingButtonPressed",
                       zu::bindClick(this, &GameScene::onSettingButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onLuckyStarButtonPressed",
                       zu::bindClick(this, &GameScene::onLuckyStarButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onContinueButtonPressed",
                       zu::bindClick(this, &GameScene::onContinueButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onBettingButtonPressed",
                       zu::bindClick(this, &GameScene::onBettingButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onGameOverButtonPressed",
                       zu::bindClick(this, &GameScene::onGameOverButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onButtonMenuPressed",
                       zu::bindClick(this, &GameScene::onButtonMenuPressed));
    return {};
}

}  // namespace rokka
