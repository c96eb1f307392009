/*
 * Drives the game table and its debug panel. A deal starts in start() or restart(), which set up
 * the controller, pause it and stop the pump; deal() then seats the players and has the deck
 * animate the cards, and its callback binds the human, restarts the pump and resumes the
 * controller. From then on pump() delivers state events and moves the engine's clock every frame,
 * and the listeners from registerEvents() save the game, count results and refresh the buttons.
 * Whether seat 0 is registered for events is the shared sign of who plays it.
 */
#include "interfaces/game-scene/ControlPanel.h"

#include <algorithm>
#include <cmath>

#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUDataHandler.h"
#include "ZUDialogManager.h"
#include "adapter/CardDeck.h"
#include "app/Session.h"
#include "audio/AudioInterface.h"
#include "common/DealStake.h"
#include "common/Money.h"
#include "common/MultilingualButton.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/debug-scene/EditorDialog.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace events = engine_rokka::rokka;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::RokkaController;

namespace {

// The table's share of a frame: its listeners hearing the state events, and
// the engine's clock (finished searches collected, moves applied).
const platform::FrameProbe::Phase kTableEventsPhase = platform::FrameProbe::phase("table_events");
const platform::FrameProbe::Phase kTableClockPhase = platform::FrameProbe::phase("table_clock");

void playClick() {
    // A missing audio service leaves the click silent.
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

}  // namespace

platform::RefPtr<ControlPanel> ControlPanel::create() {
    return platform::createInitialized<ControlPanel>();
}

bool ControlPanel::init() {
    if (!Widget::init()) {
        return false;
    }
    return true;
}

ControlPanel::~ControlPanel() {
    // The listeners capture this, so they must be gone before the panel is.
    unregisterEvents();
}

engine_rokka::rokka::SearchStyle ControlPanel::searchStyleOf(unsigned difficulty) {
    return difficulty == kExpertDifficulty ? engine_rokka::rokka::SearchStyle::Expert
                                           : engine_rokka::rokka::SearchStyle::TypeVote;
}

float ControlPanel::difficultyFactor(unsigned difficulty) {
    static constexpr float kFactors[] = {0.05f, 0.1f, 0.2f, 0.35f, 0.5f};
    // The lower bound also keeps the unsigned subtraction from wrapping at 0. Difficulty 3 reads
    // kFactors[2], 0.2; the expert's 6 falls outside the range and takes 0.5, the same as 5.
    return difficulty >= 1 && difficulty <= 5 ? kFactors[difficulty - 1] : 0.5f;
}

RokkaController* ControlPanel::controller() const {
    // Null both when the manager has no controller and when it holds one of another type, so
    // callers check the result before use.
    return dynamic_cast<RokkaController*>(getControllerManager().getController());
}

void ControlPanel::addPlayer(AiPlayer* player) {
    // The first player added becomes the bottom seat, since getBottomPlayer() returns the front of
    // the list.
    players_.push_back(player);
}

AiPlayer* ControlPanel::getBottomPlayer() const {
    return players_.empty() ? nullptr : players_.front();
}

// There is no separate flag: seat 0 counts as the human's whenever its computer player isn't
// registered for events. Registering or unregistering that seat outside bind() and unbind()
// therefore changes the answer here, the title of the bind button and what restart() does.
bool ControlPanel::isUserBound() const {
    AiPlayer* bottom = getBottomPlayer();
    return bottom != nullptr && !bottom->isRegistered();
}

// Thinking never exceeds waiting, so a computer move lands as soon as its
// search ends.
void ControlPanel::updateComputationTime() {
    // The session's speed and every named factor multiply together, so factors of 0.5 and 2 cancel
    // out.
    float product = Session::get().speed;
    for (const auto& [name, factor] : speedFactors_) {
        product *= factor;
    }
    const double base = 0.7 * product;
    // With a product of 1 the base is 0.7 seconds, and waiting comes to about 560 ms. Thinking is
    // about 35 ms at difficulty 1 and about 350 ms at difficulty 5, so both stay below waiting.
    const auto waiting = static_cast<std::int64_t>(base * 1000 * 0.8);
    const unsigned difficulty = zu::get<data::Difficulty>();
    const auto thinking = static_cast<std::int64_t>(base * difficultyFactor(difficulty) * 1000);
    // The search style belongs to the controller and the durations to the seats; both are set
    // here, so a new difficulty changes them together.
    if (RokkaController* game = controller()) {
        game->setSearchStyle(searchStyleOf(difficulty));
    }
    for (AiPlayer* player : players_) {
        if (player == nullptr) {
            continue;
        }
        player->setThinkingDuration(std::min(waiting, thinking));
        player->setWaitingDuration(waiting);
    }
    waitingDuration_ = waiting;
    thinkingDuration_ = std::min(waiting, thinking);
}

void ControlPanel::setSpeedMultiplier(const std::string& name, float factor) {
    // Erasing a factor of 1 gives the same product as storing it and keeps the map to names that
    // have an effect.
    if (factor == 1.0f) {
        speedFactors_.erase(name);
    } else {
        speedFactors_[name] = factor;
    }
    updateComputationTime();
}

// Draws new profiles and chips for seats 5 down to 1; seat 0 is left to updateUserProfile(). The
// pool holds indexes into AllProfiles, and each drawn index leaves it, so no profile is seated
// twice.
void ControlPanel::generatePlayerProfiles() {
    std::vector<unsigned> pool(PlayerProfile::kCount);
    for (unsigned i = 0; i < pool.size(); ++i) {
        pool[i] = i;
    }
    const std::int64_t stake = DealStake::ofCurrentLevel();
    std::vector<std::string> seated;
    // The loop stops at 1, which leaves out seat 0 and keeps the unsigned index from wrapping.
    for (unsigned index = 5; index >= 1; --index) {
        // The built-in list repeats names; two players of one name at a table
        // would puzzle the player, so names already seated are passed over.
        std::vector<std::size_t> free;
        for (std::size_t at = 0; at < pool.size(); ++at) {
            const std::string& name = PlayerProfile::AllProfiles[pool[at]].getName();
            if (std::find(seated.begin(), seated.end(), name) == seated.end()) {
                free.push_back(at);
            }
        }
        // The draw is over positions in the pool, not profile numbers. It needs at least one free
        // position, so the built-in list must hold no fewer than five different names.
        const std::size_t at = free[static_cast<std::size_t>(
            platform::randomInt(0, static_cast<std::int64_t>(free.size()) - 1))];
        profiles_[index] = PlayerProfile::AllProfiles[pool[at]];
        seated.push_back(profiles_[index].getName());
        // Removes the drawn entry by moving the last one into its place: taking position 1 from
        // {0, 1, 2, 3} leaves {0, 3, 2}. The order changes, which doesn't matter for a random
        // draw.
        pool[at] = pool.back();
        pool.pop_back();
        zu::set<data::Chips>(generateInitialMoney(stake), index);
    }
}

// An opponent with no chips left brings a whole new set of five, since generatePlayerProfiles()
// redraws every opponent and their chips. deal() calls this before assignProfiles(), so the seats
// show the new faces in the same deal.
void ControlPanel::refreshProfile() {
    for (unsigned index = 5; index >= 1; --index) {
        if (zu::get<data::Chips>(index) > 0) {
            continue;
        }
        generatePlayerProfiles();
        zu::set<data::Chips>(generateInitialMoney(DealStake::ofCurrentLevel()), index);
    }
}

void ControlPanel::registerPlayers() {
    if (deck_ == nullptr) {
        return;
    }
    // The deck's list is rebuilt for each deal; without clearing it, a second deal would add the
    // same seats again.
    deck_->clearAllPlayers();
    for (AiPlayer* player : players_) {
        if (player == nullptr) {
            continue;
        }
        // Seats stay registered from one deal to the next, and registering again only where needed
        // keeps them from being asked to listen twice. Seat 0 is included, so after this the
        // computer holds it until bind() takes it over.
        if (!player->isRegistered()) {
            player->registerEvents();
        }
        deck_->addPlayer(player);
    }
    deck_->verify();
}

void ControlPanel::assignProfiles() {
    for (AiPlayer* player : players_) {
        // Seat 0 is skipped because its profile comes from the player's own choice; the upper
        // bound keeps the index inside profiles_.
        if (player != nullptr && player->getPlayerIndex() > 0 &&
            player->getPlayerIndex() < kSeatCount) {
            player->setProfile(profiles_[player->getPlayerIndex()]);
        }
    }
}

// Copies the player's chosen profile to seat 0's computer player and, while the human is bound
// there, to the user's seat. An unbound user needs no update here, because bind() copies the
// profile from the seat.
void ControlPanel::updateUserProfile() {
    unsigned number = zu::get<data::PlayerProfileNumber>();
    // Only the first four built-in profiles can be chosen; a stored number such as 7 falls back to
    // profile 0.
    if (number > 3) {
        number = 0;
    }
    profiles_[0] = PlayerProfile(PlayerProfile::AllProfiles[number], "");
    for (AiPlayer* player : players_) {
        if (player != nullptr && player->getPlayerIndex() == 0) {
            player->setProfile(profiles_[0]);
        }
    }
    if (user_ != nullptr && user_->isRegistered() && user_->getPlayerIndex() == 0) {
        user_->setProfile(profiles_[0]);
    }
}

void ControlPanel::start() {
    RokkaController* game = controller();
    if (game == nullptr) {
        platform::log::error("ControlPanel: no controller to start a deal with");
        return;
    }
    generatePlayerProfiles();
    std::int32_t number = 0;
    // The deal takes the count from before the increment: with 7 games started, this one is number
    // 7 and 8 is stored.
    zu::getAndSet<data::GamesStarted>([&number](std::int32_t& count) { number = count++; });
    game->setGameNumber(number);
    game->setDealingAid(Session::get().dealingAid);
    // The seed has to be in the controller before newGame() deals from it.
    seedNextDeal(*game);
    game->newGame();
    // The controller and the pump both stand still while the cards are dealt. The callback in
    // deal() starts them again, so no computer player moves and no event is delivered by the pump
    // before the animation ends.
    game->pause();
    stopPump();
    deal();
    updateButtonState();
}

void ControlPanel::restart() {
    RokkaController* game = controller();
    // With no deal to continue from, the next deal becomes a first one.
    if (game == nullptr || game->getCurrentState() == nullptr) {
        start();
        return;
    }
    // Gives seat 0 back to its computer player before the new deal, so the user's seat is hidden
    // and no longer listening while the cards are dealt. No refresh is asked for, as the old state
    // is about to be replaced. autoBind_ is untouched, so the human is bound again once the cards
    // are out.
    if (isUserBound()) {
        unbind(getBottomPlayer(), false);
    }
    seedNextDeal(*game);
    game->continueGame();
    game->pause();
    stopPump();
    deal();
    updateButtonState();
}

void ControlPanel::seedNextDeal(RokkaController& game) {
    Session& session = Session::get();
    if (session.dealSeed) {
        game.seedNextDeal(*session.dealSeed, session.dealsDealt);
    }
    // Counted after use and also in runs without a seed, so the number given to the controller is
    // how many deals were counted before this one.
    ++session.dealsDealt;
}

// Expects a controller that is paused and already holds the new state. Profiles come first, then
// registration, then the seats' faces, since each step uses what the one before has set.
void ControlPanel::deal() {
    RokkaController* game = controller();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return;
    }
    // The stake of this deal is fixed now; the betting dialog changes the next one.
    DealStake::begin();
    refreshProfile();
    registerPlayers();
    assignProfiles();
    updateUserProfile();
    updateComputationTime();
    // Read after registration and handed to the deck as the cards to animate; the controller's
    // state is not changed by the deal's animation.
    const auto hands = game->getCurrentState()->getCollections();
    if (panel_ != nullptr) {
        panel_->setVisible(debugShown_);
    }
    if (deck_ == nullptr) {
        return;
    }
    dealing_ = true;
    // The first pump after the deal delivers the new-game event the seats
    // need before their cards arrive; the deal itself is animated meanwhile.
    deck_->dealCards(
        [this] {
            dealing_ = false;
            RokkaController* current = controller();
            // Autoplay leaves seat 0 to the computer, and so does an earlier press of the unbind
            // button, which clears autoBind_.
            if (autoBind_ && !Session::get().autoplay) {
                bind(getBottomPlayer(), false);
                if (current != nullptr && current->getCurrentState() != nullptr &&
                    current->getCurrentState()->isTerminal()) {
                    // A deal can be over as soon as it is dealt. The seat then goes straight back
                    // to its computer player, which is left shown and registered, while the user's
                    // seat is hidden.
                    unbind(getBottomPlayer(), false);
                }
            }
            startPump();
            if (current != nullptr) {
                current->resume();
            }
            updateButtonState();
        },
        game->getCurrentState()->getNextPlayerIndex(), hands);
}

