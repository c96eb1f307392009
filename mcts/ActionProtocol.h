#pragma once

#include <ostream>

namespace mcts_rokka {

// Base of every move the search handles. A move is a small value; `dump`
// writes a short human-readable form for logs.
class ActionProtocol {
public:
    virtual ~ActionProtocol() = default;
    virtual void dump(std::ostream& out) const = 0;
};

}  // namespace mcts_rokka
