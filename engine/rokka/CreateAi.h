#pragma once

#include <atomic>
#include <memory>

#include "engine/core/GenericAi.h"
#include "engine/rokka/ExpertNodeCreator.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "engine/rokka/SmallestCardExpectation.h"
#include "engine/rokka/SolvedPlayouts.h"
#include "engine/rokka/State.h"
#include "engine/rokka/WorldSolver.h"
#include "mcts/TreeBuilder.h"

namespace engine_rokka::rokka {

using SearchTreeBuilder =
    mcts_rokka::TreeBuilder<SearchVote, RandomizedNodeCreator, SearchSelection,
                            SearchBackpropagation, SearchFinalSelection>;

using ExpertTreeBuilder =
    mcts_rokka::TreeBuilder<ExpertVote, ExpertNodeCreator, SearchSelection, SearchBackpropagation,
                            SearchFinalSelection, SmallestCardExpectation>;

// The expert's trees in read worlds, their playouts solved (SolvedPlayouts).
using SolvingTreeBuilder =
    mcts_rokka::TreeBuilder<ExpertVote, ExpertNodeCreator, SearchSelection, SearchBackpropagation,
                            SearchFinalSelection, SolvedPlayouts>;

// The whole search of one move configured from the parameter (its style is
// the builder's type: makeTreeBuilder ignores it, makeExpertTreeBuilder
// always sums root visits, re-deals as the parameter's inferHands says and
// expects the seats of its smallestCardBelief to give their smallest card).
SearchTreeBuilder makeTreeBuilder(const Parameter& parameter);
ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter);
// The expert's re-deal from the parameter, the one its trees draw from.
ExpertNodeCreator makeExpertNodeCreator(const Parameter& parameter);
SolvingTreeBuilder makeSolvingTreeBuilder(const Parameter& parameter,
                                          WorldSolver::Reward reward = WorldSolver::Reward::Lead);
// The expert's expectation of the other seats from the parameter's beliefs
// and own playout share.
SmallestCardExpectation makeExpectation(const Parameter& parameter);

// The expert's move: solved worlds (SolvedWorlds, or with
// `solveInTrees` its trees with solved playouts) while the parameter solves
// the worlds of the state, otherwise its trees.
Action chooseExpertMove(const State& state, const Parameter& parameter,
                        const std::atomic<bool>* stop = nullptr);

// A lower difficulty's slip (Parameter::slipShare): with that share, another
// legal move of the chosen move's type, drawn alike; otherwise, or when
// there is none, the chosen move.
Action slip(const State& state, const Action& chosen, float share);
// Fixed slips on this thread, so that a test can repeat them.
void seedSlips(std::uint32_t seed);

// A background computation whose search, of the parameter's style, picks
// the next player's move.
std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter);

}  // namespace engine_rokka::rokka
