#pragma once

#include <ostream>

namespace mcts_rokka {

// Base of every move the search handles. A move is a small value, copied
// into every tree node and move list, so the base adds no virtual table: a
// move type provides `void dump(std::ostream&) const`, a short
// human-readable form for logs, and is never handled through this base.
class ActionProtocol {
protected:
    ActionProtocol() = default;
    ~ActionProtocol() = default;
};

}  // namespace mcts_rokka