// Puts the human in a computer player's place: the seat is hidden and stops listening before the
// user's seat takes its index and profile, so only one of them answers for that index. The
// controller manager is told last, once the user's seat is ready to be asked for moves.
void ControlPanel::bind(CardPlayer* seat, bool refresh) {
    if (seat == nullptr || user_ == nullptr) {
        return;
    }
    seat->hide();
    seat->unregisterEvents();
    if (auto* computer = dynamic_cast<AiPlayer*>(seat)) {
        computer->addFinishedHandler();
    }
    user_->setPlayerIndex(seat->getPlayerIndex());
    if (const PlayerProfile* profile = seat->getProfile()) {
        user_->setProfile(*profile);
    }
    user_->show();
    if (!user_->isRegistered()) {
        user_->registerEvents();
    }
    getControllerManager().setPlayer(seat->getPlayerIndex(), user_);
    if (refresh) {
        RokkaController* game = controller();
        // A paused controller refreshes too: the seats redraw from its state.
        if (game != nullptr) {
            game->refresh();
        }
    }
}

// The reverse of bind(): the seat is shown and listening again before the user's seat is taken
// off. Calling it for a seat that is already back registers nothing twice.
void ControlPanel::unbind(CardPlayer* seat, bool refresh) {
    if (seat == nullptr || user_ == nullptr) {
        return;
    }
    seat->show();
    if (!seat->isRegistered()) {
        seat->registerEvents();
    }
    user_->hide();
    user_->unregisterEvents();
    if (auto* computer = dynamic_cast<AiPlayer*>(seat)) {
        // Only a computer player is handed to the manager; for any other kind of seat the
        // manager's entry stays as it was.
        getControllerManager().setPlayer(seat->getPlayerIndex(), computer);
    }
    if (refresh) {
        if (RokkaController* game = controller()) {
            game->refresh();
        }
    }
}

