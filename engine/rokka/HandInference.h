#pragma once

#include <array>

#include "engine/rokka/RokkaCard.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// What the table has shown about the hands the mover cannot see. Folds and
// round-5 shows follow forced rules (a held two or three must go first, a
// fold or a losing show is the lowest card of its suit, a seat that can beat
// in round 5 must), so each of them rules cards out of the seat's hand at
// that moment, and so out of what it still holds: its hand then was its hand
// now plus the cards it gave later. Plays and leads tell nothing.
class HandInference {
public:
    // From the point of view of the state's next player; the mover itself
    // and seats without cards exclude nothing. Without `folds`, only what
    // the round-5 shows rule out (folds land face down at the table).
    static HandInference fromState(const State& state, bool folds = true);

    // The cards the seat cannot be holding now.
    RokkaCardCollection excluded(unsigned seat) const { return excluded_[seat]; }
    // True when no seat of `world` holds a card excluded from it.
    bool allows(const State& world) const;

    // The cards a held hand would have had to give instead of `card`, when
    // the seat gave `card` because it had to give its smallest: the lower
    // twos for a two; every two and the lower threes for a three; every two
    // and three and the lower cards of its suit for any other card.
    static RokkaCardCollection forcedBefore(RokkaCard card);
    // The cards that beat `card` (its suit, higher).
    static RokkaCardCollection beating(RokkaCard card);

private:
    std::array<RokkaCardCollection, State::kPlayerCount> excluded_{};
};

}  // namespace engine_rokka::rokka
