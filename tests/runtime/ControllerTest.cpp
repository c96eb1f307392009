#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/core/ControllerManager.h"
#include "engine/rokka/CardPlayerProtocol.h"
#include "engine/rokka/CardPosition.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::State;
using runtime_test::card;

// Shared by the tests below. The helpers assume a paused controller, so the events they collect
// are those of the moves alone, without round or turn announcements.
class Controller : public ::testing::Test, protected runtime_test::ControllerFixture {
protected:
    // A deal of fixed hands from seat 0, queue emptied.
    void deal(const engine_rokka::rokka::Hands& hands) {
        // Loading queues a refresh event of its own (kind 11), so it is drained here; otherwise it
        // would show up in front of the first move's events.
        controller.loadGame(State(0, hands));
        takeQueued();
    }
    // Leaves the events in the queue, for tests that look at the state or drain later. Use move()
    // when the kinds of this one action matter.
    void play(Action::Type type, const char* name) {
        controller.applyAction(Action(type, card(name)));
    }
    // Returns the kinds queued since the last drain, so events left behind by an earlier play()
    // come back in front of this action's own.
    std::vector<int> move(Action::Type type, const char* name) {
        play(type, name);
        return takeQueued();
    }
};

// One full deal on a paused table. The steps share one state, so their order is part of the test:
// a step that goes wrong usually upsets the ones after it, and the first card reported is the one
// to look at.
TEST_F(Controller, EveryCommandQueuesItsEventsInRuleOrder) {
    deal(runtime_test::fullDealHands());
    using T = Action::Type;
    struct Step {
        T type;
        const char* card;
        std::vector<int> kinds;
    };
    // Three rounds of an ace lead and five folds make 18 steps, round 4 adds six, and four closing
    // commands end the deal. The kinds follow the command: 3 for Play, 4 for Thiep, 5 for Trung, 6
    // for Xo. Order within a step counts too: 9♥ gives 7 before its 3, while Q♣ gives 7 after its
    // 5.
    const std::vector<Step> steps = {
        {T::Play, "A♠", {3}},
        {T::Thiep, "6♠", {4}},
        {T::Thiep, "7♣", {4}},
        {T::Thiep, "9♠", {4}},
        {T::Thiep, "5♠", {4}},
        {T::Thiep, "5♣", {4}},
        {T::Play, "A♣", {3}},
        {T::Thiep, "6♣", {4}},
        {T::Thiep, "7♦", {4}},
        {T::Thiep, "10♣", {4}},
        {T::Thiep, "4♣", {4}},
        {T::Thiep, "5♦", {4}},
        {T::Play, "A♦", {3}},
        {T::Thiep, "6♦", {4}},
        {T::Thiep, "8♣", {4}},
        {T::Thiep, "9♦", {4}},
        {T::Thiep, "J♦", {4}},
        {T::Thiep, "6♥", {4}},
        // Round 4: seat 2 beats seat 1, who is out at once.
        {T::Play, "5♥", {3}},
        {T::Play, "9♥", {7, 3}},
        {T::Play, "J♥", {7, 3, 8}},
        {T::Thiep, "10♠", {4, 8}},
        {T::Thiep, "Q♠", {4, 8}},
        {T::Thiep, "K♠", {4, 8}},
        {T::Trung, "9♣", {5}},
        {T::Trung, "Q♣", {5, 7}},
        {T::Xo, "4♠", {6}},
        {T::Xo, "8♦", {6, 7, 8, 8, 10}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(move(s.type, s.card), s.kinds) << s.card;
    }
    EXPECT_TRUE(controller.getCurrentState()->isOver());
}

// Seat 0 leads and wins four rounds running. In the fourth, seat 2 folds 7♥ although it holds A♥,
// so K♥ stands and the deal ends on the last fold.
TEST_F(Controller, RoundFourSoleSurvivorWithADenLangPayer) {
    deal(runtime_test::hands("A♠ A♣ A♦ K♥ 2♠ 3♠", "2♣ 4♠ 5♦ 6♥ 7♣ 8♦", "A♥ 4♣ 5♠ 6♦ 7♥ 8♠",
                             "2♦ 4♦ 5♣ 6♠ 7♦ 8♥", "2♥ 4♥ 5♥ 6♣ 7♠ 8♣", "3♣ 3♦ 9♠ 9♣ 10♦ 10♥"));
    // folds[r][i] is the card of seat i + 1 in round r. This holds because seat 0 wins each round
    // and leads the next, so the turn passes from seat 1 to seat 5 every time.
    const char* folds[4][5] = {{"2♣", "4♣", "2♦", "2♥", "3♣"},
                               {"4♠", "5♠", "4♦", "4♥", "3♦"},
                               {"5♦", "6♦", "5♣", "5♥", "9♠"},
                               {"6♥", "7♥", "6♠", "6♣", "9♣"}};
    const char* leads[4] = {"A♠", "A♣", "A♦", "K♥"};
    // Overwritten by each fold, so after the loops it holds the events of seat 5's 9♣. A lead's
    // events come back with the fold that follows it, which does no harm, as only the final value
    // is compared.
    std::vector<int> last;
    for (int r = 0; r < 4; ++r) {
        play(Action::Type::Play, leads[r]);
        for (const char* f : folds[r]) {
            last = move(Action::Type::Thiep, f);
        }
    }
    // The fold that ends round 4: guc tung, Won, four spared, DenLang, over.
    EXPECT_EQ(last, (std::vector<int>{4, 8, 8, 8, 8, 8, 8, 8, 10}));
}

TEST_F(Controller, PausedCommandsQueueNoTurnUntilResumed) {
    EXPECT_TRUE(controller.isPaused());
    // There is no state before the first deal, so the pointer must not be dereferenced until a
    // deal has been made or loaded.
    EXPECT_EQ(controller.getCurrentState(), nullptr);
    deal(runtime_test::fullDealHands());
    controller.resume();
    EXPECT_EQ(takeQueued(), std::vector<int>{1});  // a deal starts with a round
    // The table editor's hands replace the dealt ones without any event.
    controller.assignCollections(runtime_test::fullDealHands());
    EXPECT_TRUE(takeQueued().empty());
    // On a running table the move's own event comes first and the next turn (2) after it. The fold
    // that completes a round is followed by a new round (1) in place of a turn.
    EXPECT_EQ(move(Action::Type::Play, "A♠"), (std::vector<int>{3, 2}));
    for (const char* f : {"6♠", "7♣", "9♠", "5♠"}) {
        EXPECT_EQ(move(Action::Type::Thiep, f), (std::vector<int>{4, 2}));
    }
    EXPECT_EQ(move(Action::Type::Thiep, "5♣"), (std::vector<int>{4, 1}));  // round 2
    controller.applyAction(Action());  // a null action does nothing
    EXPECT_TRUE(takeQueued().empty());
}

TEST_F(Controller, UndoAndRedoWalkTheHistoryWithoutEvents) {
    controller.newGame();
    // The leaf before the first deal has no state.
    EXPECT_FALSE(controller.canUndo());
    EXPECT_FALSE(controller.undo());
    ASSERT_NE(controller.getCurrentState(), nullptr);
    controller.undo();
    controller.loadGame(State(0, runtime_test::fullDealHands()));
    // Copied, not referenced: the controller's current state changes with each move and undo, and
    // the copy is what the walk back is compared with.
    const State dealt = *controller.getCurrentState();
    EXPECT_FALSE(controller.canUndo());  // the first deal is forgotten
    EXPECT_FALSE(controller.canRedo());

    play(Action::Type::Play, "A♠");
    play(Action::Type::Thiep, "6♠");
    const State afterTwo = *controller.getCurrentState();
    // Puts an event in the queue on purpose, so that the count of zero after the undo shows that
    // the queue was emptied.
    dispatcher.pushEvent(dealt.newGameEvent());
    EXPECT_TRUE(controller.undo());
    EXPECT_EQ(dispatcher.getEventCount(), 0u);  // undo clears the queue
    EXPECT_TRUE(controller.undo());
    EXPECT_EQ(*controller.getCurrentState(), dealt);
    EXPECT_TRUE(controller.canRedo());
    EXPECT_TRUE(controller.redo());
    EXPECT_TRUE(controller.redo());
    EXPECT_EQ(*controller.getCurrentState(), afterTwo);
    EXPECT_FALSE(controller.canRedo());

    // A different move after an undo drops the undone one.
    controller.undo();
    // After one undo seat 1 is to move again and holds both 6♠ and 6♣, so this is a legal branch
    // away from the move just undone.
    play(Action::Type::Thiep, "6♣");
    EXPECT_FALSE(controller.canRedo());
    EXPECT_FALSE(controller.redo());
}

// Deal after deal played to the end and continued: the history holds only
// the current deal's steps, and undo still walks back to that deal's start.
TEST_F(Controller, UndoHistoryKeepsOnlyTheCurrentDeal) {
    // The dealer's aid follows the wall clock: within one second every deal
    // would get the same hand for seat 0, and a special one ends them all.
    controller.setDealingAid(false);
    // The leaf that stands before the first deal does not count towards the length: deal 0 must
    // satisfy the same moves + 1 as the later ones.
    controller.newGame();
    std::size_t longest = 0;
    for (int deal = 0; deal < 300; ++deal) {
        std::size_t moves = 0;
        while (!controller.getCurrentState()->isOver()) {
            // Taken afresh on each pass, because the current state is a different one after every
            // move. A deal that is over as dealt skips the loop, and its history must then have
            // length 1.
            const State& state = *controller.getCurrentState();
            controller.applyAction(state.getLegalMoveList(state.getNextPlayerIndex()).front());
            ++moves;
        }
        // The deal's first state and one step per move.
        ASSERT_EQ(controller.getHistoryLength(), moves + 1) << "deal " << deal;
        longest = std::max(longest, moves + 1);
        controller.continueGame();
        takeQueued();
    }
    // If finished deals stayed in the history, its length would grow towards the sum of 300 deals
    // and pass the longest single one.
    EXPECT_LE(controller.getHistoryLength(), longest);
    // A deal won at once by a special hand leaves no move to undo.
    while (controller.getCurrentState()->isOver()) {
        controller.continueGame();
        takeQueued();
    }

    const State dealt = *controller.getCurrentState();
    // These references are read only before the move they lead to is applied. The states to be
    // compared later, dealt and afterTwo, are copies.
    const State& first = *controller.getCurrentState();
    controller.applyAction(first.getLegalMoveList(first.getNextPlayerIndex()).front());
    const State& second = *controller.getCurrentState();
    controller.applyAction(second.getLegalMoveList(second.getNextPlayerIndex()).front());
    const State afterTwo = *controller.getCurrentState();
    EXPECT_TRUE(controller.undo());
    EXPECT_TRUE(controller.undo());
    EXPECT_EQ(*controller.getCurrentState(), dealt);
    EXPECT_FALSE(controller.canUndo());  // the deal before is gone
    EXPECT_TRUE(controller.redo());
    EXPECT_TRUE(controller.redo());
    EXPECT_EQ(*controller.getCurrentState(), afterTwo);
}

// Stepping announces the waiting round or turn without resuming. Once announced, the same position
// cannot be stepped again, and undoing a move makes stepping possible once more.
TEST_F(Controller, StepAnnouncesTheTurnOnceWhilePaused) {
    deal(runtime_test::fullDealHands());
    EXPECT_TRUE(controller.canStep());
    controller.step();
    EXPECT_EQ(takeQueued(), std::vector<int>{1});
    EXPECT_TRUE(controller.isStepped());
    EXPECT_FALSE(controller.canStep());
    play(Action::Type::Play, "A♠");
    EXPECT_EQ(takeQueued(), std::vector<int>{3});  // still paused
    controller.undo();
    EXPECT_TRUE(controller.canStep());
}

TEST_F(Controller, VerifyCardPlayAcceptsAnyLeadAndOnlyBeatingCardsLater) {
    // Without a state the answer is a plain refusal, so the check may be called before a deal.
    EXPECT_FALSE(controller.verifyCardPlay(card("A♠")));  // no deal yet
    deal(runtime_test::fullDealHands());
    EXPECT_TRUE(controller.isNewGame());
    EXPECT_TRUE(controller.verifyCardPlay(card("4♠")));
    play(Action::Type::Play, "4♠");
    struct Case {
        const char* card;
        bool accepted;
    };
    // Against the led 4♠, 3♠ is too low and K♥ is of another suit. A♠ is accepted although seat 0
    // holds it and seat 1 is to move: the check weighs the card against the lead, not who owns it.
    for (const Case c :
         {Case{"6♠", true}, Case{"3♠", false}, Case{"K♥", false}, Case{"A♠", true}}) {
        EXPECT_EQ(controller.verifyCardPlay(card(c.card)), c.accepted) << c.card;
    }
}

TEST_F(Controller, RefreshDispatchesTheWholeStateAtOnce) {
    deal(runtime_test::fullDealHands());
    play(Action::Type::Play, "A♠");
    engine_rokka::core::StateListenerList listeners(dispatcher);
    std::vector<State> redrawn;
    listeners.addListener<engine_rokka::rokka::RefreshListener>(
        [&redrawn](const State& s) { redrawn.push_back(s); }, 0);
    // The listener has run by the time this returns, with no call to dispatchEvents. The lead's
    // event was still queued beforehand, and nothing is left in the queue afterwards.
    controller.refresh();
    ASSERT_EQ(redrawn.size(), 1u);
    EXPECT_EQ(redrawn[0], *controller.getCurrentState());
    EXPECT_EQ(dispatcher.getEventCount(), 0u);
}

TEST_F(Controller, LoadGameKeepsTheTotalsAndAnnouncesARefresh) {
    const State saved(2, runtime_test::fullDealHands());
    // Six uneven values that add up to zero, one per seat, so totals that were swapped or reset
    // would not compare equal.
    const RokkaController::TotalPoints totals = {5, -1, -1, 2, -3, -2};
    dispatcher.pushEvent(saved.newGameEvent());
    controller.loadGame(saved, totals);
    EXPECT_EQ(takeQueued(), std::vector<int>{11});  // the stale event is gone
    EXPECT_EQ(controller.getTotalPoints(), totals);
    EXPECT_EQ(*controller.getCurrentState(), saved);
    // Unlike a load, a new game starts with a kind 0 event and sets every seat's total back to
    // zero.
    controller.newGame();
    EXPECT_EQ(takeQueued().front(), 0);
    EXPECT_EQ(controller.getTotalPoints(), RokkaController::TotalPoints{});
}

TEST(ControllerManager, OwnsOneControllerAndSixSeatSlots) {
    auto& manager = engine_rokka::core::ControllerManager::getInstance();
    EXPECT_EQ(&manager, &engine_rokka::core::ControllerManager::getInstance());
    auto owned = std::make_unique<RokkaController>();
    // The address serves as the scheduler's key for the pack's task. Moving the unique_ptr leaves
    // the controller where it is, so the key still matches; after the reset it is only compared,
    // not dereferenced.
    const void* pack = &owned->getAiPack();
    manager.setController(std::move(owned));
    EXPECT_NE(manager.getController(), nullptr);
    EXPECT_TRUE(manager.getScheduler().isScheduled("generic_ai_pack", pack));
    manager.resetController();
    EXPECT_EQ(manager.getController(), nullptr);
    EXPECT_FALSE(manager.getScheduler().isScheduled("generic_ai_pack", pack));

    try {
        // Valid seats are 0 to 5, so 6 is the first index out of range. FAIL returns from the test
        // without throwing, so the handler runs only for a real exception.
        manager.getPlayer(6);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "array::at");
    }
    EXPECT_THROW(manager.setPlayer(7, nullptr), std::out_of_range);
}

