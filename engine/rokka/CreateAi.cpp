/*
 * Turns a parameter into a configured tree builder and wraps a search in a background computation.
 * The builders share one template and differ in vote, node creator and expectation, while limits
 * and parallelism are set in one place. For the expert style with world solving on, the choice
 * between solved worlds and plain trees is made anew for each state. In the other cases one
 * builder is made up front and reused.
 */
#include "engine/rokka/CreateAi.h"

#include <utility>

#include "engine/rokka/SolvedWorlds.h"

namespace engine_rokka::rokka {

namespace {

// The vote is default-constructed from its type, while creator and expectation are moved in.
// Without an expectation argument the builder gets the one that expects no moves.
template <class Vote, class Creator, class Expectation = mcts_rokka::NoExpectedMoves>
auto makeBuilder(const Parameter& parameter, Creator creator, Expectation expectation = {}) {
    auto builder = mcts_rokka::make_tree_builder(
        Vote(), std::move(creator), SearchSelection(parameter.exploration), SearchBackpropagation(),
        SearchFinalSelection(), std::move(expectation));
    builder.setTimeLimit(parameter.timeLimitMs)
        .setParallelTaskCount(parameter.parallelTaskCount)
        .setTreesPerTask(parameter.treesPerTask)
        .setIterationLimit(parameter.iterationLimitPerTree)
        .setInformationSets(parameter.informationSets)
        .setMergeHiddenMoves(parameter.mergeHiddenMoves);
    return builder;
}

template <class Builder>
std::unique_ptr<core::GenericAi<State>> makeAi(Builder builder, mcts_rokka::LogCallback log) {
    // The closure owns the builder and the log callback, so it does not depend on the caller's
    // objects. The stop flag is handed on by address and must outlive the search.
    return std::make_unique<core::GenericAi<State>>(core::GenericAi<State>::StoppableSearchFunction(
        [builder = std::move(builder), log = std::move(log)](State state,
                                                             const std::atomic<bool>& stop) {
            return builder.computeActions(state, log, nullptr, &stop);
        }));
}

}  // namespace

SearchTreeBuilder makeTreeBuilder(const Parameter& parameter) {
    return makeBuilder<SearchVote>(parameter, RandomizedNodeCreator());
}

ExpertTreeBuilder makeExpertTreeBuilder(const Parameter& parameter) {
    return makeBuilder<ExpertVote>(parameter, makeExpertNodeCreator(parameter),
                                   makeExpectation(parameter));
}

ExpertNodeCreator makeExpertNodeCreator(const Parameter& parameter) {
    return ExpertNodeCreator(parameter.inferHands,
                             {parameter.smallCardShare, parameter.weighedWorlds},
                             parameter.foldsFaceDown, parameter.seatsReadByRule());
}

SolvingTreeBuilder makeSolvingTreeBuilder(const Parameter& parameter, WorldSolver::Reward reward) {
    // Wraps the same expectation the plain expert trees use, so both kinds of tree start from the
    // same beliefs about the other seats.
    return makeBuilder<ExpertVote>(
        parameter, makeExpertNodeCreator(parameter),
        SolvedPlayouts(makeExpectation(parameter), reward, parameter.solvedDecisions));
}

Action chooseExpertMove(const State& state, const Parameter& parameter,
                        const std::atomic<bool>* stop) {
    // Both solving paths need the state to qualify; solveInTrees then decides between them. A
    // state that does not qualify drops through to the plain expert trees, whatever solveInTrees
    // says.
    if (parameter.solvesWorldsIn(state) && parameter.solveInTrees) {
        return makeSolvingTreeBuilder(parameter).computeActions(state, parameter.log, nullptr,
                                                                stop);
    }
    if (parameter.solvesWorldsIn(state)) {
        return SolvedWorlds::choose(state, parameter, stop);
    }
    return makeExpertTreeBuilder(parameter).computeActions(state, parameter.log, nullptr, stop);
}

SmallestCardExpectation makeExpectation(const Parameter& parameter) {
    return SmallestCardExpectation(parameter.expectedBeliefs(), parameter.ownSmallestCardShare,
                                   parameter.ruleReadingBelief);
}

std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter) {
    if (parameter.style == SearchStyle::Expert && parameter.solveReadWorlds) {
        // Captures a copy of the parameter instead of a finished builder, because the kind of
        // search depends on the state, which is known only when the search runs.
        return std::make_unique<core::GenericAi<State>>(
            core::GenericAi<State>::StoppableSearchFunction(
                [parameter](State state, const std::atomic<bool>& stop) {
                    return chooseExpertMove(state, parameter, &stop);
                }));
    }
    if (parameter.style == SearchStyle::Expert) {
        return makeAi(makeExpertTreeBuilder(parameter), parameter.log);
    }
    return makeAi(makeTreeBuilder(parameter), parameter.log);
}

}  // namespace engine_rokka::rokka
