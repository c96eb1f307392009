#pragma once

#include "engine/rokka/Action.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// How a plain, careful table plays: a seat gives its smallest fitting card.
// It leads its lowest card, beats with its lowest beating card whenever it
// can (in rounds 1-4 too, where folding would be allowed), and otherwise
// gives the first card the rules offer: the first fold in suit order, the
// lowest round-5 show. The headless table's greedy seats play exactly this;
// the expert can recognise seats that do and read their hands by it.
struct SmallestCardRule {
    // The seat's move in the state; the null move when the seat has none.
    // A few bit operations, no heap, for the search's inner loop.
    static Action choose(const State& state, unsigned seat);
    static Action choose(const State& state) { return choose(state, state.getNextPlayerIndex()); }
};

}  // namespace engine_rokka::rokka
