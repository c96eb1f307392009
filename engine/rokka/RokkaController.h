#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ControllerProtocol.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/GenericAiPack.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StateListenerList.h"
#include "engine/core/StateTree.h"
#include "engine/rokka/Action.h"
#include "engine/rokka/Commands.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateEvents.h"
#include "engine/rokka/TableReading.h"

namespace engine_rokka::rokka {

// The one object through which the table drives a game: every change is a
// command on the undo tree whose events go to the dispatcher's queue, and
// each command announces the next turn (unless paused). A computer seat
// answers a turn with `think`, which searches in the background; the move
// comes back through the pack's poll and is applied by the task "waiting".
// Both tasks are this controller's own in the scheduler: the next table's
// controller, made while this one still stands, keeps its tasks when this
// one goes. Main thread only.
class RokkaController final : public core::ControllerProtocol {
public:
    static constexpr std::int32_t LowestPriority = 2147483647;
    static constexpr const char* kWaitingTask = "waiting";

    // Uses the controller manager's dispatcher and scheduler.
    RokkaController();
    RokkaController(core::EventDispatcher& dispatcher, core::Scheduler& scheduler);
    ~RokkaController() override;
    RokkaController(const RokkaController&) = delete;
    RokkaController& operator=(const RokkaController&) = delete;

    // ControllerProtocol
    void newGame() override;
    void continueGame() override;
    void loadGame(const mcts_rokka::detail::StateProtocolBase& state) override;
    void loadGame(const mcts_rokka::detail::StateProtocolBase& state,
                  const TotalPoints& totals) override;
    void resume() override;
    void pause() override { paused_ = true; }
    bool isPaused() const override { return paused_; }
    bool undo() override;
    bool redo() override;
    void step() override;
    // Undo reaches back to the start of the current deal only: a new, continued
    // or loaded deal frees the steps of the deals before it.
    bool canUndo() override;
    bool canRedo() override;
    bool canStep() const override;
    void refresh() override;
    const mcts_rokka::detail::StateProtocolBase* getCurrentStateProtocol() const override {
        return getCurrentState();
    }
    void think(unsigned seat, std::int64_t waitingMs, std::int64_t thinkingMs) override;
    // The difficulty the computer seats search at from their next `think`
    // on (Parameter::forDifficulty: 1 to 5, 6 the expert).
    void setDifficulty(unsigned difficulty) { difficulty_ = difficulty; }
    unsigned getDifficulty() const { return difficulty_; }
    // What the next `think` searches with for that search time: the
    // difficulty's settings, the expert's with the table's reading.
    Parameter searchParameter(std::int64_t searchMs) const;
    // Whether new deals may give seat 0 a strong hand (on by default).
    void setDealingAid(bool on) { dealing_aid_ = on; }
    // The next newGame or continueGame deals deal `index` of a run seeded
    // with `seed` (SeededDeal.h) instead of shuffling; the one after shuffles
    // again unless this is called anew.
    void seedNextDeal(std::uint32_t seed, unsigned index) { next_seed_ = NextSeed{seed, index}; }
    SearchStyle getSearchStyle() const { return Parameter::forDifficulty(difficulty_, 0).style; }

    // Loads without touching the totals or the queue.
    void loadGame(const State& state);
    // The table editor's hands replace the current ones; a search under way
    // is dropped. Announces nothing: the table resumes when it is ready.
    void assignCollections(const Hands& hands);
    // The current state, or none before the first deal.
    const State* getCurrentState() const { return tree_.getCurrentState(); }
    // A move that is not among the legal moves of the current state is
    // refused: logged through the refusal log and ignored, no event, no turn.
    void processCommand(const command::Command& command);
    // Where refused moves are reported; standard error by default.
    void setRefusalLog(std::function<void(const std::string&)> log) {
        refusal_log_ = std::move(log);
    }
    bool canProcessCommand(const command::Command& command) const {
        return command.canProcess(getCurrentState());
    }

    void play(RokkaCard card) { processCommand(command::Play(card)); }
    void thiep(RokkaCard card) { processCommand(command::Thiep(card)); }
    void trung(RokkaCard card) { processCommand(command::Trung(card)); }
    void xoBai(RokkaCard card) { processCommand(command::XoBai(card)); }
    // Runs the command of the action's type; a null action does nothing.
    void applyAction(const Action& action);

    bool isNewGame() const;
    bool isNewRound() const;
    // Any card at the start of a deal or round; later only a card that beats.
    bool verifyCardPlay(RokkaCard card) const;
    void tryNextTurn();

    std::int32_t getGameNumber() const { return game_number_; }
    void setGameNumber(std::int32_t gameNumber) { game_number_ = gameNumber; }
    bool isStepped() const { return stepped_; }
    bool isWaiting() const { return waiting_; }
    // Whether this controller's move is scheduled to be applied.
    bool isWaitingScheduled() const { return scheduler_.isScheduled(kWaitingTask, this); }
    const TotalPoints& getTotalPoints() const { return total_points_; }
    // The steps kept for undo and redo.
    std::size_t getHistoryLength() const { return tree_.getStepCount(); }
    const core::GenericAiPack<State>& getAiPack() const { return ai_pack_; }
    // What the table has shown of how each seat plays, over the deals of
    // this game: the expert's searches read its beliefs. A new or loaded
    // game starts it afresh; each continued deal adds the finished one.
    const TableReading& getTableReading() const { return reading_; }

private:
    void nextTurn();
    // Drops every search under way and a computed move not yet applied: their
    // moves belong to a state that is no longer current.
    void cancelComputations();

    core::EventDispatcher& dispatcher_;
    core::Scheduler& scheduler_;
    std::int32_t game_number_ = 0;
    bool paused_ = true;
    bool stepped_ = false;
    bool waiting_ = false;
    // Bumped on every cancellation; a scheduled move of an older one is void.
    std::uint64_t generation_ = 0;
    unsigned difficulty_ = Parameter::kFallbackDifficulty;
    bool dealing_aid_ = true;
    struct NextSeed {
        std::uint32_t seed;
        unsigned index;
    };
    std::optional<NextSeed> next_seed_;
    TotalPoints total_points_{};
    TableReading reading_;
    core::StateTree<State> tree_;
    core::GenericAiPack<State> ai_pack_;
    core::StateListenerList listeners_;
    std::function<void(const std::string&)> refusal_log_;
};

}  // namespace engine_rokka::rokka
