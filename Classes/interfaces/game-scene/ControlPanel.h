#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "components/PlayerProfile.h"
#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/PlayerRanking.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/ui/Widget.h"

namespace engine_rokka::rokka {
class RokkaController;
}

namespace zu::detail {
class ButtonEx;
}

namespace rokka {

class AiPlayer;
class CardDeck;
class CardPlayer;
class MultilingualButton;
class UserPlayer;

// The table's driver and its debug panel. As the driver it picks the five
// opponents and their chips, registers the seats with the dealer, sets the
// computer players' thinking times, starts, continues and saves deals, binds
// the human to seat 0 once each deal is dealt, and pumps the engine every
// frame. As the panel it pauses, steps, undoes and redoes, lets a computer
// play for the human, opens the table editor and shows the hidden hands.
class ControlPanel : public platform::Widget,
                     public engine_rokka::rokka::ControllerListener,
                     public platform::MemberAssigner,
                     public platform::SelectorResolver,
                     public platform::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "game-scene/ControlPanel";
    static constexpr const char* kPumpKey = "control_panel_pump";
    static constexpr std::size_t kSeatCount = 6;

    static platform::RefPtr<ControlPanel> create();
    bool init() override;
    ~ControlPanel() override;

    // Wiring, by the game scene when its layout is loaded.
    void setDeck(CardDeck* deck) { deck_ = deck; }
    void setUser(UserPlayer* user) { user_ = user; }
    // In player index order 0 ... 5.
    void addPlayer(AiPlayer* player);

    // A new deal at a new table.
    void start();
    // The next deal at the same table.
    void restart();
    void save();

    void bind(CardPlayer* seat, bool refresh);
    void unbind(CardPlayer* seat, bool refresh);
    // "player0", the computer seat standing for the human; null before wiring.
    AiPlayer* getBottomPlayer() const;
    bool isUserBound() const;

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
    void updateButtonState();

    // The per-frame pump: pending state events, then the engine's scheduler
    // by the frame time in milliseconds, the fractions carried over.
    void pump(float dt);
    bool isPumping() const;

    void setAutoBind(bool autoBind) { autoBind_ = autoBind; }
    bool isAutoBind() const { return autoBind_; }
    // The debug widgets; kept through deals once shown.
    void setDebugShown(bool shown);
    bool isDebugShown() const { return debugShown_; }

    std::int64_t getWaitingDuration() const { return waitingDuration_; }
    std::int64_t getThinkingDuration() const { return thinkingDuration_; }
    const PlayerProfile& getProfile(unsigned index) const { return profiles_.at(index); }
    bool isDealing() const { return dealing_; }
    platform::Node* getPanel() const { return panel_; }
    // A debug button by its member name without "Button" ("bind", "edit", ...).
    zu::detail::ButtonEx* findButton(const std::string& name) const;

    // Thinking factor of difficulty 1 ... 5 (0.5 for any other value).
    static float difficultyFactor(unsigned difficulty);
    // The statistics counter a finished seat 0 adds to (won, instant win or
    // lost); spared and den lang come after the same deal's guc tung, which
    // counted the loss already.
    static void countResult(unsigned player, engine_rokka::rokka::PlayerRanking ranking);
    // The sixth difficulty, the expert, thinks as long as the fifth with the
    // expert's search; every other value searches as the five levels do.
    static constexpr unsigned kExpertDifficulty = 6;
    static engine_rokka::rokka::SearchStyle searchStyleOf(unsigned difficulty);

    // ControllerListener
    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void onEnter() override;
    void onExit() override;
    void resume() override;
    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void onBindButtonPressed();
    void onEditButtonPressed();
    void onDebugButtonPressed();
    void onControlButtonPressed();
    void onUndoButtonPressed();
    void onRedoButtonPressed();
    void onStepButtonPressed();
    void onDisplayButtonPressed();
    void onClickOnly();

private:
    engine_rokka::rokka::RokkaController* controller() const;
    // Counts the deal about to be dealt in the run; a seeded run deals it
    // from the seed and its number.
    void seedNextDeal(engine_rokka::rokka::RokkaController& game);
    void deal();
    void startPump();
    void stopPump();
    // Shows the text of `key` in the player's language, and follows it.
    static void setTitleKey(MultilingualButton* button, const char* key);

    CardDeck* deck_ = nullptr;
    UserPlayer* user_ = nullptr;
    std::vector<AiPlayer*> players_;
    std::array<PlayerProfile, kSeatCount> profiles_{
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0],
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0],
        PlayerProfile::AllProfiles[0], PlayerProfile::AllProfiles[0]};
    std::map<std::string, float> speedFactors_;
    std::int64_t waitingDuration_ = 0;
    std::int64_t thinkingDuration_ = 0;
    double pumpCarryMs_ = 0;
    bool autoBind_ = false;
    bool debugShown_ = false;
    bool debugEnabled_ = false;
    bool registered_ = false;
    bool pumping_ = false;
    bool dealing_ = false;
    // The seats have heard the deal's start, so its end is settled once.
    bool dealInProgress_ = false;

    platform::Node* panel_ = nullptr;
    platform::Node* subpanel_ = nullptr;
    MultilingualButton* bindButton_ = nullptr;
    MultilingualButton* editButton_ = nullptr;
    MultilingualButton* debugButton_ = nullptr;
    MultilingualButton* undoButton_ = nullptr;
    MultilingualButton* controlButton_ = nullptr;
    MultilingualButton* redoButton_ = nullptr;
    MultilingualButton* stepButton_ = nullptr;
    MultilingualButton* speedButton_ = nullptr;
    MultilingualButton* displayButton_ = nullptr;
    MultilingualButton* emoButton_ = nullptr;
};

}  // namespace rokka
