#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/GenericAi.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SearchShape.h"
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

// The builders of the two styles, from the parameter and a shape (by
// default the one the table plays, SearchShape::of).
SearchTreeBuilder makeTreeBuilder(const Parameter& parameter);
SearchTreeBuilder makeTreeBuilder(const Parameter& parameter, const SearchShape& shape);
ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter);
ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter, const SearchShape& shape);
// The expert's expectation of the other seats: the parameter's beliefs when
// the shape expects them, with the shape's own playout share.
SmallestCardExpectation makeExpectation(const Parameter& parameter, const SearchShape& shape);

// The search of one move: the style's builder, then a lower difficulty's
// slip. The table's computations run it in the background (createAi);
// rokka-sim runs the same function for the seats it measures.
using MoveSearch = std::function<Action(const State&, const std::atomic<bool>* stop)>;
MoveSearch makeMoveSearch(const Parameter& parameter, const SearchShape& shape);
// One move of that search, on the calling thread.
Action chooseMove(const State& state, const Parameter& parameter,
                  const std::atomic<bool>* stop = nullptr);

// A lower difficulty's slip (Parameter::slipShare): with that share, another
// legal move of the chosen move's type, drawn alike; otherwise, or when
// there is none, the chosen move.
Action slip(const State& state, const Action& chosen, float share);
// Fixed slips on this thread, so that a test can repeat them.
void seedSlips(std::uint32_t seed);

// A background computation of the move search (makeMoveSearch) for the
// next player's move, with the table's shape unless another is given.
std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter);
std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter,
                                                 const SearchShape& shape);

}  // namespace engine_rokka::rokka
