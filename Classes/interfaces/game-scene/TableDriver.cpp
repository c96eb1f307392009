/*
 * Runs the deals of one table and feeds the engine from the host's frames. A fresh deal goes from
 * start or restart to deal, which seats and times the players and sets the cards flying, then to
 * dealt, which binds the human and lets engine and pump run; resumeDeal reaches the same point
 * without dealing. Engine and pump stand still while cards fly, so queued events wait until the
 * seats are registered. State events come back through registerEvents to save the deal, count
 * results and tell the change listener.
 */
#include "interfaces/game-scene/TableDriver.h"

#include <algorithm>
#include <cmath>

#include "ZUDataHandler.h"
#include "adapter/CardDeck.h"
#include "app/Session.h"
#include "common/DealStake.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/UserPlayer.h"
#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/Node.h"

namespace rokka {

namespace engine = engine_rokka::rokka;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::RokkaController;

namespace {

// The table's share of a frame: its listeners hearing the state events, and
// the engine's clock (finished searches collected, moves applied).
const platform::FrameProbe::Phase kTableEventsPhase = platform::FrameProbe::phase("table_events");
const platform::FrameProbe::Phase kTableClockPhase = platform::FrameProbe::phase("table_clock");

}  // namespace

TableDriver::TableDriver(platform::Node& host) : host_(host) {}

// The pump callback and the listeners capture this, so both are removed before the object goes.
// stopPump() reaches through host_, which therefore has to outlive the driver.
TableDriver::~TableDriver() {
    unregisterEvents();
    stopPump();
}

engine::SearchStyle TableDriver::searchStyleOf(unsigned difficulty) {
    return difficulty == kExpertDifficulty ? engine::SearchStyle::Expert
                                           : engine::SearchStyle::TypeVote;
}

float TableDriver::gameSpeedFactor(unsigned speed) {
    static constexpr float kFactors[] = {1.0f, 0.5f, 0.25f};
    return speed < 3 ? kFactors[speed] : 1.0f;
}

float TableDriver::difficultyFactor(unsigned difficulty) {
    return engine::Parameter::thinkingShareOf(difficulty);
}

RokkaController* TableDriver::getController() const {
    return dynamic_cast<RokkaController*>(getControllerManager().getController());
}

void TableDriver::addPlayer(AiPlayer* player) {
    players_.push_back(player);
}

AiPlayer* TableDriver::getBottomPlayer() const {
    return players_.empty() ? nullptr : players_.front();
}

// The human counts as bound while the bottom seat's events are unregistered, which bind() brings
// about and unbind() undoes. A wired seat that was never registered reads the same way.
bool TableDriver::isUserBound() const {
    AiPlayer* bottom = getBottomPlayer();
    return bottom != nullptr && !bottom->isRegistered();
}

void TableDriver::tellChanged() const {
    if (changed_) {
        changed_();
    }
}

void TableDriver::enterStage() {
    autoBind_ = true;
    tellChanged();
    registerEvents();
    startPump();
}

void TableDriver::leaveStage() {
    unregisterEvents();
    stopPump();
}

void TableDriver::resumed() {
    updateUserProfile();
    updateComputationTime();
}

// Thinking never exceeds waiting, so a computer move lands as soon as its
// search ends.
void TableDriver::updateComputationTime() {
    // The multipliers scale one base time. With session speed 1, the fast setting's 0.5 and no
    // named factors, base is 0.35 and waiting is 0.35 * 1000 * 0.8 = 280 ms. Difficulty has no
    // part in waiting, only in thinking.
    float product = Session::get().speed * gameSpeedFactor(zu::get<data::GameSpeed>());
    for (const auto& [name, factor] : speedFactors_) {
        product *= factor;
    }
    const double base = 0.7 * product;
    const auto waiting = static_cast<std::int64_t>(base * 1000 * 0.8);
    const unsigned difficulty = zu::get<data::Difficulty>();
    const auto thinking = engine::Parameter::thinkingMsOf(difficulty, base);
    if (RokkaController* game = getController()) {
        game->setDifficulty(difficulty);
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

void TableDriver::setSpeedMultiplier(const std::string& name, float factor) {
    if (factor == 1.0f) {
        speedFactors_.erase(name);
    } else {
        speedFactors_[name] = factor;
    }
    updateComputationTime();
}

// Draws five built-in profiles at random for seats 5 to 1 and gives each seat chips to match the
// current stake. Each draw needs an entry whose name is not seated yet, so AllProfiles has to hold
// at least five different names.
void TableDriver::generatePlayerProfiles() {
    std::vector<unsigned> pool(PlayerProfile::kCount);
    for (unsigned i = 0; i < pool.size(); ++i) {
        pool[i] = i;
    }
    const std::int64_t stake = DealStake::ofCurrentLevel();
    std::vector<std::string> seated;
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
        const std::size_t at = free[static_cast<std::size_t>(
            platform::randomInt(0, static_cast<std::int64_t>(free.size()) - 1))];
        profiles_[index] = PlayerProfile::AllProfiles[pool[at]];
        seated.push_back(profiles_[index].getName());
        // The last entry overwrites the drawn one and the list shrinks, so an entry cannot be
        // drawn twice. With pool 0 1 2 3 and at = 1, the pool becomes 0 3 2.
        pool[at] = pool.back();
        pool.pop_back();
        zu::set<data::Chips>(generateInitialMoney(stake), index);
    }
}

// One opponent at zero chips or below is enough for the whole table to be replaced, since
// generatePlayerProfiles() gives all five seats new profiles and chips. deal() calls this before
// assignProfiles() so the seats receive the replacements.
void TableDriver::refreshProfile() {
    for (unsigned index = 5; index >= 1; --index) {
        if (zu::get<data::Chips>(index) > 0) {
            continue;
        }
        generatePlayerProfiles();
        zu::set<data::Chips>(generateInitialMoney(DealStake::ofCurrentLevel()), index);
    }
}

// The dealer's list is emptied and filled again on each call, so repeated deals do not list a seat
// twice. Seats already registered keep their listeners.
void TableDriver::registerPlayers() {
    if (deck_ == nullptr) {
        return;
    }
    deck_->clearAllPlayers();
    for (AiPlayer* player : players_) {
        if (player == nullptr) {
            continue;
        }
        if (!player->isRegistered()) {
            player->registerEvents();
        }
        deck_->addPlayer(player);
    }
    deck_->verify();
}

void TableDriver::assignProfiles() {
    for (AiPlayer* player : players_) {
        if (player != nullptr && player->getPlayerIndex() > 0 &&
            player->getPlayerIndex() < kSeatCount) {
            player->setProfile(profiles_[player->getPlayerIndex()]);
        }
    }
}

// A stored number above 3 falls back to entry 0. The profile goes to the computer seat 0 and,
// while the human plays that seat, to the user as well, because bind() and unbind() switch which
// of them is shown.
void TableDriver::updateUserProfile() {
    unsigned number = zu::get<data::PlayerProfileNumber>();
    if (number > 3) {
        number = 0;
    }
    // The name the player chose in the settings shows on the human's seat.
    profiles_[0] = PlayerProfile(PlayerProfile::AllProfiles[number], zu::get<data::PlayerName>());
    for (AiPlayer* player : players_) {
        if (player != nullptr && player->getPlayerIndex() == 0) {
            player->setProfile(profiles_[0]);
        }
    }
    if (user_ != nullptr && user_->isRegistered() && user_->getPlayerIndex() == 0) {
        user_->setProfile(profiles_[0]);
    }
}

void TableDriver::start() {
    RokkaController* game = getController();
    if (game == nullptr) {
        platform::log::error("TableDriver: no controller to start a deal with");
        return;
    }
    generatePlayerProfiles();
    std::int32_t number = 0;
    // number takes the count before the increment: with 4 deals started so far, this one is number
    // 4 and the stored count becomes 5.
    zu::getAndSet<data::GamesStarted>([&number](std::int32_t& count) { number = count++; });
    game->setGameNumber(number);
    game->setDealingAid(Session::get().dealingAid);
    seedNextDeal(*game);
    // The number, the dealing aid and the seed are set beforehand so the new game begins with
    // them. Engine and pump are then held until dealt() starts both again.
    game->newGame();
    game->pause();
    stopPump();
    deal();
    tellChanged();
}

void TableDriver::restart() {
    RokkaController* game = getController();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        start();
        return;
    }
    // The human gives the bottom seat back before the next deal. dealt() binds it again, but with
    // autoBind_ off or autoplay on the computer keeps playing it.
    if (isUserBound()) {
        unbind(getBottomPlayer(), false);
    }
    seedNextDeal(*game);
    game->continueGame();
    game->pause();
    stopPump();
    deal();
    tellChanged();
}

bool TableDriver::resumeDeal(const GameData& saved) {
    RokkaController* game = getController();
    const GameData::State* state = saved.getThirteenState();
    if (game == nullptr || state == nullptr || state->isTerminal()) {
        return false;
    }
    // Seat 0 is skipped because updateUserProfile() rebuilds it from the settings below. A seat
    // without a saved profile keeps the one it had.
    for (unsigned index = 1; index < kSeatCount; ++index) {
        if (const PlayerProfile* profile = saved.getPlayerProfile(index)) {
            profiles_[index] = *profile;
        }
    }
    // A resumed deal counts as well, so a seeded run stays in step: resumed at count 0, it makes
    // the next fresh deal use number 1.
    ++Session::get().dealsDealt;
    game->setDealingAid(Session::get().dealingAid);
    game->loadGame(*state, saved.getTotalPoints());
    game->pause();
    stopPump();
    if (saved.getStake() > 0) {
        DealStake::begin(saved.getStake());
    } else {
        DealStake::begin();
    }
    registerPlayers();
    assignProfiles();
    updateUserProfile();
    updateComputationTime();
    // Binding comes before the refresh so that the human's seat is already listening when the
    // loaded state is drawn.
    if (autoBind_ && !Session::get().autoplay) {
        bind(getBottomPlayer(), false);
    }
    // Every seat and the trick area draw themselves from the loaded state.
    game->refresh();
    startPump();
    game->resume();
    platform::log::info("TableDriver: the saved deal goes on in round %u", state->getRound());
    tellChanged();
    return true;
}

void TableDriver::seedNextDeal(RokkaController& game) {
    Session& session = Session::get();
    // The seed goes in with the count as it stands before this deal: at count 2 the deal is seeded
    // with 2 and the count becomes 3. Without a seed only the count moves.
    if (session.dealSeed) {
        game.seedNextDeal(*session.dealSeed, session.dealsDealt);
    }
    ++session.dealsDealt;
}

void TableDriver::deal() {
    RokkaController* game = getController();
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
    if (deck_ == nullptr) {
        return;
    }
    // Set before dealCards() so that dealt() clears it even when called back at once; set
    // afterwards, the flag could stay true with no cards in the air.
    dealing_ = true;
    // The first pump after the deal delivers the new-game event the seats
    // need before their cards arrive; the deal itself is animated meanwhile.
    deck_->dealCards([this] { dealt(); }, game->getCurrentState()->getNextPlayerIndex(),
                     game->getCurrentState()->getCollections());
}

void TableDriver::dealt() {
    dealing_ = false;
    RokkaController* game = getController();
    if (autoBind_ && !Session::get().autoplay) {
        bind(getBottomPlayer(), false);
        // A state already terminal after dealing leaves the human nothing to play, so the bottom
        // seat goes straight back to the computer player, shown and registered.
        if (game != nullptr && game->getCurrentState() != nullptr &&
            game->getCurrentState()->isTerminal()) {
            unbind(getBottomPlayer(), false);
        }
    }
    startPump();
    if (game != nullptr) {
        game->resume();
    }
    tellChanged();
}

// Puts the human in place of a computer seat. The user takes over the seat's index before
// registering and before the manager learns of it, so it joins as that seat. The seat's own events
// are dropped first, or both would answer for one index. A user already registered is not
// registered again, which would double its listeners.
void TableDriver::bind(CardPlayer* seat, bool refresh) {
    if (seat == nullptr || user_ == nullptr) {
        return;
    }
    seat->hide();
    seat->unregisterEvents();
    seat->addFinishedHandler();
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
        // A paused controller refreshes too: the seats redraw from its state.
        if (RokkaController* game = getController()) {
            game->refresh();
        }
    }
}

