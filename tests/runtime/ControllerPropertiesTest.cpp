#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/core/Description.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/SeededDeal.h"

// Seeded deals driven through the controller the way the table drives it,
// with undo, redo, refreshes and refused moves at random moments: after
// every step the controller must hold exactly the state the history says
// and queue exactly the events the rules give for it.
namespace {

using engine_rokka::core::StateEventList;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::Checker;
using engine_rokka::rokka::RefreshListener;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::State;

constexpr std::uint32_t kSeed = 4711;

class ControllerProperties : public ::testing::Test, protected runtime_test::ControllerFixture {
protected:
    // The kinds a command queues: its own events, then the turn event the
    // controller announces unless paused or the deal is over.
    std::vector<int> expectedQueue(const StateEventList& events, const State& after) const {
        std::vector<int> kinds;
        for (const auto& e : events) {
            kinds.push_back(e->getId());
        }
        if (!controller.isPaused() && !after.isOver()) {
            kinds.push_back(after.isNew() || after.isNewRound() ? 1 : 2);
        }
        return kinds;
    }

    template <class T>
    T pick(std::vector<T> options) {
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(engine)];
    }

    std::mt19937 engine{kSeed};
};

TEST_F(ControllerProperties, UndoRedoAndMovesAtRandomKeepTheHistoryAndTheQueueTrue) {
    engine_rokka::core::StateListenerList tableListeners(dispatcher);
    std::vector<State> refreshed;
    tableListeners.addListener<RefreshListener>(
        [&refreshed](const State& state) { refreshed.push_back(state); }, 0);

    controller.setDealingAid(false);
    controller.setRefusalLog([](const std::string&) {});
    std::vector<State> history;
    std::size_t cursor = 0;
    for (unsigned d = 0; d < 200; ++d) {
        d % 3 == 0 ? controller.pause() : controller.resume();
        takeQueued();
        controller.seedNextDeal(kSeed, d);
        d == 0 ? controller.newGame() : controller.continueGame();
        State dealt(engine_rokka::rokka::seededLeader(d),
                    engine_rokka::rokka::seededHands(kSeed, d));
        StateEventList events;
        events.push_back(dealt.newGameEvent());
        dealt.checkInstantWin(dealt.getNextPlayerIndex(), events);
        ASSERT_EQ(*controller.getCurrentState(), dealt) << "deal " << d;
        ASSERT_EQ(takeQueued(), expectedQueue(events, dealt)) << "deal " << d;
        history = {dealt};
        cursor = 0;

        for (unsigned step = 0; step < 200; ++step) {
            const std::string where = "deal " + std::to_string(d) + " step " + std::to_string(step);
            const State current = history[cursor];
            ASSERT_EQ(*controller.getCurrentState(), current) << where;
            ASSERT_EQ(controller.canUndo(), cursor > 0) << where;
            ASSERT_EQ(controller.canRedo(), cursor + 1 < history.size()) << where;
            ASSERT_EQ(controller.canStep(), !controller.isStepped() && !current.isOver()) << where;
            if (current.isOver() && cursor + 1 == history.size() && step % 3 == 0) {
                break;
            }
            const std::string op = pick<std::string>(
                {"move", "move", "move", "move", "undo", "undo", "redo", "refresh", "illegal"});
            if (op == "move" && !current.isOver()) {
                const auto legal = current.getLegalMoveList(current.getNextPlayerIndex());
                const Action move = legal[engine() % legal.size()];
                State next = current;
                events.clear();
                next.applyAction(move, events);
                controller.applyAction(move);
                ASSERT_EQ(*controller.getCurrentState(), next) << where;
                ASSERT_EQ(takeQueued(), expectedQueue(events, next)) << where;
                history.resize(cursor + 1);
                history.push_back(next);
                ++cursor;
            } else if (op == "undo" || op == "redo") {
                const bool can = op == "undo" ? cursor > 0 : cursor + 1 < history.size();
                // A stale event of the step being left must not reach the table.
                dispatcher.pushEvent(current.nextTurnEvent());
                const std::size_t queued = dispatcher.getEventCount();
                ASSERT_EQ(op == "undo" ? controller.undo() : controller.redo(), can) << where;
                ASSERT_EQ(dispatcher.getEventCount(), can ? 0u : queued) << where;
                takeQueued();
                if (can) {
                    op == "undo" ? --cursor : ++cursor;
                }
            } else if (op == "refresh") {
                refreshed.clear();
                controller.refresh();
                ASSERT_EQ(refreshed.size(), 1u) << where;
                ASSERT_EQ(refreshed.front(), current) << where;
                ASSERT_TRUE(takeQueued().empty()) << where;
            } else if (op == "illegal" && !current.isOver()) {
                // A card the seat to move cannot give: refused, and nothing
                // changes, not even what could be redone.
                const unsigned seat = current.getNextPlayerIndex();
                const auto legal = current.getLegalMoveList(seat);
                RokkaCard card(engine() % 52);
                Action move(pick<Action::Type>({Action::Type::Play, Action::Type::Thiep,
                                                Action::Type::Trung, Action::Type::Xo}),
                            card);
                if (std::find(legal.begin(), legal.end(), move) != legal.end()) {
                    continue;
                }
                controller.applyAction(move);
                ASSERT_EQ(*controller.getCurrentState(), current) << where;
                ASSERT_TRUE(takeQueued().empty()) << where;
            }
        }
        // Whatever was undone, the deal goes on from its own last state.
        while (cursor + 1 < history.size()) {
            ASSERT_TRUE(controller.redo());
            ++cursor;
        }
        while (!controller.getCurrentState()->isOver()) {
            const State& s = *controller.getCurrentState();
            controller.applyAction(s.getLegalMoveList(s.getNextPlayerIndex()).front());
        }
        takeQueued();
    }
}

