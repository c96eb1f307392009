#include "engine/rokka/CreateAi.h"

namespace engine_rokka::rokka {

SearchTreeBuilder makeTreeBuilder(const Parameter& parameter) {
    SearchTreeBuilder builder =
        mcts_rokka::make_tree_builder(SearchVote(), RandomizedNodeCreator(), SearchSelection(),
                                      SearchBackpropagation(), SearchFinalSelection());
    builder.setTimeLimit(parameter.timeLimitMs)
        .setParallelTaskCount(parameter.parallelTaskCount)
        .setTreesPerTask(parameter.treesPerTask)
        .setIterationLimit(parameter.iterationLimitPerTree);
    return builder;
}

std::unique_ptr<core::GenericAi<State>> createAi(const Parameter& parameter) {
    return std::make_unique<core::GenericAi<State>>(core::GenericAi<State>::StoppableSearchFunction(
        [builder = makeTreeBuilder(parameter), log = parameter.log](State state,
                                                                    const std::atomic<bool>& stop) {
            return builder.computeActions(state, log, nullptr, &stop);
        }));
}

}  // namespace engine_rokka::rokka
