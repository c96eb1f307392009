#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "components/PlayerProfile.h"
#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/PlayerRanking.h"

namespace platform {
class Node;
}

namespace engine_rokka::rokka {
class RokkaController;
}

namespace rokka {

class AiPlayer;
class GameData;
class CardDeck;
class CardPlayer;
class UserPlayer;

// What runs the deals at a table: it picks the five opponents and their
// chips, registers the seats with the dealer, sets the computer players'
// thinking times, starts, continues and saves deals, seeds them in a seeded
// run, binds the human to the bottom seat once each deal is dealt, counts
// the player's results and pumps the engine every frame. It draws nothing:
// the game scene owns it and the debug panel works it.
class TableDriver : public engine_rokka::rokka::ControllerListener {
public:
    static constexpr const char* kPumpKey = "table_pump";
    static constexpr std::size_t kSeatCount = 6;
    // The sixth difficulty, the expert, thinks as long as the fifth with the
    // expert's search; every other value searches as the five levels do.
    static constexpr unsigned kExpertDifficulty = 6;

    // The pump runs on the frames of `host` (the game scene): while it is
    // paused, off the stage or under a dialog, the table stands still.
    explicit TableDriver(platform::Node& host);
    ~TableDriver() override;
    TableDriver(const TableDriver&) = delete;
    TableDriver& operator=(const TableDriver&) = delete;

    // Wiring, by the game scene when its layout is loaded.
    void setDeck(CardDeck* deck) { deck_ = deck; }
    void setUser(UserPlayer* user) { user_ = user; }
    // In player index order 0 ... 5.
    void addPlayer(AiPlayer* player);
    // Told whenever the pause, the binding or the undo history may have
    // changed (the debug panel's buttons follow them).
    void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // The table comes on the stage: the human is bound after every deal,
    // the events are heard and the pump runs.
    void enterStage();
    void leaveStage();
    // The table runs again after a pause: a difficulty changed in the
    // settings meanwhile applies at once.
    void resumed();

    // A new deal at a new table.
    void start();
    // The next deal at the same table.
    void restart();
    // The saved deal goes on exactly where it was left: every seat's cards,
    // the rows on the table, whose turn, the stake, the opponents and their
    // chips; nothing is dealt. False when there is nothing to go on with.
    bool resumeDeal(const GameData& saved);
    void save();

    void bind(CardPlayer* seat, bool refresh);
    void unbind(CardPlayer* seat, bool refresh);
    // "player0", the computer seat standing for the human; null before wiring.
    AiPlayer* getBottomPlayer() const;
    bool isUserBound() const;
    void setAutoBind(bool autoBind) { autoBind_ = autoBind; }
    bool isAutoBind() const { return autoBind_; }

    void undo();
    void redo();
    void step();

    // A factor of 1 removes the name; the thinking times follow.
    void setSpeedMultiplier(const std::string& name, float factor);
    void updateComputationTime();
    void updateUserProfile();
    void generatePlayerProfiles();
    void refreshProfile();
    void registerPlayers();
    void assignProfiles();

    // The per-frame pump: pending state events, then the engine's scheduler
    // by the frame time in milliseconds, the fractions carried over.
    void pump(float dt);
    bool isPumping() const { return pumping_; }
    // The cards of a deal are flying to the seats.
    bool isDealing() const { return dealing_; }

    std::int64_t getWaitingDuration() const { return waitingDuration_; }
    std::int64_t getThinkingDuration() const { return thinkingDuration_; }
    const PlayerProfile& getProfile(unsigned index) const { return profiles_.at(index); }
    CardDeck* getDeck() const { return deck_; }
    engine_rokka::rokka::RokkaController* getController() const;

    // The opponents' times under the game speed of the settings (data item
    // 43): normal 1, fast 1/2, fastest 1/4 (1 for any other value).
    static float gameSpeedFactor(unsigned speed);
    // Thinking factor of difficulty 1 ... 5 (0.5 for any other value).
    static float difficultyFactor(unsigned difficulty);
    static engine_rokka::rokka::SearchStyle searchStyleOf(unsigned difficulty);
    // The statistics counter a finished seat 0 adds to (won, instant win or
    // lost); spared and den lang come after the same deal's guc tung, which
    // counted the loss already.
    static void countResult(unsigned player, engine_rokka::rokka::PlayerRanking ranking);

    // ControllerListener: every handler at priority -1, after the seats,
    // the trick area and the scene have heard the event.
    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

private:
    // Counts the deal about to be dealt in the run; a seeded run deals it
    // from the seed and its number.
    void seedNextDeal(engine_rokka::rokka::RokkaController& game);
    void deal();
    // The cards are dealt: the human takes the bottom seat, the engine runs.
    void dealt();
    void startPump();
    void stopPump();
    void tellChanged() const;

    platform::Node& host_;
    CardDeck* deck_ = nullptr;
    UserPlayer* user_ = nullptr;
    std::vector<AiPlayer*> players_;
    std::function<void()> changed_;
    std::array<PlayerProfile, kSeatCount> profiles_{
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0],
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0],
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0]};
    std::map<std::string, float> speedFactors_;
    std::int64_t waitingDuration_ = 0;
    std::int64_t thinkingDuration_ = 0;
    double pumpCarryMs_ = 0;
    bool autoBind_ = false;
    bool registered_ = false;
    bool pumping_ = false;
    bool dealing_ = false;
};

}  // namespace rokka
