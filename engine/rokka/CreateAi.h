#pragma once

#include <memory>

#include "engine/core/GenericAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/State.h"
#include "mcts/TreeBuilder.h"

namespace engine_rokka::rokka {

using SearchTreeBuilder =
    mcts_rokka::TreeBuilder<SearchVote, RandomizedNodeCreator, SearchSelection,
                            SearchBackpropagation, SearchFinalSelection>;

// The whole search of one move configured from the parameter.
SearchTreeBuilder makeTreeBuilder(const Parameter& parameter);

// A background computation whose search picks the next player's move.
std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter);

}  // namespace engine_rokka::rokka
