/*
 * Estimates each legal move by sampling: tasks deal the hidden hands again, have WorldSolver value
 * the mover's moves in that world, and sum the values by move index. The per-task sums are then
 * merged, and the move with the largest total is returned. Move indices must mean the same in
 * every world, because the sums are matched to the move list only by position.
 */
#include "engine/rokka/SolvedWorlds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "engine/rokka/CreateAi.h"
#include "mcts/WorkerThreads.h"

namespace engine_rokka::rokka {

namespace {

// One task's private sums, so tasks share nothing while they solve; sums[i] belongs to moves[i].
struct Tally {
    std::array<double, State::kMaxMoves> sums{};
    std::uint64_t worlds = 0;
};

}  // namespace

Action SolvedWorlds::choose(const State& state, const Parameter& parameter,
                            const std::atomic<bool>* stop, Statistics* statistics,
                            WorldSolver::Reward reward) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (statistics != nullptr) {
        *statistics = {};
    }
    const unsigned mover = state.getNextPlayerIndex();
    const State::MoveList moves = state.getLegalMoveList(mover);
    // With nothing to choose no world is solved, and the statistics stay at zero.
    if (moves.size() <= 1) {
        return moves.empty() ? Action{} : moves[0];
    }
    const ExpertNodeCreator creator = makeExpertNodeCreator(parameter);
    const WorldSolver solver(mover, reward, parameter.solvedDecisions);
    const auto deadline =
        start + std::chrono::milliseconds(std::max<std::int64_t>(0, parameter.timeLimitMs));
    // The limit holds per task: 3 tasks with a limit of 100 solve up to 300 worlds.
    const std::uint64_t limit = std::max<std::uint32_t>(1, parameter.solvedWorldLimit);

    // The mover's own moves are the same in every world: only the hidden
    // hands are dealt again.
    const auto runTask = [&]() {
        Tally tally;
        WorldSolver::MoveValues values{};
        while (tally.worlds < limit) {
            const State world = creator.createRootState(state);
            const unsigned count = solver.moveValues(world, values);
            for (unsigned i = 0; i < count && i < moves.size(); ++i) {
                tally.sums[i] += values[i];
            }
            ++tally.worlds;
            // Tested after a world is counted, so even a time limit of 0 yields one world per
            // task.
            if (Clock::now() > deadline ||
                (stop != nullptr && stop->load(std::memory_order_relaxed))) {
                break;
            }
        }
        return tally;
    };

    // Task 0 runs on the calling thread; the others on the expert's reused
    // workers.
    const unsigned tasks = std::max(1u, parameter.parallelTaskCount);
    Tally total;
    mcts_rokka::WorkerThreads::shared<ExpertTreeBuilder, ExpertTreeBuilder::kMaxWorkerThreads>()
        .runAndCollect(tasks, runTask, [&total](const Tally& tally) {
            for (std::size_t i = 0; i < tally.sums.size(); ++i) {
                total.sums[i] += tally.sums[i];
            }
            total.worlds += tally.worlds;
        });
    std::size_t best = 0;
    // All sums share one divisor, so comparing sums ranks the moves as their means would; the
    // strict comparison keeps the earlier move on a tie.
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (total.sums[i] > total.sums[best]) {
            best = i;
        }
    }
    if (statistics != nullptr) {
        statistics->worlds = total.worlds;
        statistics->chosenMean =
            total.worlds == 0 ? 0.0 : total.sums[best] / static_cast<double>(total.worlds);
    }
    return moves[best];
}

}  // namespace engine_rokka::rokka
