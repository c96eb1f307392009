#pragma once

#include <array>
#include <cstdint>

#include "mcts/StateProtocol.h"

namespace engine_rokka::core {

// The game-independent face of a controller, as the controller manager holds
// it. Durations are milliseconds; seats are 0..5.
class ControllerProtocol {
public:
    using TotalPoints = std::array<std::int64_t, 6>;

    virtual ~ControllerProtocol() = default;

    virtual void newGame() = 0;
    virtual void continueGame() = 0;
    // Loads a state of the controller's own game (others are ignored) with
    // zero totals, or with the given totals.
    virtual void loadGame(const mcts_rokka::detail::StateProtocolBase& state) = 0;
    virtual void resume() = 0;
    virtual void pause() = 0;
    virtual bool isPaused() const = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;
    virtual void step() = 0;
    virtual bool canUndo() = 0;
    virtual bool canRedo() = 0;
    virtual bool canStep() const = 0;
    virtual void refresh() = 0;
    // The current state, or none before the first deal.
    virtual const mcts_rokka::detail::StateProtocolBase* getCurrentStateProtocol() const = 0;
    // Starts the search for the next player's move in the background.
    virtual void think(unsigned seat, std::int64_t waitingMs, std::int64_t thinkingMs) = 0;
    virtual void loadGame(const mcts_rokka::detail::StateProtocolBase& state,
                          const TotalPoints& totals) = 0;
};

}  // namespace engine_rokka::core
