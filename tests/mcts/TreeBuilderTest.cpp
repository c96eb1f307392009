/*
 * Drives complete searches through the tree builder, which spreads trees over parallel tasks and
 * lets their picks vote for one move. The cases set limits, task counts and trees per task, then
 * read the answer together with the statistics of how many trees and iterations ran. The last case
 * tests the worker threads on their own, with two jobs that must overlap in time.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "NimState.h"
#include "mcts/Node.h"
#include "mcts/NodeCreator.h"
#include "mcts/TreeBuilder.h"
#include "mcts/backpropagation/MaximizeRewardDifference.h"
#include "mcts/normalizer/ApproxSigmoid.h"
#include "mcts/parallel/MajorSelection.h"
#include "mcts/selection/SelectMaxChild.h"
#include "mcts/selection/UpperConfidenceBound.h"

namespace {

using mcts_test::NimAction;
using mcts_test::NimState;
using NimNode = mcts_rokka::Node<NimState>;

// Hashing by the take puts votes for the same move in one class.
struct TakeHash {
    std::size_t operator()(const NimAction& a) const { return a.getTake(); }
};

auto makeNimBuilder() {
    return mcts_rokka::make_tree_builder(
        mcts_rokka::parallel::MajorSelection<NimAction, TakeHash>(),
        mcts_rokka::StateCopyNodeCreator<NimNode>(),
        mcts_rokka::selection::UpperConfidenceBound<NimNode>(),
        mcts_rokka::backpropagation::MaximizeRewardDifference<
            NimNode, mcts_rokka::normalizer::ApproxSigmoid>(),
        mcts_rokka::selection::SelectMaxChild<NimNode>());
}

TEST(TreeBuilder, ParallelTasksVoteForTheWinningMove) {
    auto builder = makeNimBuilder();
    // Four tasks of three trees make 12 trees. Each stops at its iteration limit of 2000, rounded
    // up to 67 batches of 30, which is 2010. The time limit must be long enough for that, or the
    // counts below fall short.
    builder.setTimeLimit(2000).setIterationLimit(2000).setParallelTaskCount(4).setTreesPerTask(3);
    mcts_rokka::SearchStatistics statistics;
    EXPECT_EQ(builder.computeActions(NimState(6), {}, &statistics).getTake(), 2u);
    EXPECT_EQ(statistics.trees, 12u);
    EXPECT_EQ(statistics.treesAtIterationLimit, 12u);
    EXPECT_EQ(statistics.iterations, 12u * 2010u);
}

TEST(TreeBuilder, OneTaskRunsInTheCallingThread) {
    auto builder = makeNimBuilder();
    builder.setTimeLimit(1000).setIterationLimit(1500).setParallelTaskCount(1).setTreesPerTask(2);
    EXPECT_EQ(builder.computeActions(NimState(7)).getTake(), 3u);
}

TEST(TreeBuilder, InformationSetTasksVoteForTheWinningMove) {
    auto builder = makeNimBuilder();
    // The limit of 2010 is already a whole number of batches. The statistics show one tree per
    // task here, four in all.
    builder.setTimeLimit(5000).setIterationLimit(2010).setParallelTaskCount(4).setInformationSets(
        true);
    mcts_rokka::SearchStatistics statistics;
    EXPECT_EQ(builder.computeActions(NimState(6), {}, &statistics).getTake(), 2u);
    EXPECT_EQ(statistics.trees, 4u);
    EXPECT_EQ(statistics.iterations, 4u * 2010u);
}

TEST(TreeBuilder, TinyBudgetWithNoTreesStillSearchesALegalMove) {
    // Under 1 ms the trees per task work out as 0; a vote over no picks
    // would have no answer, so one tree per task still runs.
    for (unsigned tasks : {0u, 1u, 4u}) {
        auto builder = makeNimBuilder();
        builder.setTimeLimit(0).setParallelTaskCount(tasks).setTreesPerTask(0);
        mcts_rokka::SearchStatistics statistics;
        const NimAction chosen = builder.computeActions(NimState(9), {}, &statistics);
        EXPECT_GE(chosen.getTake(), 1u);
        EXPECT_LE(chosen.getTake(), 3u);
        // Zero tasks count as one, so 0, 1 and 4 tasks grow 1, 1 and 4 trees.
        EXPECT_EQ(statistics.trees, std::max(1u, tasks));
    }
}

TEST(TreeBuilder, ARaisedStopFlagCutsEveryTreeToOneBatch) {
    auto builder = makeNimBuilder();
    builder.setTimeLimit(60000).setIterationLimit(50000).setParallelTaskCount(2).setTreesPerTask(3);
    const std::atomic<bool> stop{true};
    mcts_rokka::SearchStatistics statistics;
    // The limits are far out of reach, so 30 iterations per tree can come only from the flag. From
    // 20 stones no move wins, hence the loose check on the answer.
    const NimAction chosen = builder.computeActions(NimState(20), {}, &statistics, &stop);
    EXPECT_GE(chosen.getTake(), 1u);
    EXPECT_EQ(statistics.trees, 6u);
    EXPECT_EQ(statistics.iterations, 6u * 30u);
}

TEST(TreeBuilder, ASingleLegalMoveIsAnsweredWithoutATree) {
    auto builder = makeNimBuilder();
    builder.setTimeLimit(60000).setParallelTaskCount(4).setTreesPerTask(8);
    mcts_rokka::SearchStatistics statistics;
    EXPECT_EQ(builder.computeActions(NimState(1), {}, &statistics).getTake(), 1u);
    // None of the 32 trees asked for is grown, since the answer needs no search.
    EXPECT_EQ(statistics.trees, 0u);
}

// The tasks run on a bounded set of kept threads, not on threads started per
// search.
TEST(TreeBuilder, SearchesReuseABoundedSetOfThreads) {
    auto builder = makeNimBuilder();
    using Builder = decltype(builder);
    builder.setTimeLimit(1).setIterationLimit(30).setParallelTaskCount(4).setTreesPerTask(1);
    for (int i = 0; i < 50; ++i) {
        builder.computeActions(NimState(9));
    }
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_LE((mcts_rokka::WorkerThreads::shared<Builder, Builder::kMaxWorkerThreads>()
                   .getStartedCount()),
              Builder::kMaxWorkerThreads);
}

// Every worker thread runs the start hook before its first job (the game
// lowers the searches' priority there).
struct HookTag {};
std::atomic<int> gHookRuns{0};
// Each thread has its own copy, so a job sees true only if the hook ran on the very thread that
// runs the job.
thread_local bool tHooked = false;

TEST(WorkerThreads, NewThreadsRunTheStartHookFirst) {
    // Set before the first job is handed over, since threads run the hook as they start.
    mcts_rokka::WorkerThreads::setThreadStartHook([] {
        tHooked = true;
        ++gHookRuns;
    });
    // A tag type used nowhere else gives this test its own set of threads, so exactly two hook
    // runs can be expected.
    auto& threads = mcts_rokka::WorkerThreads::shared<HookTag>();
    // Two jobs that wait for each other need two threads.
    std::promise<void> bothStarted;
    std::shared_future<void> release = bothStarted.get_future().share();
    std::atomic<int> started{0};
    std::promise<bool> first, second;
    auto job = [&](std::promise<bool>& hooked) {
        // The second job to arrive releases both. On a single thread the first would wait forever,
        // so finishing at all proves that two threads ran.
        if (++started == 2) {
            bothStarted.set_value();
        }
        release.wait();
        hooked.set_value(tHooked);
    };
    threads.run([&] { job(first); });
    threads.run([&] { job(second); });
    // Waiting for both results also keeps the locals that the jobs refer to alive until the jobs
    // have used them, and makes the hook counts complete before they are read.
    EXPECT_TRUE(first.get_future().get());
    EXPECT_TRUE(second.get_future().get());
    EXPECT_EQ(gHookRuns.load(), 2);
    EXPECT_EQ(threads.getStartedCount(), 2u);
    // The hook is shared by all worker threads, so it is cleared to keep threads started later
    // from running it.
    mcts_rokka::WorkerThreads::setThreadStartHook(nullptr);
}

}  // namespace
