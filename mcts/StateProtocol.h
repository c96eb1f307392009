#pragma once

#include <vector>

namespace mcts_rokka {

namespace detail {

// The part of a game state the search needs that does not name the move type.
class StateProtocolBase {
public:
    virtual ~StateProtocolBase() = default;
    virtual bool isTerminal() const = 0;
    // Seat that made the last move, or 0xFFFFFFFF before the first move.
    virtual unsigned getLastPlayerIndex() const = 0;
    virtual unsigned getNextPlayerIndex() const = 0;
    virtual unsigned getPlayerCount() const = 0;
    // Outcome for one seat; meaningful once the state is terminal.
    virtual float getReward(unsigned playerIndex) const = 0;
    // Applies one legal move of the next player, drawn uniformly.
    virtual void applyRandomAction() = 0;
};

}  // namespace detail

// A game state as the search sees it: copyable, with legal moves of the seat
// to move and a transition that applies one of them.
template <class ActionT>
class StateProtocol : public detail::StateProtocolBase {
public:
    using Action = ActionT;

    virtual ActionT getLastAction() const = 0;
    virtual void applyAction(const ActionT& action) = 0;
    // Legal moves of the next player, in the game's stated order.
    virtual std::vector<ActionT> getActions() const = 0;
};

}  // namespace mcts_rokka