// The smallest concrete seat. It puts the card's value into x, so a test can tell from the result
// which card was passed through.
class FixedSeat final : public engine_rokka::rokka::CardPlayerProtocol {
public:
    void onDealingCardStarted() override {}
    void onDealingCardFinished() override {}
    engine_rokka::core::Transformation getCardTransformation(
        engine_rokka::rokka::RokkaCard c) const override {
        return {90.0f, 0.5f, static_cast<float>(c.getValue()), 2.0f};
    }
    void onCardDealt(unsigned, engine_rokka::rokka::RokkaCard) override {}
};

TEST(CardPlayerProtocol, AnswersCardPositionsOnly) {
    FixedSeat seat;
    EXPECT_EQ(seat.getPlayerIndex(), 0xFFFFFFFFu);
    seat.setPlayerIndex(3);
    auto& manager = engine_rokka::core::ControllerManager::getInstance();
    // The manager outlives this test and is given the address of a local object, so the slot has
    // to be cleared before the test ends.
    manager.setPlayer(3, &seat);
    EXPECT_EQ(manager.getPlayer(3), &seat);
    manager.resetPlayer(3, nullptr);
    EXPECT_EQ(manager.getPlayer(3), nullptr);
    seat.resetPlayerIndex();
    EXPECT_EQ(seat.getPlayerIndex(), 0xFFFFFFFFu);

    // A CardPosition argument is unpacked and its card handed to getCardTransformation. The plain
    // base argument further down names no card and is refused with an exception.
    const auto t = seat.getTransformation(engine_rokka::rokka::xform::CardPosition(card("5♥")));
    EXPECT_EQ(t.x, static_cast<float>(card("5♥").getValue()));
    EXPECT_EQ(t.rotation, 90.0f);
    try {
        seat.getTransformation(engine_rokka::core::TransformationArgumentProtocol());
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "card_player_protocol");
    }
}

}  // namespace

