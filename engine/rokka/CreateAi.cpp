/*
 * Turns a Parameter and a SearchShape into a search for one move, run on the calling thread by
 * chooseMove or in the background by createAi. Both go through makeMoveSearch, which picks the
 * tree builder of the style and passes its result through slip, so the two choose moves in the
 * same way. The overloads without a shape take SearchShape::of(parameter).
 */
#include "engine/rokka/CreateAi.h"

#include <utility>

#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

struct SlipEngineTag {};

}  // namespace

Action slip(const State& state, const Action& chosen, float share) {
    if (share <= 0.0f || chosen.getType() == Action::Type::Null) {
        return chosen;
    }
    auto& engine = mcts_rokka::random::minstdEngine<SlipEngineTag>();
    if (mcts_rokka::random::unit(engine) >= share) {
        return chosen;
    }
    State::MoveList others;
    for (const Action& move : state.getLegalMoveList(state.getNextPlayerIndex())) {
        // chosen has to come from this same state. Only its own type counts: a Play among three
        // legal Play moves has two others to slip to.
        if (move.getType() == chosen.getType() && !(move == chosen)) {
            others.push_back(move);
        }
    }
    if (others.empty()) {
        return chosen;
    }
    return others[mcts_rokka::random::below(engine, static_cast<std::uint32_t>(others.size()))];
}

void seedSlips(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<SlipEngineTag>(seed);
}

namespace {

template <class Vote, class Creator, class Expectation = mcts_rokka::NoExpectedMoves>
auto makeBuilder(const Parameter& parameter, const SearchShape& shape, bool informationSets,
                 Expectation expectation = {}) {
    // Both styles get their limits here; they differ in the vote, the creator, the information
    // sets and the expectation.
    auto builder = mcts_rokka::make_tree_builder(
        Vote(), Creator(), SearchSelection(shape.exploration), SearchBackpropagation(),
        SearchFinalSelection(), std::move(expectation));
    builder.setTimeLimit(parameter.timeLimitMs)
        .setParallelTaskCount(shape.parallelTaskCount)
        .setTreesPerTask(shape.treesPerTask)
        .setIterationLimit(shape.iterationLimitPerTree)
        .setInformationSets(informationSets)
        .setMergeHiddenMoves(shape.mergeHiddenMoves);
    return builder;
}

template <class Builder>
MoveSearch searchWith(Builder builder, mcts_rokka::LogCallback log, float slipShare) {
    // The lambda owns the builder and the log, so the search can outlive the parameter it was made
    // from. stop may be null, as it is by default in chooseMove. The slip comes after the search
    // and doesn't influence it.
    return [builder = std::move(builder), log = std::move(log), slipShare](
               const State& state, const std::atomic<bool>* stop) {
        return slip(state, builder.computeActions(state, log, nullptr, stop), slipShare);
    };
}

}  // namespace

SearchTreeBuilder makeTreeBuilder(const Parameter& parameter) {
    return makeTreeBuilder(parameter, SearchShape::of(parameter));
}

SearchTreeBuilder makeTreeBuilder(const Parameter& parameter, const SearchShape& shape) {
    return makeBuilder<SearchVote, RandomizedNodeCreator>(parameter, shape, false);
}

ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter) {
    return makeExpertTreeBuilder(parameter, SearchShape::of(parameter));
}

ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter, const SearchShape& shape) {
    return makeBuilder<ExpertVote, ExpertNodeCreator>(parameter, shape, true,
                                                      makeExpectation(parameter, shape));
}

SmallestCardExpectation makeExpectation(const Parameter& parameter, const SearchShape& shape) {
    if (!shape.expectSmallestCard) {
        // ExpertTreeBuilder fixes the type of the expectation, so a shape without one still passes
        // a default object.
        return SmallestCardExpectation();
    }
    return SmallestCardExpectation(parameter.smallestCardBelief, shape.ownSmallestCardShare,
                                   shape.ruleReadingBelief);
}

// The two builders are different types; wrapping them in MoveSearch lets callers handle either
// alike.
MoveSearch makeMoveSearch(const Parameter& parameter, const SearchShape& shape) {
    if (parameter.style == SearchStyle::Expert) {
        return searchWith(makeExpertTreeBuilder(parameter, shape), parameter.log,
                          parameter.slipShare);
    }
    return searchWith(makeTreeBuilder(parameter, shape), parameter.log, parameter.slipShare);
}

Action chooseMove(const State& state, const Parameter& parameter, const std::atomic<bool>* stop) {
    return makeMoveSearch(parameter, SearchShape::of(parameter))(state, stop);
}

std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter) {
    return createAi(parameter, SearchShape::of(parameter));
}

std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter,
                                                 const SearchShape& shape) {
    return std::make_unique<core::GenericAi<State>>(core::GenericAi<State>::StoppableSearchFunction(
        [search = makeMoveSearch(parameter, shape)](State state, const std::atomic<bool>& stop) {
            // The flag is handed on by address, not copied, so the builder is given the caller's
            // own flag.
            return search(state, &stop);
        }));
}

}  // namespace engine_rokka::rokka
