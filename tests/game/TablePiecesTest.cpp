/*
 * Checks the parts around the card table in isolation and then together: the check on edited
 * hands, a deal's stake and chips, the table driver, and the line the session prints. Much of this
 * works on state shared by the whole process, namely the values written with zu::set and the
 * single ControllerManager with its scheduler, dispatcher and controller. Tests that write such
 * values first make a TemporaryDataStore, and those that use the manager take their callback,
 * listeners or controller out again at the end. In the whole-deal tests a command or move changes
 * the game, dispatchEvents brings its events to the listeners, and only then are the statistics
 * read.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "../app/TemporaryDataStore.h"
#include "../engine/TestCards.h"
#include "ZUDataHandler.h"
#include "app/Session.h"
#include "common/DealSettlement.h"
#include "common/DealStake.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "engine/core/ControllerManager.h"
#include "engine/core/StateListenerList.h"
#include "engine/rokka/Commands.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"
#include "interfaces/debug-scene/EditedHands.h"
#include "interfaces/game-scene/TableDriver.h"
#include "platform/scene/Node.h"

namespace rokka {

// A refused edit as its key and arguments.
void PrintTo(const EditedHandsProblem& problem, std::ostream* out) {
    *out << problem.key();
    // Each argument brings its own leading space, so a problem without arguments prints as its key
    // alone.
    for (const std::string& argument : problem.arguments()) {
        *out << " " << argument;
    }
}

}  // namespace rokka

namespace {

using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;
using Problem = rokka::EditedHandsProblem;

// Seat s holds cards 6s ... 6s + 5: no special hand, every card once.
Hands dealtHands() {
    Hands hands{};
    for (unsigned seat = 0; seat < 6; ++seat) {
        // Seat 5 ends with card 5 * 6 + 5 = 35, so cards from 36 up are in no hand; the tests
        // below use 40 and 51 as undealt cards.
        for (unsigned k = 0; k < 6; ++k) {
            hands[seat].addCard(RokkaCard(seat * 6 + k));
        }
    }
    return hands;
}

// An empty result means the edit is accepted. The edits build on one another: the undealt card
// comes in while the swap is still in place.
TEST(EditedHands, AcceptsSwapsAndTheUntouchedDeal) {
    const State state(0, dealtHands());
    Hands edited = dealtHands();
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
    // One card each way between players 1 and 3.
    edited[1].removeCard(RokkaCard(6));
    // Player 3 holds seven cards and player 1 five until the way back is done, so the check is
    // called only after both are at six again.
    edited[3].addCard(RokkaCard(6));
    edited[3].removeCard(RokkaCard(18));
    edited[1].addCard(RokkaCard(18));
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
    // An undealt card in place of a dealt one.
    edited[5].removeCard(RokkaCard(35));
    edited[5].addCard(RokkaCard(51));
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
}

TEST(EditedHands, RefusesACardPlayedEarlierInTheDeal) {
    State state(0, dealtHands());
    // Copied out of the list before the move is applied, because its card is needed again
    // afterwards.
    const auto move = state.getLegalMoves(0).front();
    state.applyAction(move);
    // Taken after the move, so the edit below is the only difference from the hands the state
    // holds now.
    Hands edited = state.getCollections();
    // Player 3 gives up a card for the played one and stays at the same count; otherwise the
    // refusal could be about the number of cards instead.
    edited[3].removeCard(RokkaCard(18));
    edited[3].addCard(move.getCard());
    const auto problem = rokka::checkEditedHands(state, edited);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, (Problem{Problem::Kind::PlayedCard, 3}));
}

TEST(EditedHands, RefusesHandsTheRulesCannotPlay) {
    const State state(0, dealtHands());
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the hands passed in.
        void (*edit)(Hands&);
        Problem problem;
    };
    // For a wrong count the numbers after the kind are the seat, the cards it should hold and the
    // cards it was given: 2, 6, 7 is seat 2 with seven cards instead of six.
    const Case cases[] = {
        {"an undealt card added",
         [](Hands& h) { h[2].addCard(RokkaCard(40)); },
         {Problem::Kind::WrongCardCount, 2, 6, 7}},
        {"a card taken away",
         [](Hands& h) { h[4].removeCard(RokkaCard(24)); },
         {Problem::Kind::WrongCardCount, 4, 6, 5}},
        {"a card given away",
         [](Hands& h) {
             // Two seats are wrong here, seat 1 with five cards and seat 0 with seven. One problem
             // is reported, and it names the lower seat.
             h[1].removeCard(RokkaCard(7));
             h[0].addCard(RokkaCard(7));
         },
         {Problem::Kind::WrongCardCount, 0, 6, 7}},
        {"a card in two hands",
         [](Hands& h) {
             // Seat 5 gives up card 30 for card 0, which seat 0 still holds. Its count stays at
             // six, so only the sharing can be refused, and the later of the two holders is named.
             h[5].removeCard(RokkaCard(30));
             h[5].addCard(RokkaCard(0));
         },
         {Problem::Kind::SharedCard, 5}},
    };
    for (const Case& c : cases) {
        // Dealt anew for each case, so that no edit carries over into the next.
        Hands edited = dealtHands();
        c.edit(edited);
        const auto problem = rokka::checkEditedHands(state, edited);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(*problem, c.problem) << c.what;
    }
}

// Every settlement comes from one place: the lucky star doubles the human's
// wins and nothing else, and a doubled change is known as doubled again.
TEST(DealSettlement, TheLuckyStarDoublesOnlyTheHumansWins) {
    TemporaryDataStore store;
    zu::set<rokka::data::BettingLevel>(2u);
    // A stake still fixed by an earlier deal would be used instead of the level just set, and the
    // expected chips would not match.
    rokka::DealStake::clear();
    const std::int64_t stake = rokka::getBettingMoneys()[2];
    struct Case {
        unsigned seat;
        std::int64_t points;
        bool star;
        std::int64_t chips;
    };
    // With the star, three points of seat 0 bring 6 * stake, while its loss of three stays at -3 *
    // stake and the same win at seat 4 stays at 3 * stake.
    const Case cases[] = {
        {0, 3, false, 3 * stake}, {0, 3, true, 6 * stake}, {0, -3, true, -3 * stake},
        {0, 0, true, 0},          {4, 3, true, 3 * stake}, {4, -2, false, -2 * stake},
    };
    for (const Case& c : cases) {
        zu::set<rokka::data::DoubleWinnings>(c.star);
        const std::int64_t chips = rokka::DealSettlement::ofFinalPoints(c.seat, c.points);
        EXPECT_EQ(chips, c.chips) << c.seat << " " << c.points << " " << c.star;
        // The expected answer follows from the chips: they differ from points * stake only in the
        // second case, 6 against 3 stakes. A result of zero doubles to zero and so does not count
        // as doubled.
        EXPECT_EQ(rokka::DealSettlement::isDoubled(c.seat, chips), chips != c.points * stake)
            << c.seat << " " << c.points << " " << c.star;
    }
}

TEST(DealStake, FixedWhenTheDealStartsUntilCleared) {
    TemporaryDataStore store;
    const auto stakes = rokka::getBettingMoneys();
    zu::set<rokka::data::BettingLevel>(2u);
    // From here the deal keeps the stake of level 2; the change to level 7 shows only in
    // ofCurrentLevel until the stake is cleared.
    rokka::DealStake::begin();
    zu::set<rokka::data::BettingLevel>(7u);
    EXPECT_EQ(rokka::DealStake::current(), stakes[2]);
    EXPECT_EQ(rokka::DealStake::ofCurrentLevel(), stakes[7]);
    rokka::DealStake::clear();
    EXPECT_EQ(rokka::DealStake::current(), stakes[7]);
    // A level beyond the table is held at index 11 instead of reading past the end.
    zu::set<rokka::data::BettingLevel>(15u);
    EXPECT_EQ(rokka::DealStake::current(), stakes[11]);
}

TEST(TableDriver, ThinkingFactorsByDifficulty) {
    // From 1 to 5 the factor rises with the difficulty. Difficulty 0 does not continue that row
    // downwards: it gets 0.5, as do 5 and 6.
    const std::pair<unsigned, float> cases[] = {{0, 0.5f},  {1, 0.05f}, {2, 0.1f}, {3, 0.2f},
                                                {4, 0.35f}, {5, 0.5f},  {6, 0.5f}};
    for (const auto& [difficulty, factor] : cases) {
        EXPECT_FLOAT_EQ(rokka::TableDriver::difficultyFactor(difficulty), factor) << difficulty;
    }
}

TEST(TableDriver, OnlyTheSixthDifficultySearchesAsTheExpert) {
    using engine_rokka::rokka::SearchStyle;
    // Runs on to 7 to show that the expert style belongs to 6 alone and not to everything from 6
    // up.
    for (unsigned difficulty = 0; difficulty <= 7; ++difficulty) {
        EXPECT_EQ(rokka::TableDriver::searchStyleOf(difficulty),
                  difficulty == 6 ? SearchStyle::Expert : SearchStyle::TypeVote)
            << difficulty;
    }
}

}  // namespace

namespace {

// Sixty frames of 1/60 s are one second of engine time: dropping the
// fraction of each frame would leave the engine 40 ms behind.
TEST(TableDriver, PumpCarriesFractionsOfAMillisecond) {
    auto& scheduler = engine_rokka::core::ControllerManager::getInstance().getScheduler();
    bool ran = false;
    scheduler.scheduleOnce(
        "pump_probe", [&ran](std::int64_t) { ran = true; }, 1000);
    // Declared before the driver, which is built on a reference to it, so the node is destroyed
    // after the driver.
    platform::RefPtr<platform::Node> host = platform::Node::create();
    rokka::TableDriver driver(*host);
    for (int frame = 0; frame < 59; ++frame) {
        driver.pump(1.0f / 60);
    }
    // 59 frames make about 983 ms, still short of the 1000 ms asked for.
    EXPECT_FALSE(ran);
    driver.pump(1.0f / 60);
    // Sixty floats of 1/60 can add up to slightly less than a second; another 0.1 ms takes the sum
    // past it.
    driver.pump(0.0001f);
    EXPECT_TRUE(ran);
    // The scheduler outlives this test and the callback refers to the local `ran`, so a probe that
    // had not run yet must not stay behind.
    scheduler.unschedule("pump_probe");
}

}  // namespace

namespace {

// Five opponents, no two alike even in name (the built-in list repeats
// names), each with fresh chips.
TEST(TableDriver, OpponentsDifferAndGetFreshChips) {
    TemporaryDataStore store;
    platform::RefPtr<platform::Node> host = platform::Node::create();
    rokka::TableDriver driver(*host);
    for (int round = 0; round < 50; ++round) {
        for (unsigned seat = 1; seat <= 5; ++seat) {
            // Emptied in every round, so chips above zero afterwards must come from this round's
            // call.
            zu::set<rokka::data::Chips>(std::int64_t{0}, seat);
        }
        driver.generatePlayerProfiles();
        // A set drops repeats, so a size of five means five different values. Names and numbers
        // are checked apart, since two different numbers could still share a name.
        std::set<std::string> names;
        std::set<unsigned> numbers;
        for (unsigned seat = 1; seat <= 5; ++seat) {
            names.insert(driver.getProfile(seat).getName());
            numbers.insert(driver.getProfile(seat).getIndex());
            EXPECT_GT(zu::get<rokka::data::Chips>(seat), 0) << seat;
        }
        EXPECT_EQ(names.size(), 5u);
        EXPECT_EQ(numbers.size(), 5u);
    }
}

}  // namespace

namespace {

TEST(TableDriver, CountsOneResultOfThePlayerPerFinish) {
    using engine_rokka::rokka::PlayerRanking;
    TemporaryDataStore store;
    struct Case {
        unsigned player;
        PlayerRanking ranking;
        unsigned won, lost, instant;
    };
    // Den lang and spared add nothing because they follow a guc tung of the same player, which has
    // already counted as the loss. Finishes of other seats leave the player's statistics alone.
    const Case cases[] = {
        {0, PlayerRanking::Won, 1, 0, 0},      {0, PlayerRanking::ToiTrang, 0, 0, 1},
        {0, PlayerRanking::Lost, 0, 1, 0},     {0, PlayerRanking::GucTung, 0, 1, 0},
        {0, PlayerRanking::DenLang, 0, 0, 0},  {0, PlayerRanking::ToiTrangLost, 0, 1, 0},
        {0, PlayerRanking::Spared, 0, 0, 0},   {3, PlayerRanking::Won, 0, 0, 0},
        {4, PlayerRanking::ToiTrang, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zu::set<rokka::data::GamesWon>(0u);
        zu::set<rokka::data::GamesLost>(0u);
        zu::set<rokka::data::InstantWins>(0u);
        rokka::TableDriver::countResult(c.player, c.ranking);
        const int ranking = static_cast<int>(c.ranking);
        EXPECT_EQ(zu::get<rokka::data::GamesWon>(), c.won) << c.player << " " << ranking;
        EXPECT_EQ(zu::get<rokka::data::GamesLost>(), c.lost) << c.player << " " << ranking;
        EXPECT_EQ(zu::get<rokka::data::InstantWins>(), c.instant) << c.player << " " << ranking;
    }
}

}  // namespace

namespace {

// Whole deals through the driver's own listeners: each deal of fixed hands
// is dealt as a new game, its moves are played and the events are pumped;
// the deal adds exactly one result of the human to the statistics.
TEST(TableDriver, EveryDealCountsOneResultOfThePlayer) {
    using engine_rokka::rokka::PlayerRanking;
    using engine_rokka::rokka::RokkaController;
    using rokka_test::hands;
    TemporaryDataStore store;
    // The saved games of these deals name no opponents: no seats were wired.
    AssertionRecorder unnamedSeats("Classes/components/GameData");
    auto& manager = engine_rokka::core::ControllerManager::getInstance();
    platform::RefPtr<platform::Node> host = platform::Node::create();
    rokka::TableDriver driver(*host);
    driver.registerEvents();
    // The human's rankings in the order they were heard. One deal can bring two, so this list can
    // be longer than the single result that is counted.
    std::vector<PlayerRanking> results;
    engine_rokka::core::StateListenerList heard;
    heard.addListener<engine_rokka::rokka::FinishListener>(
        [&results](unsigned player, PlayerRanking ranking, engine_rokka::rokka::InstantWin,
                   engine_rokka::rokka::RokkaCardCollection) {
            if (player == 0) {
                results.push_back(ranking);
            }
        },
        0);

    // Seat 0 leads four aces while everybody folds: in round 4 the others
    // are guc tung, the first who could have beaten an ace pays den lang and
    // the rest are spared. Turning the hands round the table by `turn` seats
    // puts the human in another of those places.
    const Hands sweep = hands("A♠ A♣ A♦ K♥ 2♠ 3♠", "2♣ 4♠ 5♦ 6♥ 7♣ 8♦", "A♥ 4♣ 5♠ 6♦ 7♥ 8♠",
                              "2♦ 4♦ 5♣ 6♠ 7♦ 8♥", "2♥ 4♥ 5♥ 6♣ 7♠ 8♣", "3♣ 3♦ 9♠ 9♣ 10♦ 10♥");
    // Read in rounds of six, one card from each seat beginning with seat 0: the first round is A♠
    // 2♣ 4♣ 2♦ 2♥ 3♣. Four such rounds make the 24 moves.
    const std::vector<std::string> sweepMoves = {"A♠", "2♣", "4♣", "2♦", "2♥", "3♣", "A♣", "4♠",
                                                 "5♠", "4♦", "4♥", "3♦", "A♦", "5♦", "6♦", "5♣",
                                                 "5♥", "9♠", "K♥", "6♥", "7♥", "6♠", "6♣", "9♣"};
    // Seat 4 holds four nines.
    const Hands fourNines = hands("2♠ 4♠ 5♦ 6♣ 7♣ 8♦", "2♥ 4♥ 6♥ 7♥ 8♥ 10♥", "2♦ 4♦ 5♣ 6♠ 7♦ 8♠",
                                  "2♣ 4♣ 5♠ 6♦ 7♠ 8♣", "9♠ 9♣ 9♦ 9♥ 10♠ 10♣", "3♣ 3♦ J♠ J♣ Q♦ K♥");
    struct Case {
        const char* what;
        // The hands and the moves are references to the locals above, which therefore have to live
        // as long as the table of cases.
        const Hands& hands;
        unsigned turn;
        const std::vector<std::string>& moves;
        std::vector<PlayerRanking> results;
        unsigned won, lost, instant;
    };
    using R = PlayerRanking;
    const std::vector<std::string> none;
    // Four nines end the deal before a card is played, hence the empty move list. Turned by 2 they
    // go from seat 4 to (4 + 2) % 6 = 0, the human; unturned, the human is among the losers.
    const Case cases[] = {
        {"toi trang of the human", fourNines, 2, none, {R::ToiTrang}, 0, 0, 1},
        {"toi trang of seat 4", fourNines, 0, none, {R::ToiTrangLost}, 0, 1, 0},
        {"the human sweeps", sweep, 0, sweepMoves, {R::Won}, 1, 0, 0},
        {"guc tung, then spared", sweep, 5, sweepMoves, {R::GucTung, R::Spared}, 0, 1, 0},
        {"guc tung, then den lang", sweep, 4, sweepMoves, {R::GucTung, R::DenLang}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        manager.setController(std::make_unique<RokkaController>());
        // The manager owns the controller; this pointer only borrows it and is fetched again for
        // each deal, after the old controller has been replaced.
        auto* game = dynamic_cast<RokkaController*>(manager.getController());
        ASSERT_NE(game, nullptr);
        game->pause();
        zu::set<rokka::data::GamesWon>(0u);
        zu::set<rokka::data::GamesLost>(0u);
        zu::set<rokka::data::InstantWins>(0u);
        results.clear();
        Hands turned{};
        for (unsigned seat = 0; seat < 6; ++seat) {
            // With a turn of 5 the hand of seat 1 goes to (1 + 5) % 6 = 0, so the human is spared;
            // with 4 it is the hand of seat 2, which holds A♥ and pays den lang.
            turned[(seat + c.turn) % 6] = c.hands[seat];
        }
        engine_rokka::rokka::StateBuilder builder;
        builder.setDealingAid(false);
        builder.setCardCollections(turned);
        // The hand written for seat 0 now sits at seat `turn`. Starting there keeps the same hand
        // in the lead, so one move list fits every turn.
        builder.setStartSeat(c.turn);
        game->processCommand(engine_rokka::rokka::command::NewGame(builder));
        // Needed even when no moves follow, since a toi trang is already decided by the deal and
        // its finish has to reach the listeners.
        manager.getEventDispatcher().dispatchEvents();
        for (const std::string& name : c.moves) {
            const State& state = *game->getCurrentState();
            bool played = false;
            for (const auto& move : state.getLegalMoveList(state.getNextPlayerIndex())) {
                if (move.getCard() == rokka_test::card(name)) {
                    game->applyAction(move);
                    played = true;
                    // Leaves the loop at once, because the list belongs to the state before the
                    // move just applied.
                    break;
                }
            }
            ASSERT_TRUE(played) << c.what << ": " << name;
            manager.getEventDispatcher().dispatchEvents();
        }
        ASSERT_TRUE(game->getCurrentState()->isOver()) << c.what;
        // Compares the order too: guc tung has to be heard before spared or den lang.
        EXPECT_EQ(results, c.results) << c.what;
        EXPECT_EQ(zu::get<rokka::data::GamesWon>(), c.won) << c.what;
        EXPECT_EQ(zu::get<rokka::data::GamesLost>(), c.lost) << c.what;
        EXPECT_EQ(zu::get<rokka::data::InstantWins>(), c.instant) << c.what;
    }
    driver.unregisterEvents();
    // The listener writes into the local `results`, so it goes before the test ends.
    heard.clear();
    manager.resetController();
}

}  // namespace

namespace {

// Seeded deals played with random legal moves to the end through the
// driver's listeners, each seat of the table leading in turn: each
// deal adds exactly one result of the player, whichever way it ended.
TEST(TableDriver, EverySeededDealCountsOneResult) {
    using engine_rokka::rokka::RokkaController;
    TemporaryDataStore store;
    AssertionRecorder unnamedSeats("Classes/components/GameData");
    auto& manager = engine_rokka::core::ControllerManager::getInstance();
    platform::RefPtr<platform::Node> host = platform::Node::create();
    rokka::TableDriver driver(*host);
    driver.registerEvents();
    // A fixed seed gives the same moves in every run. The generator runs on from deal to deal, so
    // the moves of one deal depend on the draws made for the deals before it.
    std::mt19937 moves(5);
    for (unsigned index = 0; index < 600; ++index) {
        manager.setController(std::make_unique<RokkaController>());
        auto* game = dynamic_cast<RokkaController*>(manager.getController());
        ASSERT_NE(game, nullptr);
        game->pause();
        // The statistics are never reset here; only the growth of the three counts together
        // matters, as the way each deal ends is not known beforehand.
        const unsigned before = zu::get<rokka::data::GamesWon>() +
                                zu::get<rokka::data::GamesLost>() +
                                zu::get<rokka::data::InstantWins>();
        game->seedNextDeal(3, index);
        game->newGame();
        manager.getEventDispatcher().dispatchEvents();
        // A deal decided by its cards is over already and skips the loop, yet still has to add its
        // one result.
        while (!game->getCurrentState()->isOver()) {
            const State& state = *game->getCurrentState();
            const auto legal = state.getLegalMoveList(state.getNextPlayerIndex());
            // Relies on a running deal always offering a legal move; an empty list would make this
            // a remainder by zero.
            game->applyAction(legal[moves() % legal.size()]);
            manager.getEventDispatcher().dispatchEvents();
        }
        const unsigned after = zu::get<rokka::data::GamesWon>() +
                               zu::get<rokka::data::GamesLost>() +
                               zu::get<rokka::data::InstantWins>();
        ASSERT_EQ(after, before + 1) << "seed 3, deal " << index;
    }
    driver.unregisterEvents();
    manager.resetController();
}

}  // namespace

namespace {

// A settlement's line waits for the data file to hold its chips; a run that
// ends soon after still prints it once its writes are done.
TEST(Session, ALineStillWaitingComesOutAtTheRunsEnd) {
    TemporaryDataStore store;
    rokka::Session& session = rokka::Session::get();
    // Capturing starts before the deal is reported, so a line printed too early would be caught as
    // well.
    testing::internal::CaptureStdout();
    // The same 80 chips that are reported as the new total below (100 - 20), so the stored value
    // agrees with the line that waits for it.
    zu::set<rokka::data::Chips>(std::int64_t{80}, 0u);
    session.dealFinished(100, -20, 80);
    rokka::Preferences::getInstance()->waitForWrites();
    session.printLastLines();
    // The second call must add nothing: the expected text holds the line once.
    session.printLastLines();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The session is shared by the whole process, so the deal's number is read from its counter
    // and not written as a fixed 1.
    EXPECT_EQ(printed, "rokka: deal " + std::to_string(session.dealsFinished) +
                           " over, chips 100 settled -20 now 80\n");
}

}  // namespace