namespace {

// A seeded next deal is the seed's deal of that number, first deal of a game
// or continued, and its leader is the seed's, not the last deal's winner;
// the deal after it shuffles again.
TEST_F(Controller, SeededNextDealIsTheSeedsDealOfThatNumber) {
    using engine_rokka::rokka::seededHands;
    // The seed has to be set before the call that deals, and it is used up by that one deal, which
    // is why the loop sets it again before each continueGame.
    controller.seedNextDeal(11, 0);
    controller.newGame();
    EXPECT_EQ(controller.getCurrentState()->getCollections(), seededHands(11, 0));
    EXPECT_EQ(controller.getCurrentState()->getNextPlayerIndex(), 0u);
    for (unsigned number = 1; number < 4; ++number) {
        while (!controller.getCurrentState()->isOver()) {
            const State& state = *controller.getCurrentState();
            controller.applyAction(state.getLegalMoveList(state.getNextPlayerIndex()).front());
        }
        controller.seedNextDeal(11, number);
        controller.continueGame();
        EXPECT_EQ(controller.getCurrentState()->getCollections(), seededHands(11, number));
        // Deal 2 of the seed, for example, is led by seat 2, whoever won deal 1.
        EXPECT_EQ(controller.getCurrentState()->getNextPlayerIndex(), number);
        takeQueued();
    }
    controller.continueGame();
    // Number 4 would be next in the seed's sequence. Getting other hands shows that an unseeded
    // deal does not carry on counting from the last seed.
    EXPECT_NE(controller.getCurrentState()->getCollections(), seededHands(11, 4));
    takeQueued();
}

}  // namespace