// Reverses bind(): the seat is shown and listening again before the user is hidden and silenced.
// The manager's player is switched back only when the seat is an AiPlayer; for another kind of
// seat it stays as it was.
void TableDriver::unbind(CardPlayer* seat, bool refresh) {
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
        getControllerManager().setPlayer(seat->getPlayerIndex(), computer);
    }
    if (refresh) {
        if (RokkaController* game = getController()) {
            game->refresh();
        }
    }
}

void TableDriver::save() {
    RokkaController* game = getController();
    if (game == nullptr || game->getCurrentState() == nullptr) {
        return;
    }
    GameData data;
    data.setTotalPoints(game->getTotalPoints());
    data.setStake(DealStake::current());
    data.setThirteenState(*game->getCurrentState());
    for (AiPlayer* player : players_) {
        if (player == nullptr || player->getPlayerIndex() >= kSeatCount) {
            continue;
        }
        if (const PlayerProfile* profile = player->getProfile()) {
            data.setPlayerProfile(player->getPlayerIndex(), *profile);
        }
    }
    Preferences::getInstance()->saveGame(data);
    // A finished deal is written like the others, but the flag turns false for it. resumeDeal()
    // refuses a terminal state too, so both checks agree.
    zu::set<data::HasSavedGame>(!game->getCurrentState()->isTerminal());
}

