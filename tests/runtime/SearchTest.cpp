/*
 * Checks the move search from its settings down to its scoring: how a difficulty becomes a share
 * of slips, how search time becomes a number of trees, what a redeal of the hidden hands may
 * change, and that a legal move comes back even with 0 ms to search. Several tests walk the states
 * gathered by randomPositions and judge a move with isLegal, which looks it up in the state's own
 * action list. The cancellation test uses shared background threads and waits for them at its end.
 * The last two feed fixed input to the vote and the scorer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/core/BackgroundThreads.h"
#include "engine/rokka/CreateAi.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/SearchShape.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::RandomizedNodeCreator;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::SearchShape;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;

// Positions from random play: every state where some seat is to move.
std::vector<State> randomPositions(unsigned deals) {
    std::vector<State> positions;
    std::mt19937 pick(12345);
    for (unsigned d = 0; d < deals; ++d) {
        StateBuilder builder;
        engine_rokka::rokka::seedDeal(builder, 12345, d);
        State state = builder.build();
        // Must come before the loop: a deal that this check already ends is over and adds no
        // positions.
        state.checkInstantWin(state.getNextPlayerIndex());
        while (!state.isOver()) {
            // This draw only decides whether a state is kept, about one in three; the move itself
            // comes from playRandomMove. The copy is taken before the move, while the game is
            // still running, so each kept state has a seat to move.
            if (pick() % 3 == 0) {
                positions.push_back(state);
            }
            state.playRandomMove();
        }
    }
    return positions;
}

bool isLegal(const State& state, const Action& action) {
    const auto legal = state.getActions();
    return std::find(legal.begin(), legal.end(), action) != legal.end();
}

// Each difficulty below the expert is the level-5 search with a share of
// slips that falls level by level; a stored value outside 1 to 6 plays as 5.
TEST(Difficulty, EachLevelSlipsLessThanTheOneBelow) {
    // Compares 1 with 2 up to 4 with 5. The comparison is strict and level 5 has a share of 0, so
    // level 4 must still slip a little.
    for (unsigned level = 1; level < 5; ++level) {
        EXPECT_GT(Parameter::forDifficulty(level, 100).slipShare,
                  Parameter::forDifficulty(level + 1, 100).slipShare)
            << "level " << level;
    }
    EXPECT_EQ(Parameter::forDifficulty(5, 350).slipShare, 0.0f);
    EXPECT_EQ(Parameter::forDifficulty(5, 350), Parameter::forSearchTime(350));
    EXPECT_EQ(Parameter::forDifficulty(6, 350).style, engine_rokka::rokka::SearchStyle::Expert);
    for (unsigned stored : {0u, 7u, 99u}) {
        EXPECT_EQ(Parameter::forDifficulty(stored, 350).slipShare, 0.0f);
        EXPECT_EQ(Parameter::forDifficulty(stored, 350).style,
                  engine_rokka::rokka::SearchStyle::TypeVote);
    }
}

// A slip keeps the move type the trees chose, so a lower level never folds
// where they would beat, nor beats where they would fold; it gives another
// legal card of that type, or the chosen one when there is no other.
TEST(Difficulty, ASlipGivesAnotherCardOfTheChosenType) {
    engine_rokka::rokka::seedSlips(11);
    unsigned slipped = 0;
    for (const State& state : randomPositions(40)) {
        // Takes each legal action in turn as the chosen one, so slip is tested without running a
        // search. A share of 0 must leave the choice alone, and a share of 1 must change it
        // whenever it can.
        for (const Action& chosen : state.getActions()) {
            EXPECT_EQ(engine_rokka::rokka::slip(state, chosen, 0.0f), chosen);
            const Action given = engine_rokka::rokka::slip(state, chosen, 1.0f);
            ASSERT_TRUE(isLegal(state, given));
            ASSERT_EQ(given.getType(), chosen.getType());
            const auto legal = state.getActions();
            const auto sameType = std::count_if(legal.begin(), legal.end(), [&](const Action& a) {
                return a.getType() == chosen.getType();
            });
            // Holds in both directions. With two legal folds and one legal play, a chosen play
            // comes back unchanged because it is alone in its type, while a chosen fold must come
            // back as the other fold.
            EXPECT_EQ(given == chosen, sameType == 1);
            slipped += given == chosen ? 0 : 1;
        }
    }
    // If nearly every type had just one card, the checks above would hold without a slip ever
    // happening, so a minimum number of real slips is required.
    EXPECT_GT(slipped, 100u);
}

TEST(RandomizedNodeCreator, EveryRedealLooksTheSameToTheMover) {
    for (const State& state : randomPositions(150)) {
        const unsigned mover = state.getNextPlayerIndex();
        const State redealt = RandomizedNodeCreator::redeal(state);
        RokkaCardCollection before, after;
        for (unsigned seat = 0; seat < 6; ++seat) {
            const auto& a = state.getPlayerState(seat);
            const auto& b = redealt.getPlayerState(seat);
            EXPECT_EQ(a.collection.count(), b.collection.count());
            EXPECT_EQ(a.ranking, b.ranking);
            EXPECT_EQ(a.points, b.points);
            EXPECT_EQ(a.played_card_collection, b.played_card_collection);
            EXPECT_EQ(a.thieped_card_collection, b.thieped_card_collection);
            EXPECT_EQ(a.cupped_card_collection, b.cupped_card_collection);
            EXPECT_EQ(a.trung_card, b.trung_card);
            // Compared with the constant and not with the original seat, so a redealt hand must
            // not bring an instant win into the search.
            EXPECT_EQ(b.instant_win, InstantWin::NoInstantWin);
            if (seat == mover) {
                EXPECT_EQ(a.collection, b.collection);
            } else {
                // The hidden hands are pooled over the other seats because a card may change
                // seats. Equal pools, together with the equal counts per seat above, mean that
                // cards were only exchanged among these hands.
                before = before | a.collection;
                after = after | b.collection;
            }
        }
        // Only the hidden cards move: nothing played, folded or never dealt.
        EXPECT_EQ(before, after);
        EXPECT_EQ(redealt.getNextPlayerIndex(), mover);
        EXPECT_EQ(redealt.getRound(), state.getRound());
        EXPECT_EQ(redealt.getLastCardWinRound(), state.getLastCardWinRound());
        EXPECT_EQ(redealt.getActions(), state.getActions());
        EXPECT_FALSE(redealt.isOver());
    }
}

TEST(RandomizedNodeCreator, RedealsActuallyShuffle) {
    const State dealt(0, runtime_test::fullDealHands());
    bool moved = false;
    // One redeal may by chance return seat 3's old hand, so up to 20 are tried and the first
    // change ends the loop.
    for (int i = 0; i < 20 && !moved; ++i) {
        moved = RandomizedNodeCreator::redeal(dealt).getCollection(3) != dealt.getCollection(3);
    }
    EXPECT_TRUE(moved);
    const State root = RandomizedNodeCreator().createRootState(dealt);
    EXPECT_EQ(root.getLastPlayerIndex(), dealt.getLastPlayerIndex());
    EXPECT_EQ(root.getCollection(dealt.getNextPlayerIndex()),
              dealt.getCollection(dealt.getNextPlayerIndex()));
}

TEST(SearchShape, TheLevelsTreesGrowWithTheSearchTime) {
    struct Case {
        std::int64_t searchMs;
        std::uint32_t trees;
    };
    // The number of trees grows more slowly than the time: ten times as long, from 500 to 5000 ms,
    // gives 19 trees per task and not 80. Zero time gives no trees, and a negative time is clamped
    // to 0, so -20 behaves like 0.
    for (const Case c :
         {Case{500, 8}, Case{5000, 19}, Case{35, 3}, Case{350, 7}, Case{0, 0}, Case{-20, 0}}) {
        const Parameter p = Parameter::forSearchTime(c.searchMs);
        const SearchShape shape = SearchShape::of(p);
        EXPECT_EQ(shape.treesPerTask, c.trees) << c.searchMs;
        EXPECT_EQ(shape.parallelTaskCount, 4u);
        EXPECT_EQ(shape.iterationLimitPerTree, 50000u);
        EXPECT_EQ(p.timeLimitMs, std::max<std::int64_t>(0, c.searchMs));
    }
}

TEST(Search, PicksALegalMoveEverywhereEvenWithoutTime) {
    const auto positions = randomPositions(6);
    // For 0 ms SearchShape::of asks for no trees at all, so a legal move must not depend on a
    // finished search. One builder serves all positions, so a decision must leave it usable for
    // the next.
    for (std::int64_t searchMs : {0, 3}) {
        const auto builder =
            engine_rokka::rokka::makeTreeBuilder(Parameter::forSearchTime(searchMs));
        for (const State& state : positions) {
            const Action chosen = builder.computeActions(state);
            EXPECT_TRUE(isLegal(state, chosen)) << chosen << " at " << searchMs << " ms";
        }
    }
}

TEST(Search, TheExpertPicksALegalMoveEverywhere) {
    const auto positions = randomPositions(6);
    for (std::int64_t searchMs : {0, 3}) {
        const auto builder =
            engine_rokka::rokka::makeExpertTreeBuilder(Parameter::forExpert(searchMs));
        for (const State& state : positions) {
            const Action chosen = builder.computeActions(state);
            EXPECT_TRUE(isLegal(state, chosen)) << chosen << " at " << searchMs << " ms";
        }
    }
}

TEST(Search, ASingleLegalMoveIsAlwaysChosen) {
    for (const State& state : randomPositions(20)) {
        if (state.getActions().size() != 1) {
            continue;
        }
        const auto builder = engine_rokka::rokka::makeTreeBuilder(Parameter::forSearchTime(2));
        EXPECT_EQ(builder.computeActions(state), state.getActions().front());
    }
}

// A decision cancelled while its tasks are busy on the shared worker threads
// must stop within a batch and leave the threads to the next decision, whose
// move is legal and arrives long before the cancelled one's minute would
// have run out (wide of any load on the machine).
TEST(Search, ANewDecisionRunsWhileACancelledOneStillHoldsTheWorkers) {
    const State state(0, runtime_test::fullDealHands());
    for (int round = 0; round < 3; ++round) {
        // Every tree runs its whole share of the minute: no iteration cap ends it early.
        const Parameter minute = Parameter::forSearchTime(60'000);
        SearchShape endless = SearchShape::of(minute);
        endless.iterationLimitPerTree = 10'000'000;
        auto cancelled = engine_rokka::rokka::createAi(minute, endless);
        cancelled->computeMove(state);
        // computeMove returns while the search is still going, and this pause gives its tasks time
        // to start on the workers. Destroying the AI straight afterwards is what cancels them.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancelled.reset();
        auto next = engine_rokka::rokka::createAi(Parameter::forSearchTime(40));
        const auto start = std::chrono::steady_clock::now();
        next->computeMove(state);
        std::unique_ptr<Action> move;
        // getComputedMove gives null until the decision is ready, so it is polled. The clock
        // started after the cancelled AI was destroyed, and the 20 second bound lies well below
        // the 60 seconds that search was given.
        while (!(move = next->getComputedMove())) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_TRUE(isLegal(state, *move)) << *move;
    }
    // Lets tasks still on the shared threads finish before the test ends, so they do not run on
    // into another one.
    engine_rokka::core::BackgroundThreads::getInstance().waitForAll();
}

TEST(SearchVote, MoveTypesVoteAndTheEarliestCardOfTheWinnerIsPlayed) {
    using runtime_test::card;
    // The order of the picks matters twice: a tie between types goes to the type whose first vote
    // came later, but within the winning type the earliest card is played. In the first case play
    // starts at index 0 and thiep at index 1 with two votes each, so thiep wins with 2♣, not 3♦.
    // No picks give a default Action.
    const engine_rokka::rokka::SearchVote vote;
    struct Case {
        std::vector<Action> picks;
        Action chosen;
    };
    const Case cases[] = {
        // Two each: thiep, whose first vote comes later, wins.
        {{Action::createPlayAction(card("A♠")), Action::createThiepAction(card("2♣")),
          Action::createThiepAction(card("3♦")), Action::createPlayAction(card("K♥"))},
         Action::createThiepAction(card("2♣"))},
        // Different cards of one type are one vote class.
        {{Action::createThiepAction(card("2♣")), Action::createPlayAction(card("9♥")),
          Action::createPlayAction(card("K♥"))},
         Action::createPlayAction(card("9♥"))},
        {{}, Action()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vote.choose(c.picks), c.chosen);
    }
}

TEST(Search, PlayoutRewardsAreScoredByTheLeadOverTheBestOpponent) {
    // Seat 0 wins round 6 (+5, everyone else -1).
    runtime_test::ControllerFixture fixture;
    State state(0, runtime_test::fullDealHands());
    const char* moves[] = {"A♠", "6♠",  "7♣", "9♠", "5♠", "5♣", "A♣", "6♣", "7♦", "10♣",
                           "4♣", "5♦",  "A♦", "6♦", "8♣", "9♦", "J♦", "6♥", "5♥", "9♥",
                           "J♥", "10♠", "Q♠", "K♠", "9♣", "Q♣", "4♠", "8♦"};
    for (const char* m : moves) {
        const auto legal = state.getActions();
        // The script names cards only; whether one is played, folded or shown follows from the
        // first legal action that carries it. Four rounds of six moves and two rounds of two make
        // up the 28 entries, and a card out of turn fails the assertion below.
        const auto it = std::find_if(legal.begin(), legal.end(), [m](const Action& a) {
            return a.getCard() == runtime_test::card(m);
        });
        ASSERT_NE(it, legal.end()) << m;
        state.applyAction(*it);
    }
    ASSERT_TRUE(state.isOver());
    const auto values = engine_rokka::rokka::SearchBackpropagation().computeValues(state);
    // Seat 0 leads its best opponent by 5 - (-1) = 6, and seat 3 trails seat 0 by the same 6.
    // Divided by 7 and moved from the range -1 to 1 into 0 to 1, this gives 13/14, about 0.929,
    // for seat 0 and 1/14, about 0.071, for seat 3.
    EXPECT_NEAR(values[0], (6.0f / 7.0f + 1.0f) * 0.5f, 1e-6f);
    EXPECT_NEAR(values[3], (-6.0f / 7.0f + 1.0f) * 0.5f, 1e-6f);
}

}  // namespace