void ControlPanel::save() {
    RokkaController* game = controller();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return;
    }
    GameData data;
    data.setTotalPoints(game->getTotalPoints());
    data.setThirteenState(*game->getCurrentState());
    for (AiPlayer* player : players_) {
        if (player == nullptr || player->getPlayerIndex() >= kSeatCount) {
            continue;
        }
        // Profiles are read from the seats, not from profiles_, so the save holds what the table
        // shows.
        if (const PlayerProfile* profile = player->getProfile()) {
            data.setPlayerProfile(player->getPlayerIndex(), *profile);
        }
    }
    Preferences::getInstance()->saveGame(data);
    // A finished deal is still written, but the flag is cleared, so it doesn't count as a game to
    // go on with.
    zu::set<data::HasSavedGame>(!game->getCurrentState()->isTerminal());
}

void ControlPanel::undo() {
    if (RokkaController* game = controller()) {
        game->undo();
        // The refresh makes the seats redraw from the state stepped back to; redo() does the same
        // after stepping forward.
        game->refresh();
    }
}

void ControlPanel::redo() {
    if (RokkaController* game = controller()) {
        game->redo();
        game->refresh();
    }
}

void ControlPanel::step() {
    if (RokkaController* game = controller()) {
        game->step();
    }
}

void ControlPanel::startPump() {
    // Both onEnter() and the end of a deal start the pump, and the flag keeps it from being
    // scheduled twice.
    if (pumping_) {
        return;
    }
    pumping_ = true;
    schedule([this](float dt) { pump(dt); }, 0, kPumpKey);
}

