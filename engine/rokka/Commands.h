#pragma once

#include <array>
#include <optional>

#include "engine/core/StateCommandProtocol.h"
#include "engine/rokka/Action.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"

// Every change of a deal as a command on the undo tree: each computes the
// next state from the current one and appends the events of the change.
namespace engine_rokka::rokka::command {

using Command = core::StateCommandProtocol<State>;

// A new deal: kind 0, then the special-hand events when one is dealt.
class NewGame final : public Command {
public:
    explicit NewGame(const StateBuilder& builder) : builder_(builder) {}
    State process(const State* current, core::StateEventList& events) const override;
    bool canProcess(const State* current) const override { return current == nullptr; }

private:
    StateBuilder builder_;
};

// The next deal of the same game, started by the winner of the held one, or
// dealt by a builder of the caller's (a seeded deal names its own leader).
class ContinueGame final : public Command {
public:
    explicit ContinueGame(const State& last, bool dealingAid = true);
    explicit ContinueGame(const StateBuilder& builder) : builder_(builder) {}
    State process(const State* current, core::StateEventList& events) const override;
    bool canProcess(const State* current) const override { return current != nullptr; }

private:
    StateBuilder builder_;
};

// The held state unchanged, announced by one kind-11 event.
class LoadGame final : public Command {
public:
    explicit LoadGame(const State& state) : state_(state) {}
    State process(const State* current, core::StateEventList& events) const override;
    bool canProcess(const State* current) const override { return current == nullptr; }

private:
    State state_;
};

// One move of the next player. Only a legal move of the current state can be
// processed: the rules never validate, so any other would corrupt the deal.
class MoveCommand : public Command {
public:
    virtual Action getAction() const = 0;
    bool canProcess(const State* current) const override;
};

// One move of the next player on a copy of the current state.
template <Action::Type Type>
class Move final : public MoveCommand {
public:
    explicit Move(RokkaCard card) : card_(card) {}
    State process(const State* current, core::StateEventList& events) const override {
        State next = *current;
        next.applyAction(Action(Type, card_), events);
        return next;
    }
    Action getAction() const override { return Action(Type, card_); }
    RokkaCard getCard() const { return card_; }

private:
    RokkaCard card_;
};

using Play = Move<Action::Type::Play>;
using Thiep = Move<Action::Type::Thiep>;
using Trung = Move<Action::Type::Trung>;
using XoBai = Move<Action::Type::Xo>;

// Replaces chosen hands (the table editor), then runs the special-hand check
// from the first player index.
class AssignCollection final : public Command {
public:
    void setFirstMatch(bool firstMatch) { first_match_ = firstMatch; }
    void setFirstPlayerIndex(unsigned index) { first_player_index_ = index; }
    void setCollection(unsigned seat, RokkaCardCollection hand) { hands_.at(seat) = hand; }

    State process(const State* current, core::StateEventList& events) const override;
    bool canProcess(const State*) const override { return true; }

private:
    bool first_match_ = false;
    unsigned first_player_index_ = 0;
    std::array<std::optional<RokkaCardCollection>, State::kPlayerCount> hands_{};
};

}  // namespace engine_rokka::rokka::command
