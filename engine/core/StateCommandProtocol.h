#pragma once

#include "engine/core/StateEvent.h"

namespace engine_rokka::core {

namespace detail {

class StateCommandProtocolBase {
public:
    virtual ~StateCommandProtocolBase() = default;
};

}  // namespace detail

// One change of the game: computes the next state from the current one (none
// before the first command) and appends the events of the change. A command
// is a small value built on the caller's stack.
template <class State>
class StateCommandProtocol : public detail::StateCommandProtocolBase {
public:
    virtual State process(const State* current, StateEventList& events) const = 0;
    virtual bool canProcess(const State* current) const = 0;
};

}  // namespace engine_rokka::core