void ControlPanel::stopPump() {
    pumping_ = false;
    unschedule(kPumpKey);
}

bool ControlPanel::isPumping() const {
    return pumping_;
}

void ControlPanel::pump(float dt) {
    auto& manager = getControllerManager();
    auto& dispatcher = manager.getEventDispatcher();
    // Pending events go out before the clock moves, so the listeners have caught up when the
    // scheduler runs. The panel also makes itself visible when there is something to deliver.
    if (dispatcher.getEventCount() > 0) {
        setVisible(true);
        platform::FrameProbe::Scope timed(kTableEventsPhase);
        dispatcher.dispatchEvents();
    }
    // Whole milliseconds for the engine; the rest waits for the next frame,
    // so the engine's clock keeps pace with the frames.
    pumpCarryMs_ += static_cast<double>(dt) * 1000.0;
    const double whole = std::floor(pumpCarryMs_);
    // At 60 frames a second each frame brings about 16.67 ms. The first passes on 16 and keeps
    // 0.67, the next two pass on 17 each, and after three frames the engine has its full 50 ms.
    pumpCarryMs_ -= whole;
    platform::FrameProbe::Scope timed(kTableClockPhase);
    manager.getScheduler().process(static_cast<std::int64_t>(whole));
}

void ControlPanel::setDebugShown(bool shown) {
    debugShown_ = shown;
    if (panel_ != nullptr) {
        panel_->setVisible(shown);
    }
    updateButtonState();
}

