/*
 * Keeps one table's game moving. Methods that replace the deal first drop pending computer moves,
 * then mostly go through processCommand, which turns away illegal moves, queues the resulting
 * events and, unless paused, queues the next turn. A computer's turn comes back through think: the
 * pack searches, the result waits as a scheduled task, and applyAction feeds it into
 * processCommand like any other move. A generation counter shared by think and cancelComputations
 * keeps a move found for an earlier state from being applied.
 */
#include "engine/rokka/RokkaController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ControllerManager.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateBuilder.h"

namespace engine_rokka::rokka {

RokkaController::RokkaController()
    : RokkaController(core::ControllerManager::getInstance().getEventDispatcher(),
                      core::ControllerManager::getInstance().getScheduler()) {}

RokkaController::RokkaController(core::EventDispatcher& dispatcher, core::Scheduler& scheduler)
    : dispatcher_(dispatcher), scheduler_(scheduler), ai_pack_(scheduler), listeners_(dispatcher) {
    listeners_.addListener<GameOverListener>([] {}, LowestPriority);
}

RokkaController::~RokkaController() {
    cancelComputations();
    // Members go in reverse order: listeners, the pack (unschedules its
    // poll), then the tree.
}

void RokkaController::newGame() {
    total_points_ = {};
    reading_.reset();
    // Has to precede the command, which may queue a turn at once; cancelling afterwards would
    // leave an old move pending while the new deal starts.
    cancelComputations();
    StateBuilder builder;
    builder.setGameNumber(game_number_);
    builder.setDealingAid(dealing_aid_);
    // The seed is used up here, so it fixes a single deal.
    if (next_seed_) {
        seedDeal(builder, next_seed_->seed, next_seed_->index);
        next_seed_.reset();
    }
    processCommand(command::NewGame(builder));
    // Comes after the command, so that the new deal is already the current state when the earlier
    // steps are freed.
    tree_.forgetEarlierSteps();
}

void RokkaController::continueGame() {
    const State* current = getCurrentState();
    if (current == nullptr) {
        return;
    }
    cancelComputations();
    // The finished deal is read while it is still current, before the command below replaces it. A
    // deal left unfinished adds nothing to the reading.
    if (current->isOver()) {
        reading_.addDeal(*current);
    }
    if (next_seed_) {
        // A seeded deal names its own leader: nothing of the last one carries over.
        StateBuilder builder;
        seedDeal(builder, next_seed_->seed, next_seed_->index);
        next_seed_.reset();
        processCommand(command::ContinueGame(builder));
    } else {
        processCommand(command::ContinueGame(*current, dealing_aid_));
    }
    tree_.forgetEarlierSteps();
}

void RokkaController::loadGame(const mcts_rokka::detail::StateProtocolBase& state) {
    loadGame(state, TotalPoints{});
}

void RokkaController::loadGame(const mcts_rokka::detail::StateProtocolBase& state,
                               const TotalPoints& totals) {
    // A state of another game's type gives null here, and the call ends before the totals or the
    // queue are touched.
    const auto* ours = dynamic_cast<const State*>(&state);
    if (ours == nullptr) {
        return;
    }
    total_points_ = totals;
    // Cleared before loading, since the load queues its own events and a later clear would drop
    // them.
    dispatcher_.clearEvents();
    // The static type State selects the private-to-this-game overload; passing the base reference
    // again would recurse without end.
    loadGame(*ours);
}

void RokkaController::loadGame(const State& state) {
    cancelComputations();
    reading_.reset();
    processCommand(command::LoadGame(state));
    tree_.forgetEarlierSteps();
}

void RokkaController::resume() {
    paused_ = false;
    nextTurn();
}

// Moves the tree first and cleans up only on success, so a refused undo leaves searches and queued
// events alone. No turn is announced afterwards; resume or step does that.
bool RokkaController::undo() {
    // Never back onto the root leaf: the controller would lose its deal.
    if (!canUndo() || !tree_.undo()) {
        return false;
    }
    cancelComputations();
    dispatcher_.clearEvents();
    stepped_ = false;
    return true;
}

bool RokkaController::redo() {
    if (!tree_.redo()) {
        return false;
    }
    cancelComputations();
    dispatcher_.clearEvents();
    stepped_ = false;
    return true;
}

// Announces one turn even while paused. The flag keeps canStep false until think's result arrives
// or an undo or redo clears it.
void RokkaController::step() {
    stepped_ = true;
    nextTurn();
}

// Answers by trial: takes the step, looks whether a state is there, and steps forward again. The
// tree therefore moves for a moment, which is why this is not const, but it ends where it began.
bool RokkaController::canUndo() {
    if (!tree_.undo()) {
        return false;
    }
    const bool reached = tree_.hasState();
    tree_.redo();
    return reached;
}

bool RokkaController::canRedo() {
    if (!tree_.redo()) {
        return false;
    }
    const bool reached = tree_.hasState();
    tree_.undo();
    return reached;
}

bool RokkaController::canStep() const {
    const State* state = getCurrentState();
    return !stepped_ && state != nullptr && !state->isOver();
}

void RokkaController::refresh() {
    dispatcher_.clearEvents();
    if (const State* state = getCurrentState()) {
        dispatcher_.dispatchEvent(core::StateEvent<RefreshListener>(*state));
    }
}

void RokkaController::assignCollections(const Hands& hands) {
    // A search under way, or its move waiting, was for the hands replaced.
    cancelComputations();
    command::AssignCollection assign;
    assign.setFirstMatch(false);
    assign.setFirstPlayerIndex(0);
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        assign.setCollection(seat, hands[seat]);
    }
    // The special-hand events of an assignment are not announced.
    tree_.processCommand(assign);
}