namespace {

// The table's reading of how the seats play lasts the game: every
// continued deal adds the finished one, seats that follow the smallest-card
// rule read as followers, and a new or loaded game starts afresh.
TEST_F(Controller, TheTableReadingLastsAGameAndStartsAfreshWithTheNext) {
    using engine_rokka::rokka::SmallestCardRule;
    controller.setDealingAid(false);
    controller.seedNextDeal(13, 0);
    controller.newGame();
    for (unsigned number = 1; number <= 4; ++number) {
        while (!controller.getCurrentState()->isOver()) {
            controller.applyAction(SmallestCardRule::choose(*controller.getCurrentState()));
        }
        controller.seedNextDeal(13, number);
        controller.continueGame();
        takeQueued();
        EXPECT_EQ(controller.getTableReading().dealCount(), number);
    }
    const auto beliefs = controller.getTableReading().beliefs();
    for (unsigned seat = 0; seat < 6; ++seat) {
        EXPECT_GT(beliefs[seat], engine_rokka::rokka::TableReading::kPrior) << "seat " << seat;
    }
    // Seeded: an unseeded deal can be won at once, and a deal already over
    // would be counted by the continue below.
    controller.seedNextDeal(13, 0);
    controller.newGame();
    ASSERT_FALSE(controller.getCurrentState()->isOver());
    EXPECT_EQ(controller.getTableReading().dealCount(), 0u);
    controller.continueGame();  // the deal is not over: nothing to add
    EXPECT_EQ(controller.getTableReading().dealCount(), 0u);
    controller.loadGame(State(0, runtime_test::fullDealHands()));
    EXPECT_EQ(controller.getTableReading().dealCount(), 0u);
    takeQueued();
}

}  // namespace
