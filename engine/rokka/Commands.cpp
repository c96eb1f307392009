/*
 * Computes the next state for each command and appends the events that announce the change. New
 * and continued deals share one path: build the state, push its new-game event if there is one,
 * then let the special-hand check add its own. The current state is only read, so each result is a
 * separate state.
 */
#include "engine/rokka/Commands.h"

namespace engine_rokka::rokka::command {

namespace {

State dealWith(const StateBuilder& builder, core::StateEventList& events) {
    State state = builder.build();
    if (auto event = state.newGameEvent()) {
        events.push_back(std::move(event));
    }
    // Runs after the new-game event is pushed, so listeners hear of the deal before any special
    // hand in it.
    state.checkInstantWin(state.getNextPlayerIndex(), events);
    return state;
}

}  // namespace

State NewGame::process(const State*, core::StateEventList& events) const {
    return dealWith(builder_, events);
}

ContinueGame::ContinueGame(const State& last, bool dealingAid) {
    builder_.setLastState(last);
    builder_.setDealingAid(dealingAid);
}

State ContinueGame::process(const State*, core::StateEventList& events) const {
    return dealWith(builder_, events);
}

State LoadGame::process(const State*, core::StateEventList& events) const {
    events.push_back(std::make_unique<core::StateEvent<RefreshListener>>(state_));
    return state_;
}

State AssignCollection::process(const State* current, core::StateEventList& events) const {
    // Without a current state the hands go onto a default one; seats with no chosen hand keep what
    // they had.
    State next = current != nullptr ? *current : State();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (hands_[seat]) {
            next.setCollection(seat, *hands_[seat]);
        }
    }
    // The first-match flag does not change the check's result.
    next.checkInstantWin(first_player_index_, events);
    return next;
}

bool MoveCommand::canProcess(const State* current) const {
    if (current == nullptr || current->isOver()) {
        return false;
    }
    const Action action = getAction();
    for (const Action& legal : current->getLegalMoveList(current->getNextPlayerIndex())) {
        if (legal == action) {
            return true;
        }
    }
    return false;
}

}  // namespace engine_rokka::rokka::command