// Deals that follow one another at one table: each is led by the last one's
// winner (seat 0 after a special hand), the seat to move is always offered
// a move, and verifyCardPlay accepts exactly the cards the rules let it beat
// with: every card a seat may play in rounds 1-4, and in round 5 the cards
// it must show because they beat.
TEST_F(ControllerProperties, DealsAfterDealsStartWithTheWinnerAndVerifyAsTheRulesPlay) {
    controller.setDealingAid(false);
    controller.resume();
    controller.newGame();
    const auto totals = controller.getTotalPoints();
    for (unsigned d = 0; d < 300; ++d) {
        const State& dealt = *controller.getCurrentState();
        const std::vector<int> queued = takeQueued();
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.front(), 0) << d;
        EXPECT_EQ(queued.back(), dealt.isOver() ? 10 : 1) << d;
        EXPECT_TRUE(dealt.isNew()) << d;
        while (!controller.getCurrentState()->isOver()) {
            const State& s = *controller.getCurrentState();
            const unsigned seat = s.getNextPlayerIndex();
            const auto legal = s.getLegalMoveList(seat);
            ASSERT_FALSE(legal.empty()) << d;
            const bool leads = s.isNew() || s.isNewRound();
            for (unsigned v = 0; v < 52; ++v) {
                const RokkaCard card(v);
                if (!s.getCollection(seat).contains(card) || s.getRound() == 6) {
                    continue;
                }
                const Action::Type type =
                    s.getRound() <= 4 ? Action::Type::Play : Action::Type::Trung;
                const bool offered =
                    std::find(legal.begin(), legal.end(), Action(type, card)) != legal.end();
                const bool beats = Checker::isGreaterThan(card, s.getLastCardWinRound());
                ASSERT_EQ(controller.verifyCardPlay(card), leads || beats) << d;
                if (s.getRound() <= 4 || controller.verifyCardPlay(card)) {
                    ASSERT_EQ(controller.verifyCardPlay(card), offered)
                        << d << " " << engine_rokka::getDescription(card);
                }
            }
            controller.applyAction(legal[engine() % legal.size()]);
            takeQueued();
        }
        const State last = *controller.getCurrentState();
        controller.continueGame();
        const unsigned winner = last.getFirstPlayerIndex();
        const State& next = *controller.getCurrentState();
        ASSERT_EQ(next.getNextPlayerIndex(), winner == State::kNoPlayer ? 0u : winner) << d;
        ASSERT_EQ(next.getFirstRoundPlayerIndex(), next.getNextPlayerIndex()) << d;
        ASSERT_FALSE(controller.canUndo()) << d;
    }
    // The engine never changes the totals it was handed.
    EXPECT_EQ(controller.getTotalPoints(), totals);
}

}  // namespace
