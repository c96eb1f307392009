#pragma once

#include <memory>

#include "engine/core/SavedMap.h"
#include "engine/core/StateEvent.h"

namespace engine_rokka::core {

// What the runtime (commands, controller, saved games) needs of a game state
// beyond the search's view of it.
template <class ActionT>
class StateProtocol {
public:
    virtual ~StateProtocol() = default;

    // Applies a move of the next player and appends the events it causes.
    virtual void applyAction(const ActionT& action, StateEventList& events) = 0;
    // The new-deal event, or none once a move was made.
    virtual std::unique_ptr<detail::StateEventBase> newGameEvent() const = 0;
    // The event announcing who moves next, or none once the deal is over.
    virtual std::unique_ptr<detail::StateEventBase> nextTurnEvent() const = 0;

    virtual SavedStateMap save() const = 0;
    // False when a key is missing or holds a value no save could write.
    virtual bool load(const SavedStateMap& map) = 0;
};

}  // namespace engine_rokka::core