void TableDriver::undo() {
    if (RokkaController* game = getController()) {
        game->undo();
        game->refresh();
    }
}

void TableDriver::redo() {
    if (RokkaController* game = getController()) {
        game->redo();
        game->refresh();
    }
}

void TableDriver::step() {
    if (RokkaController* game = getController()) {
        game->step();
    }
}

// Does nothing while the pump runs, so enterStage(), dealt() and resumeDeal() can each call it
// without scheduling a second one.
void TableDriver::startPump() {
    if (pumping_) {
        return;
    }
    pumping_ = true;
    host_.schedule([this](float dt) { pump(dt); }, 0, kPumpKey);
}

void TableDriver::stopPump() {
    pumping_ = false;
    host_.unschedule(kPumpKey);
}

void TableDriver::pump(float dt) {
    auto& manager = getControllerManager();
    auto& dispatcher = manager.getEventDispatcher();
    if (dispatcher.getEventCount() > 0) {
        platform::FrameProbe::Scope timed(kTableEventsPhase);
        dispatcher.dispatchEvents();
    }
    // Whole milliseconds for the engine; the rest waits for the next frame,
    // so the engine's clock keeps pace with the frames.
    pumpCarryMs_ += static_cast<double>(dt) * 1000.0;
    // At 16.7 ms a frame, the first frame passes 16 and carries 0.7; the second then has 17.4,
    // passes 17 and carries 0.4.
    const double whole = std::floor(pumpCarryMs_);
    pumpCarryMs_ -= whole;
    platform::FrameProbe::Scope timed(kTableClockPhase);
    manager.getScheduler().process(static_cast<std::int64_t>(whole));
}