void ControlPanel::countResult(unsigned player, PlayerRanking ranking) {
    // The statistics follow seat 0 whoever plays it, human or computer.
    if (player != 0) {
        return;
    }
    switch (ranking) {
        case PlayerRanking::Won:
            zu::getAndSet<data::GamesWon>([](unsigned& n) { ++n; });
            break;
        // An instant win has its own counter and isn't added to the games won.
        case PlayerRanking::ToiTrang:
            zu::getAndSet<data::InstantWins>([](unsigned& n) { ++n; });
            break;
        case PlayerRanking::Spared:
        case PlayerRanking::DenLang:
            // Both end a deal someone won alone in round 4: every other seat
            // was guc tung first, and that guc tung was the deal's loss.
            break;
        default:
            // Every ranking not named above counts as a loss, so a newly added ranking would land
            // here until it gets a case.
            zu::getAndSet<data::GamesLost>([](unsigned& n) { ++n; });
            break;
    }
}

void ControlPanel::registerEvents() {
    // A second registration would run each listener twice, and countResult() would then count a
    // deal double.
    if (registered_) {
        return;
    }
    registered_ = true;
    auto& list = getListenerList();
    constexpr std::int32_t kLast = -1;
    list.addListener<events::NewGameListener>(
        [this](unsigned, const events::Hands&) {
            updateButtonState();
            save();
        },
        kLast);
    // New rounds and turns only refresh the buttons; saving is tied to the start of a deal and to
    // the moves that follow.
    list.addListener<events::NewRoundListener>(
        [this](const events::State&) { updateButtonState(); }, kLast);
    list.addListener<events::NextTurnListener>(
        [this](unsigned, unsigned, events::RokkaCardCollection, events::RokkaCard) {
            updateButtonState();
        },
        kLast);
    list.addListener<events::PlayListener>(
        [this](unsigned, events::RokkaCard, events::RokkaCardCollection, bool) {
            updateButtonState();
            save();
        },
        kLast);
    list.addListener<events::ThiepListener>(
        [this](unsigned, events::RokkaCard, events::RokkaCardCollection) {
            updateButtonState();
            save();
        },
        kLast);
    list.addListener<events::TrungListener>(
        [this](unsigned, events::RokkaCard, events::RokkaCardCollection, bool) { save(); }, kLast);
    list.addListener<events::XoListener>([this](unsigned, events::RokkaCard) { save(); }, kLast);
    list.addListener<events::FinishListener>(
        [this](unsigned player, PlayerRanking ranking, events::InstantWin,
               events::RokkaCardCollection) {
            updateButtonState();
            // The one place where results reach the statistics, once for each finish event.
            countResult(player, ranking);
        },
        kLast);
    list.addListener<events::GameOverListener>(
        [this] {
            if (RokkaController* game = controller()) {
                // Keeps the controller still after the last card until restart() or the control
                // button sets it going again.
                game->pause();
            }
            updateButtonState();
        },
        kLast);
    list.addListener<events::RefreshListener>([this](const events::State&) { updateButtonState(); },
                                              kLast);
}

void ControlPanel::unregisterEvents() {
    // Empties the whole list, including any listener that something else added to it.
    getListenerList().clear();
    registered_ = false;
}

