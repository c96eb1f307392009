/*
 * Tests the asynchronous life of a computed move: a GenericAi runs its search on a background
 * thread, and a GenericAiPack polls such computations from a scheduler and hands finished moves to
 * callbacks. Most of the timing is controlled by a gated search, which blocks until the test opens
 * it, so "still running" is a certain state and not a race. waitForAll then marks the point after
 * which a result can be expected.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../mcts/NimState.h"
#include "engine/core/BackgroundThreads.h"
#include "engine/core/GenericAi.h"
#include "engine/core/GenericAiPack.h"
#include "engine/core/Scheduler.h"

namespace {

using engine_rokka::core::BackgroundThreads;
using engine_rokka::core::Scheduler;
using mcts_test::NimAction;
using mcts_test::NimState;
using Ai = engine_rokka::core::GenericAi<NimState>;
using Pack = engine_rokka::core::GenericAiPack<NimState>;

// A search that answers "take 2" once the test opens the gate.
struct GatedSearch {
    // Held through a shared pointer because a promise cannot be copied, while copies of this
    // struct should open the same gate.
    std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

    // The callable takes its own copies of the shared future and the counter, so it stays valid on
    // the background thread even if the GatedSearch is destroyed first.
    Ai::SearchFunction function() const {
        return [opened = opened, calls = calls](NimState) {
            ++*calls;
            opened.wait();
            return NimAction(2);
        };
    }
    // Call at most once per gate: a second set_value on the same promise throws.
    void open() { gate->set_value(); }
};

class GenericAiTest : public ::testing::Test {
protected:
    // Keeps a search from running on into the next test. A test that starts a gated search must
    // open it before this point, or the wait never ends.
    void TearDown() override { BackgroundThreads::getInstance().waitForAll(); }
};

TEST_F(GenericAiTest, ASecondRequestWhileComputingStartsNothing) {
    GatedSearch search;
    Ai ai(search.function());
    ai.computeMove(NimState(9));
    ai.computeMove(NimState(9));
    EXPECT_TRUE(ai.isComputing());
    // Asking early neither blocks nor fails; it gives null while the gate is closed.
    EXPECT_EQ(ai.getComputedMove(), nullptr);
    search.open();
    BackgroundThreads::getInstance().waitForAll();
    EXPECT_EQ(search.calls->load(), 1);
    EXPECT_FALSE(ai.isComputing());
    const auto move = ai.getComputedMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getTake(), 2u);
    EXPECT_EQ(ai.getComputedMove(), nullptr);  // taken once
}

TEST_F(GenericAiTest, DroppingARunningComputationDoesNotWaitForIt) {
    GatedSearch search;
    auto ai = std::make_unique<Ai>(search.function());
    ai->computeMove(NimState(9));
    ai.reset();  // would deadlock here if it joined the gated search
    EXPECT_EQ(BackgroundThreads::getInstance().getRunningCount(), 1u);
    // Lets the abandoned search finish, which the wait in TearDown depends on.
    search.open();
}

TEST_F(GenericAiTest, AnExceptionOfTheSearchIsRaisedWhenTheResultIsTaken) {
    Ai ai([](NimState) -> NimAction { throw std::runtime_error("search failed"); });
    ai.computeMove(NimState(3));
    // The exception does not escape here; it is kept until the result is asked for.
    BackgroundThreads::getInstance().waitForAll();
    EXPECT_THROW(ai.getComputedMove(), std::runtime_error);
}

TEST_F(GenericAiTest, CancellingStopsASearchThatWatchesTheFlag) {
    // Answers 1 when stopped, 3 if it ran out its (long) budget instead.
    const auto search = [](NimState, const std::atomic<bool>& stop) {
        // Looks at the flag about once a millisecond, for at least twenty seconds if nobody sets
        // it, so the answer 1 can only come from the cancel.
        for (int ms = 0; ms < 20000; ++ms) {
            if (stop.load()) {
                return NimAction(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return NimAction(3);
    };
    Ai ai{Ai::StoppableSearchFunction(search)};
    ai.computeMove(NimState(9));
    ai.cancel();
    BackgroundThreads::getInstance().waitForAll();
    // Cancelling does not discard the result: what the stopped search returned can still be taken.
    const auto move = ai.getComputedMove();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getTake(), 1u);

    // Dropping a computation stops it too.
    auto dropped = std::make_unique<Ai>(Ai::StoppableSearchFunction(search));
    dropped->computeMove(NimState(9));
    dropped.reset();
    BackgroundThreads::getInstance().waitForAll();
}

TEST_F(GenericAiTest, PackDeliversOnThePollAfterTheSearchEnds) {
    Scheduler scheduler;
    Pack pack(scheduler);
    GatedSearch search;
    auto ai = std::make_unique<Ai>(search.function());
    // The computation is started before the pack takes ownership; the pack is given one already
    // under way.
    ai->computeMove(NimState(9));
    std::vector<unsigned> delivered;
    pack.compute(
        std::move(ai), [&delivered](const NimAction& a) { delivered.push_back(a.getTake()); }, 0);
    // This poll finds the gate still closed, so nothing is delivered and the entry stays for the
    // later poll.
    scheduler.process(16);
    EXPECT_TRUE(delivered.empty());
    search.open();
    BackgroundThreads::getInstance().waitForAll();
    scheduler.process(16);
    EXPECT_EQ(delivered, std::vector<unsigned>{2});
    EXPECT_EQ(pack.size(), 0u);
}

TEST_F(GenericAiTest, ACancelledComputationIsNeverDelivered) {
    Scheduler scheduler;
    Pack pack(scheduler);
    GatedSearch search;
    auto ai = std::make_unique<Ai>(search.function());
    ai->computeMove(NimState(9));
    bool delivered = false;
    pack.compute(
        std::move(ai), [&delivered](const NimAction&) { delivered = true; }, 0);
    pack.cancelAll();
    scheduler.process(16);  // dropped while still running, without waiting
    EXPECT_EQ(pack.size(), 0u);
    search.open();
    BackgroundThreads::getInstance().waitForAll();
    // Polls once more after the search has really ended, to show that its late answer does not
    // reach the callback.
    scheduler.process(16);
    EXPECT_FALSE(delivered);
}

TEST_F(GenericAiTest, PackHoldsAMoveUntilItsMinimumDelayPassed) {
    Scheduler scheduler;
    Pack pack(scheduler);
    auto ai = std::make_unique<Ai>([](NimState) { return NimAction(1); });
    ai->computeMove(NimState(9));
    // With the search already finished, only the minimum delay of 60000 can be what keeps the move
    // in the pack.
    BackgroundThreads::getInstance().waitForAll();
    bool delivered = false;
    pack.compute(
        std::move(ai), [&delivered](const NimAction&) { delivered = true; }, 60000);
    scheduler.process(16);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(pack.size(), 1u);
}

// Two packs on one scheduler (two tables across a scene change) poll under
// the same name, each its own task: the first one's end leaves the second
// polling and delivering.
TEST_F(GenericAiTest, PackPollsUnderItsTaskNameUntilDestroyed) {
    Scheduler scheduler;
    // On the heap so that it can be destroyed while `second` is still in use.
    auto first = std::make_unique<Pack>(scheduler);
    Pack second(scheduler);
    EXPECT_TRUE(first->isScheduled());
    EXPECT_TRUE(second.isScheduled());
    first.reset();
    EXPECT_TRUE(second.isScheduled());

    auto ai = std::make_unique<Ai>([](NimState) { return NimAction(2); });
    ai->computeMove(NimState(9));
    BackgroundThreads::getInstance().waitForAll();
    std::vector<unsigned> delivered;
    // Goes beyond isScheduled: a delivered move proves the remaining pack's task is still being
    // run.
    second.compute(
        std::move(ai), [&delivered](const NimAction& a) { delivered.push_back(a.getTake()); }, 0);
    scheduler.process(16);
    EXPECT_EQ(delivered, std::vector<unsigned>{2});
}

}  // namespace
