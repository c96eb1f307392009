#include "engine/rokka/CreateAi.h"

#include <utility>

#include "mcts/Random.h"

#include "engine/rokka/SolvedWorlds.h"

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
std::unique_ptr<core::GenericAi<State>> makeAi(Builder builder, mcts_rokka::LogCallback log,
                                               float slipShare = 0.0f) {
    return std::make_unique<core::GenericAi<State>>(core::GenericAi<State>::StoppableSearchFunction(
        [builder = std::move(builder), log = std::move(log), slipShare](
            State state, const std::atomic<bool>& stop) {
            return slip(state, builder.computeActions(state, log, nullptr, &stop), slipShare);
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
    return makeBuilder<ExpertVote>(
        parameter, makeExpertNodeCreator(parameter),
        SolvedPlayouts(makeExpectation(parameter), reward, parameter.solvedDecisions));
}

Action chooseExpertMove(const State& state, const Parameter& parameter,
                        const std::atomic<bool>* stop) {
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
        return std::make_unique<core::GenericAi<State>>(
            core::GenericAi<State>::StoppableSearchFunction(
                [parameter](State state, const std::atomic<bool>& stop) {
                    return chooseExpertMove(state, parameter, &stop);
                }));
    }
    if (parameter.style == SearchStyle::Expert) {
        return makeAi(makeExpertTreeBuilder(parameter), parameter.log);
    }
    return makeAi(makeTreeBuilder(parameter), parameter.log, parameter.slipShare);
}

}  // namespace engine_rokka::rokka