void ControlPanel::onEnter() {
    Widget::onEnter();
    // Entering the scene forgets an earlier unbind, so the next deal seats the human again.
    autoBind_ = true;
    updateButtonState();
    registerEvents();
    startPump();
}

void ControlPanel::onExit() {
    unregisterEvents();
    stopPump();
    Widget::onExit();
}

void ControlPanel::resume() {
    Widget::resume();
    // A difficulty changed in the settings applies at once.
    updateUserProfile();
    updateComputationTime();
    if (panel_ != nullptr) {
        panel_->setVisible(debugShown_);
    }
}

void ControlPanel::setTitleKey(MultilingualButton* button, const char* key) {
    // Runs for nearly every event, so a title that is already right isn't set again.
    if (button != nullptr && button->getKey() != key) {
        button->setKey(key);
    }
}

void ControlPanel::updateButtonState() {
    RokkaController* game = controller();
    // No controller counts as paused. Bind and edit then stay enabled, while undo, redo and step
    // also need a game that allows them.
    const bool paused = game == nullptr || game->isPaused();
    auto enable = [](zu::detail::ButtonEx* button, bool enabled) {
        if (button != nullptr) {
            button->setEnabled(enabled);
        }
    };
    enable(bindButton_, paused);
    enable(editButton_, paused);
    enable(undoButton_, paused && game != nullptr && game->canUndo());
    enable(redoButton_, paused && game != nullptr && game->canRedo());
    enable(stepButton_, paused && game != nullptr && game->canStep());
    // Titles name what a press will do, not the present state: a paused game shows the resume
    // text.
    setTitleKey(controlButton_, paused ? "debug_resume" : "debug_pause");
    setTitleKey(bindButton_, isUserBound() ? "debug_unbind" : "debug_bind");
    setTitleKey(displayButton_,
                subpanel_ != nullptr && subpanel_->isVisible() ? "debug_hide" : "debug_show");
    setTitleKey(debugButton_, debugEnabled_ ? "debug_disable" : "debug_enable");
}

void ControlPanel::onBindButtonPressed() {
    playClick();
    AiPlayer* bottom = getBottomPlayer();
    // A registered seat 0 means the computer is playing it, so the press hands it to the human.
    // autoBind_ is set along with it, which carries the choice over to later deals.
    if (bottom != nullptr && bottom->isRegistered()) {
        autoBind_ = true;
        bind(bottom, true);
    } else {
        autoBind_ = false;
        unbind(bottom, true);
    }
    updateButtonState();
}

void ControlPanel::onEditButtonPressed() {
    playClick();
    RokkaController* game = controller();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return;
    }
    platform::RefPtr<EditorDialog> editor = EditorDialog::openNode();
    if (!editor) {
        platform::log::error("ControlPanel: the table editor did not open");
        return;
    }
    editor->setState(*game->getCurrentState());
    EditorDialog* opened = editor.get();
    editor->setHandsAcceptedCallback([this, opened](const events::Hands& hands) {
        (void)opened;
        // The controller is looked up again because the callback runs later, when the dialog is
        // accepted, and the one used to open it may be gone by then. Saving comes last, so the
        // edited hands are what gets stored.
        if (RokkaController* current = controller()) {
            current->assignCollections(hands);
            current->refresh();
            save();
        }
    });
    editor->show(zu::dialog::Dialog::TopLevel);
}

void ControlPanel::onDebugButtonPressed() {
    playClick();
    // This flag is passed to the seats and is separate from debugShown_, which shows or hides the
    // panel itself.
    debugEnabled_ = !debugEnabled_;
    if (deck_ != nullptr) {
        deck_->notify([this](CardPlayer* seat) { seat->setDebugEnabled(debugEnabled_); });
    }
    updateButtonState();
}

void ControlPanel::onControlButtonPressed() {
    playClick();
    if (RokkaController* game = controller()) {
        if (game->isPaused()) {
            game->resume();
        } else {
            game->pause();
        }
    }
    updateButtonState();
}

void ControlPanel::onUndoButtonPressed() {
    playClick();
    undo();
    // Saved directly after the step back, so the stored game matches the table again; redo does
    // likewise.
    save();
    updateButtonState();
}

