#pragma once

#include <cstdint>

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

// Inline, so that the playouts that follow the rule compile it into their
// loop.
inline Action SmallestCardRule::choose(const State& state, unsigned seat) {
    // The move sets hold every lead, every beating play and every show
    // before the folds, so their lowest card is the smallest fitting one.
    const State::MoveSets sets = state.getMoveSets(seat);
    if (sets.cards != 0) {
        return Action(sets.type, RokkaCard(lowestBitIndex(sets.cards)));
    }
    for (unsigned s = 0; s < 4; ++s) {
        if (const std::uint64_t card = sets.thieps & RokkaCardCollection::getSuitMask(s)) {
            return Action::createThiepAction(RokkaCard(lowestBitIndex(card)));
        }
    }
    return Action::createNullAction();
}

}  // namespace engine_rokka::rokka
