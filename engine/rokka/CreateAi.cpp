#include "engine/rokka/CreateAi.h"

#include <utility>

namespace engine_rokka::rokka {

namespace {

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
    return makeBuilder<ExpertVote>(
        parameter,
        ExpertNodeCreator(parameter.inferHands, {parameter.smallCardShare, parameter.weighedWorlds},
                          parameter.foldsFaceDown, parameter.seatsReadByRule()),
        makeExpectation(parameter));
}

SmallestCardExpectation makeExpectation(const Parameter& parameter) {
    return SmallestCardExpectation(parameter.expectedBeliefs(), parameter.ownSmallestCardShare,
                                   parameter.ruleReadingBelief);
}

std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter) {
    if (parameter.style == SearchStyle::Expert) {
        return makeAi(makeExpertTreeBuilder(parameter), parameter.log);
    }
    return makeAi(makeTreeBuilder(parameter), parameter.log);
}

}  // namespace engine_rokka::rokka