void ControlPanel::onRedoButtonPressed() {
    playClick();
    redo();
    save();
    updateButtonState();
}

void ControlPanel::onStepButtonPressed() {
    playClick();
    // Unlike undo and redo, nothing is saved here: a move that is played reaches save() through
    // its listener.
    step();
    updateButtonState();
}

void ControlPanel::onDisplayButtonPressed() {
    playClick();
    if (subpanel_ != nullptr) {
        subpanel_->setVisible(!subpanel_->isVisible());
    }
    updateButtonState();
}

zu::detail::ButtonEx* ControlPanel::findButton(const std::string& name) const {
    const std::pair<const char*, zu::detail::ButtonEx*> buttons[] = {
        {"bind", bindButton_}, {"edit", editButton_},       {"debug", debugButton_},
        {"undo", undoButton_}, {"control", controlButton_}, {"redo", redoButton_},
        {"step", stepButton_}, {"speed", speedButton_},     {"display", displayButton_},
        {"emo", emoButton_}};
    for (const auto& [known, button] : buttons) {
        if (name == known) {
            return button;
        }
    }
    // Null means an unknown name, but a known name gives null too while the layout hasn't assigned
    // its button.
    return nullptr;
}

void ControlPanel::onClickOnly() {
    playClick();
}

bool ControlPanel::onAssignMember(platform::Ref* target, const std::string& name,
                                  platform::Node* node) {
    // Members the layout doesn't supply stay null, which is why the panel's code checks its nodes
    // and buttons before using them.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, panel_);
    ZU_ASSIGN_MEMBER(name, node, subpanel_);
    ZU_ASSIGN_MEMBER(name, node, bindButton_);
    ZU_ASSIGN_MEMBER(name, node, editButton_);
    ZU_ASSIGN_MEMBER(name, node, debugButton_);
    ZU_ASSIGN_MEMBER(name, node, undoButton_);
    ZU_ASSIGN_MEMBER(name, node, controlButton_);
    ZU_ASSIGN_MEMBER(name, node, redoButton_);
    ZU_ASSIGN_MEMBER(name, node, stepButton_);
    ZU_ASSIGN_MEMBER(name, node, speedButton_);
    ZU_ASSIGN_MEMBER(name, node, displayButton_);
    ZU_ASSIGN_MEMBER(name, node, emoButton_);
    return false;
}

platform::ClickHandler ControlPanel::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    if (target != this) {
        return {};
    }
    // The strings must match the selector names in the layout; a name not listed gets an empty
    // handler.
    ZU_RESOLVE_HANDLER(selector, "onBindButtonPressed",
                       zu::bindClick(this, &ControlPanel::onBindButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onEditButtonPressed",
                       zu::bindClick(this, &ControlPanel::onEditButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onDebugButtonPressed",
                       zu::bindClick(this, &ControlPanel::onDebugButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onControlButtonPressed",
                       zu::bindClick(this, &ControlPanel::onControlButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onUndoButtonPressed",
                       zu::bindClick(this, &ControlPanel::onUndoButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onRedoButtonPressed",
                       zu::bindClick(this, &ControlPanel::onRedoButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onStepButtonPressed",
                       zu::bindClick(this, &ControlPanel::onStepButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onDisplayButtonPressed",
                       zu::bindClick(this, &ControlPanel::onDisplayButtonPressed));
    // These buttons share one handler that only plays the click sound, the speed buttons included:
    // pressing them doesn't touch the speed factors.
    for (const char* clickOnly :
         {"onEmoButtonPressed", "onSpeed0ButtonPressed", "onSpeed1ButtonPressed",
          "onSpeed2ButtonPressed", "onSpeed3ButtonPressed"}) {
        ZU_RESOLVE_HANDLER(selector, clickOnly, zu::bindClick(this, &ControlPanel::onClickOnly));
    }
    return {};
}

// Both panels start hidden. deal() and resume() later set the main panel from debugShown_, while
// the subpanel changes only with the display button.
void ControlPanel::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (panel_ != nullptr) {
        panel_->setVisible(false);
    }
    if (subpanel_ != nullptr) {
        subpanel_->setVisible(false);
    }
}

}  // namespace rokka