void RokkaController::processCommand(const command::Command& command) {
    // Only move commands are checked against the current state; deals, loads and other commands
    // pass straight through.
    if (const auto* move = dynamic_cast<const command::MoveCommand*>(&command);
        move != nullptr && !move->canProcess(getCurrentState())) {
        const Action action = move->getAction();
        const std::string line = "RokkaController: refused move of type " +
                                 std::to_string(static_cast<int>(action.getType())) + " card " +
                                 std::to_string(action.getCard().getValue()) +
                                 ": not a legal move of the current state";
        if (refusal_log_) {
            refusal_log_(line);
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        return;
    }
    // The command's events enter the queue before the turn event, which is built from the state
    // the command has just produced.
    dispatcher_.pushEvents(tree_.processCommand(command));
    if (!paused_) {
        nextTurn();
    }
}

void RokkaController::applyAction(const Action& action) {
    // Reset before the move runs, because the scheduled task has done its work and a later
    // cancellation has nothing left to unschedule.
    waiting_ = false;
    switch (action.getType()) {
        case Action::Type::Play:
            play(action.getCard());
            break;
        case Action::Type::Thiep:
            thiep(action.getCard());
            break;
        case Action::Type::Trung:
            trung(action.getCard());
            break;
        case Action::Type::Xo:
            xoBai(action.getCard());
            break;
        case Action::Type::Null:
            break;
    }
}

bool RokkaController::isNewGame() const {
    const State* state = getCurrentState();
    return state != nullptr && state->isNew();
}

bool RokkaController::isNewRound() const {
    const State* state = getCurrentState();
    return state != nullptr && state->isNewRound();
}

bool RokkaController::verifyCardPlay(RokkaCard card) const {
    const State* state = getCurrentState();
    if (state == nullptr) {
        return false;
    }
    return state->isNew() || state->isNewRound() ||
           Checker::isGreaterThan(card, state->getLastCardWinRound());
}

void RokkaController::tryNextTurn() {
    if (!paused_) {
        nextTurn();
    }
}

// Ignores the pause, which is what lets resume and step use it directly; tryNextTurn is the
// variant that respects it. Without a state, or once the deal is over, nothing is queued.
void RokkaController::nextTurn() {
    const State* state = getCurrentState();
    if (state != nullptr && !state->isOver()) {
        dispatcher_.pushEvent(state->nextTurnEvent());
    }
}

Parameter RokkaController::searchParameter(std::int64_t searchMs) const {
    Parameter parameter = Parameter::forDifficulty(difficulty_, searchMs);
    const State* current = getCurrentState();
    // Only the expert style takes the beliefs, and only when there is a state to form them for.
    if (parameter.style == SearchStyle::Expert && current != nullptr) {
        parameter.smallestCardBelief = reading_.beliefs(*current);
    }
    return parameter;
}

void RokkaController::think(unsigned /*seat*/, std::int64_t waitingMs, std::int64_t thinkingMs) {
    const State* current = getCurrentState();
    if (current == nullptr || current->isOver()) {
        return;
    }
    // The search gets the smaller of the two times and the delay fills up the rest: waiting 2000
    // and thinking 3000 search for 2000 and delay 1000, while waiting 5000 and thinking 3000
    // search for 3000 with no delay. Negative results become 0.
    const std::int64_t searchMs = std::max<std::int64_t>(0, std::min(waitingMs, thinkingMs));
    const std::int64_t delayMs = std::max<std::int64_t>(0, thinkingMs - searchMs);
    const bool singleMove = current->getLegalMoveList(current->getNextPlayerIndex()).size() <= 1;
    auto ai = createAi(searchParameter(searchMs));
    ai->computeMove(*current);
    // Must come before the generation is copied, since cancelling raises the counter; a copy taken
    // earlier would make this search's own move void.
    cancelComputations();
    const std::uint64_t generation = generation_;
    ai_pack_.compute(
        std::move(ai),
        [this, generation, delayMs](const Action& move) {
            scheduler_.scheduleOnce(
                kWaitingTask,
                [this, generation, move](std::int64_t) {
                    // A cancellation since this think has raised the counter, so the stale move is
                    // dropped even if its task still runs.
                    if (generation == generation_) {
                        applyAction(move);
                    }
                },
                delayMs, this);
            waiting_ = true;
            stepped_ = false;
        },
        // A single legal move is answered without a search; it still waits
        // the search time, so the table keeps its pace.
        singleMove ? searchMs : 0);
}

// Covers a move at either stage: still being searched in the pack, or already scheduled. It may be
// called with nothing pending; the counter rises all the same.
void RokkaController::cancelComputations() {
    ai_pack_.cancelAll();
    ++generation_;
    if (waiting_) {
        scheduler_.unschedule(kWaitingTask, this);
        waiting_ = false;
    }
}

}  // namespace engine_rokka::rokka
