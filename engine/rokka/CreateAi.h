#pragma once

#include <memory>

#include "engine/core/GenericAi.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/State.h"
#include "mcts/TreeBuilder.h"

namespace engine_rokka::rokka {

using SearchTreeBuilder =
    mcts_rokka::TreeBuilder<SearchVote, RandomizedNodeCreator, SearchSelection,
                            SearchBackpropagation, SearchFinalSelection>;

using ExpertTreeBuilder =
    mcts_rokka::TreeBuilder<ExpertVote, ExpertNodeCreator, SearchSelection, SearchBackpropagation,
                            SearchFinalSelection, SmallestCardExpectation>;

// The whole search of one move configured from the parameter (its style is
// the builder's type: makeTreeBuilder ignores it, makeExpertTreeBuilder
// always sums root visits, re-deals as the parameter's inferHands says and
// expects the seats of its smallestCardBelief to give their smallest card).
SearchTreeBuilder makeTreeBuilder(const Parameter& parameter);
ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter);
// The expert's expectation of the other seats from the parameter's beliefs
// and own playout share.
SmallestCardExpectation makeExpectation(const Parameter& parameter);

// A background computation whose search, of the parameter's style, picks
// the next player's move.
std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter);

}  // namespace engine_rokka::rokka
