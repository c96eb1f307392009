#include "engine/rokka/SmallestCardRule.h"

namespace engine_rokka::rokka {

Action SmallestCardRule::choose(const State& state, unsigned seat) {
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
