#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/core/BackgroundThreads.h"
#include "engine/core/StateListenerList.h"

namespace {

using engine_rokka::core::BackgroundThreads;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;

class ControllerThink : public ::testing::Test, protected runtime_test::ControllerFixture {
protected:
    void TearDown() override { BackgroundThreads::getInstance().waitForAll(); }

    void dealFixedHands() {
        controller.loadGame(State(0, runtime_test::fullDealHands()));
        takeQueued();
    }
    // One frame of the table: queued events, then the scheduler.
    void frame(std::int64_t ms = 16) {
        dispatcher.dispatchEvents();
        scheduler.process(ms);
    }
    // The table's seats: every new round and every turn asks `think` for
    // the seat to move.
    template <class Think>
    static void thinkOnEveryTurn(engine_rokka::core::StateListenerList& seats, Think think) {
        seats.addListener<engine_rokka::rokka::NewRoundListener>(
            [think](const State& s) { think(s.getNextPlayerIndex()); }, 0);
        seats.addListener<engine_rokka::rokka::NextTurnListener>(
            [think](unsigned, unsigned seat, engine_rokka::rokka::RokkaCardCollection,
                    engine_rokka::rokka::RokkaCard) { think(seat); },
            0);
    }
    std::size_t movesMade() const {
        const State* s = controller.getCurrentState();
        std::size_t n = 0;
        for (unsigned seat = 0; seat < 6; ++seat) {
            n += s->getPlayerState(seat).played_n_thieped_card_collection.size();
        }
        return n;
    }
};

TEST_F(ControllerThink, TheMoveIsAppliedAfterThinkingMinusSearchTime) {
    dealFixedHands();
    // W = 5, T = 40: a 5 ms search, applied 35 ms after it arrives.
    controller.think(0, 5, 40);
    BackgroundThreads::getInstance().waitForAll();
    scheduler.process(16);  // delivered: "waiting" is scheduled
    EXPECT_TRUE(controller.isWaiting());
    EXPECT_EQ(movesMade(), 0u);
    scheduler.process(16);  // 35 - 16
    scheduler.process(16);  // 19 - 16
    EXPECT_EQ(movesMade(), 0u);
    scheduler.process(16);
    EXPECT_EQ(movesMade(), 1u);
    EXPECT_FALSE(controller.isWaiting());
}

TEST_F(ControllerThink, WithThinkingUnderWaitingTheMoveComesOnTheNextFrame) {
    dealFixedHands();
    controller.think(0, 800, 5);
    BackgroundThreads::getInstance().waitForAll();
    scheduler.process(16);
    scheduler.process(16);
    EXPECT_EQ(movesMade(), 1u);
}

// Seat 1 holds a two and faces an ace: its only move is to fold the two. It
// is not searched, but it still arrives after the search time, as a searched
// move would, so the table keeps its pace.
TEST_F(ControllerThink, ASingleLegalMoveArrivesAfterTheSearchTime) {
    controller.loadGame(State(
        0, runtime_test::hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "2♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
                               "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥")));
    takeQueued();
    controller.applyAction(Action::createPlayAction(runtime_test::card("A♠")));
    ASSERT_EQ(controller.getCurrentState()->getLegalMoveList(1).size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    controller.think(1, 560, 60);
    while (movesMade() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame(2);
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    ASSERT_EQ(movesMade(), 2u);
    EXPECT_EQ(controller.getCurrentState()->getLastAction(),
              Action::createThiepAction(runtime_test::card("2♥")));
}

TEST_F(ControllerThink, ACancelledComputationIsNeverApplied) {
    struct Case {
        const char* name;
        void (*cancel)(engine_rokka::rokka::RokkaController&);
    };
    const Case cases[] = {
        {"undo", [](auto& c) { c.undo(); }},
        {"newer think", [](auto& c) { c.think(0, 2, 2); }},
        {"new game", [](auto& c) { c.newGame(); }},
        {"next deal", [](auto& c) { c.continueGame(); }},
        {"loaded deal", [](auto& c) { c.loadGame(State(0, runtime_test::fullDealHands())); }},
        // The table editor's hands replace the position searched, even when
        // they are the same cards.
        {"hands assigned", [](auto& c) { c.assignCollections(runtime_test::fullDealHands()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealFixedHands();
        controller.applyAction(Action::createPlayAction(runtime_test::card("A♠")));
        controller.think(1, 20, 20);
        c.cancel(controller);
        const State before = *controller.getCurrentState();
        BackgroundThreads::getInstance().waitForAll();
        for (int i = 0; i < 4; ++i) {
            scheduler.process(16);
        }
        const State& after = *controller.getCurrentState();
        if (std::string(c.name) == "newer think") {
            // Only the newer search's move: exactly one move on top.
            EXPECT_EQ(after.getLastPlayerIndex(), 1u);
            EXPECT_EQ(movesMade(), 2u);
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_EQ(controller.getAiPack().size(), 0u);
    }
}

TEST_F(ControllerThink, AMoveWaitingToBeAppliedIsDroppedByUndo) {
    dealFixedHands();
    controller.applyAction(Action::createPlayAction(runtime_test::card("A♠")));
    controller.think(1, 2, 200);  // found fast, applied 198 ms later
    BackgroundThreads::getInstance().waitForAll();
    scheduler.process(16);
    ASSERT_TRUE(controller.isWaiting());
    controller.undo();
    EXPECT_FALSE(controller.isWaiting());
    const State before = *controller.getCurrentState();
    for (int i = 0; i < 20; ++i) {
        scheduler.process(16);
    }
    EXPECT_EQ(*controller.getCurrentState(), before);
}

TEST_F(ControllerThink, DestroyingTheControllerWhileSearchingDoesNotWait) {
    auto own = std::make_unique<engine_rokka::rokka::RokkaController>(dispatcher, scheduler);
    own->loadGame(State(0, runtime_test::fullDealHands()));
    own->think(0, 300, 300);
    const void* pack = &own->getAiPack();
    own.reset();  // the search is told to stop and ends detached
    EXPECT_FALSE(scheduler.isScheduled("generic_ai_pack", pack));
    for (int i = 0; i < 3; ++i) {
        scheduler.process(16);
    }
}

// A scene change makes the next table's controller while the last one's
// still stands, on the one scheduler; when the last one goes, with a search
// and a move of its own under way, the next one's poll and waiting move stay.
TEST_F(ControllerThink, AControllerStoppedBesideTheNextLeavesTheNextsTasks) {
    dealFixedHands();
    auto last = std::make_unique<engine_rokka::rokka::RokkaController>(dispatcher, scheduler);
    last->loadGame(State(0, runtime_test::fullDealHands()));

    // Both get a move to apply later: the next one in 60 ms, the last one in ten seconds.
    controller.think(0, 5, 60);
    last->think(0, 5, 10'000);
    BackgroundThreads::getInstance().waitForAll();
    scheduler.process(16);
    scheduler.flush();  // the moves' tasks, added during the poll, join
    ASSERT_TRUE(controller.isWaitingScheduled());
    ASSERT_TRUE(last->isWaitingScheduled());
    last->think(0, 5'000, 5'000);  // and a search still running when it goes
    last.reset();

    EXPECT_TRUE(controller.isWaitingScheduled());
    EXPECT_TRUE(controller.getAiPack().isScheduled());
    for (int f = 0; f < 10 && movesMade() == 0; ++f) {
        frame();
    }
    EXPECT_EQ(movesMade(), 1u);

    // Its poll still delivers the moves of later turns.
    controller.think(controller.getCurrentState()->getNextPlayerIndex(), 5, 5);
    BackgroundThreads::getInstance().waitForAll();
    for (int f = 0; f < 10 && movesMade() == 1; ++f) {
        frame();
    }
    EXPECT_EQ(movesMade(), 2u);
}

// Six computer seats on very short limits play whole deals, deal after deal,
// through the events exactly as the table drives them.
TEST_F(ControllerThink, AWholeGameOfSearchSeatsMakesOnlyLegalMoves) {
    engine_rokka::core::StateListenerList seats(dispatcher);
    auto think = [this](unsigned seat) { controller.think(seat, 2, 2); };
    thinkOnEveryTurn(seats, think);
    int gameOvers = 0;
    seats.addListener<engine_rokka::rokka::GameOverListener>([&gameOvers] { ++gameOvers; }, 0);

    controller.newGame();
    controller.resume();
    State previous = *controller.getCurrentState();
    int deals = 0;
    // A deal may also end at once on a special hand.
    for (int f = 0; f < 20000 && deals < 3; ++f) {
        frame();
        const State& current = *controller.getCurrentState();
        if (current == previous && !current.isOver()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!current.isNew()) {
            const auto legal = previous.getActions();
            EXPECT_NE(std::find(legal.begin(), legal.end(), current.getLastAction()), legal.end())
                << current.getLastAction();
        }
        previous = current;
        if (current.isOver()) {
            dispatcher.dispatchEvents();
            ++deals;
            controller.continueGame();
            previous = *controller.getCurrentState();
        }
    }
    EXPECT_EQ(deals, 3);
    EXPECT_EQ(gameOvers, 3);
}

}  // namespace

namespace {

const unsigned kThinkSeed = [] {
    const char* given = std::getenv("ROKKA_THINK_SEED");
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 17u;
}();

// Whether `after` is `before` with one legal move of its seat to move.
bool followsByOneLegalMove(const State& before, const State& after) {
    for (const Action& move : before.getActions()) {
        State next = before;
        next.applyAction(move);
        if (next == after) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Computer seats answer every turn with a short search while the table
// pauses, steps, undoes, redoes and refreshes at random between frames, as
// the debug panel can. Whatever was under way then, each move that lands is
// a legal move of the state current when it lands, and a running table
// always gets its next move: no late move of an undone state, no stall.
TEST_F(ControllerThink, MovesLandOnlyOnTheirOwnStateWhateverInterruptsThem) {
    engine_rokka::core::StateListenerList seats(dispatcher);
    std::mt19937 engine(kThinkSeed);
    auto think = [this, &engine](unsigned seat) {
        // Now and then the move waits a while after its search.
        controller.think(seat, 1 + engine() % 3, engine() % 4 == 0 ? 20 : 1 + engine() % 6);
    };
    // A computer's move that the controller refuses was a move of another state.
    controller.setRefusalLog([](const std::string& line) { ADD_FAILURE() << line; });
    thinkOnEveryTurn(seats, think);
    controller.setDealingAid(false);
    controller.newGame();
    controller.resume();
    State previous = *controller.getCurrentState();
    int deals = 0, interruptions = 0;
    // A search of a few milliseconds; a loaded machine may hold its thread a while.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastMove = Clock::now();
    for (int f = 0; f < 40000 && deals < 4; ++f) {
        frame(4);
        const State& current = *controller.getCurrentState();
        if (!(current == previous)) {
            ASSERT_TRUE(followsByOneLegalMove(previous, current)) << "frame " << f;
            previous = current;
            lastMove = Clock::now();
        } else if (!current.isOver() && !controller.isPaused()) {
            // A running table whose seat to move searches for 1-3 ms.
            ASSERT_LT(Clock::now() - lastMove, std::chrono::seconds(10))
                << "frame " << f << ": the table stalls";
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (current.isOver()) {
            dispatcher.dispatchEvents();
            ++deals;
            controller.continueGame();
            previous = *controller.getCurrentState();
            continue;
        }
        switch (engine() % 40) {
            case 0:
                controller.undo();
                break;
            case 1:
                controller.redo();
                break;
            case 2:
                controller.pause();
                break;
            case 3:
                controller.step();
                break;
            case 4:
                controller.refresh();
                break;
            default:
                continue;
        }
        ++interruptions;
        // The panel shows where the table is and lets it run on.
        if (controller.isPaused() && engine() % 2 == 0) {
            controller.resume();
        } else if (!controller.isPaused()) {
            controller.step();
        }
        previous = *controller.getCurrentState();
        lastMove = Clock::now();
    }
    EXPECT_EQ(deals, 4);
    EXPECT_GT(interruptions, 0);
}