void TableDriver::countResult(unsigned player, PlayerRanking ranking) {
    if (player != 0) {
        return;
    }
    switch (ranking) {
        case PlayerRanking::Won:
            zu::getAndSet<data::GamesWon>([](unsigned& n) { ++n; });
            break;
        case PlayerRanking::ToiTrang:
            zu::getAndSet<data::InstantWins>([](unsigned& n) { ++n; });
            break;
        case PlayerRanking::Spared:
        case PlayerRanking::DenLang:
            // Both end a deal someone won alone in round 4: every other seat
            // was guc tung first, and that guc tung was the deal's loss.
            break;
        // Every ranking not named above counts as a loss, so a new ranking that is not one needs
        // its own case.
        default:
            zu::getAndSet<data::GamesLost>([](unsigned& n) { ++n; });
            break;
    }
}

void TableDriver::registerEvents() {
    if (registered_) {
        return;
    }
    registered_ = true;
    auto& list = getListenerList();
    constexpr std::int32_t kLast = -1;
    // Each listener that uses this takes its own copy, because the handlers run after this
    // function has returned and a captured reference to the local would dangle.
    auto changedAndSaved = [this] {
        tellChanged();
        save();
    };
    list.addListener<engine::NewGameListener>(
        [changedAndSaved](unsigned, const engine::Hands&) { changedAndSaved(); }, kLast);
    list.addListener<engine::NewRoundListener>([this](const engine::State&) { tellChanged(); },
                                               kLast);
    list.addListener<engine::NextTurnListener>(
        [this](unsigned, unsigned, engine::RokkaCardCollection, engine::RokkaCard) {
            tellChanged();
        },
        kLast);
    list.addListener<engine::PlayListener>(
        [changedAndSaved](unsigned, engine::RokkaCard, engine::RokkaCardCollection, bool) {
            changedAndSaved();
        },
        kLast);
    list.addListener<engine::ThiepListener>(
        [changedAndSaved](unsigned, engine::RokkaCard, engine::RokkaCardCollection) {
            changedAndSaved();
        },
        kLast);
    list.addListener<engine::TrungListener>(
        [this](unsigned, engine::RokkaCard, engine::RokkaCardCollection, bool) { save(); }, kLast);
    list.addListener<engine::XoListener>([this](unsigned, engine::RokkaCard) { save(); }, kLast);
    list.addListener<engine::FinishListener>(
        [this](unsigned player, PlayerRanking ranking, engine::InstantWin,
               engine::RokkaCardCollection) {
            tellChanged();
            countResult(player, ranking);
        },
        kLast);
    list.addListener<engine::GameOverListener>(
        [this] {
            // The engine rests once the deal is over; dealt() resumes it when the next one has
            // been dealt.
            if (RokkaController* game = getController()) {
                game->pause();
            }
            tellChanged();
        },
        kLast);
    list.addListener<engine::RefreshListener>([this](const engine::State&) { tellChanged(); },
                                              kLast);
}

// The flag has to fall together with the list. If it stayed true, registerEvents() would return
// early and the table would hear nothing after coming back to the stage.
void TableDriver::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

}  // namespace rokka
