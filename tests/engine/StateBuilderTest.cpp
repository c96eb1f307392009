/*
 * Checks how a new deal is made: the cards dealt, the seat that starts, and the choice and handing
 * over of a table hand for seat 0. Most tests set up a builder, call build and inspect the
 * resulting state, while the dealing aid and the card exchange are called directly with fixed
 * inputs. Seeded deals are compared with the hands computed straight from the seed and index, to
 * show that nothing else affects them.
 */
#include <gtest/gtest.h>

#include <random>

#include "DealScript.h"
#include "TestCards.h"
#include "engine/rokka/HandTables.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/SmallestCardRule.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::Hands;
using engine_rokka::rokka::kHandTableA;
using engine_rokka::rokka::kHandTableB;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;
using Aid = StateBuilder::DealingAid;
using rokka_test::cards;
using rokka_test::hands;

// Gathers the cards seen so far in one mask, so a card shared by two hands shows up as a common
// bit. Six hands of six without overlap make 36 different cards.
void expectSixDisjointHands(const Hands& h) {
    std::uint64_t seen = 0;
    for (const auto& hand : h) {
        EXPECT_EQ(hand.count(), 6u);
        EXPECT_EQ(hand.getMask() & seen, 0u);
        seen |= hand.getMask();
    }
}

TEST(StateBuilder, DealsSixDisjointHandsAndStartsAtSeatZero) {
    for (int i = 0; i < 200; ++i) {
        StateBuilder builder;
        // Runs through game numbers -2 to 9, so the deal must stay valid for negative numbers and
        // for each range the aid thresholds use.
        builder.setGameNumber(i % 12 - 2);
        const State state = builder.build();
        expectSixDisjointHands(state.getCollections());
        EXPECT_EQ(state.getNextPlayerIndex(), 0u);
        EXPECT_EQ(state.getFirstRoundPlayerIndex(), 0u);
        EXPECT_TRUE(state.isNew());
        EXPECT_EQ(state.getRound(), 1u);
    }
}

TEST(StateBuilder, SetHandsReplaceTheDeal) {
    const Hands fixed = hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
                              "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥");
    // One early, one middle and one late game number: hands that were set must come out unchanged
    // at each of them.
    for (int g : {0, 3, 9}) {
        StateBuilder builder;
        builder.setGameNumber(g);
        builder.setCardCollections(fixed);
        EXPECT_EQ(builder.build().getCollections(), fixed);
    }
}

TEST(StateBuilder, StartSeatFollowsTheLastDeal) {
    // A deal ended by a special hand, and the same deal as if seat 4 had won.
    rokka_test::DealScript toiTrang(hands("2♠ 4♠ 5♦ 6♣ 7♣ 8♦", "2♥ 4♥ 6♥ 7♥ 8♥ 10♥",
                                          "2♦ 4♦ 5♣ 6♠ 7♦ 8♠", "2♣ 4♣ 5♠ 6♦ 7♠ 8♣",
                                          "9♠ 9♣ 9♦ 9♥ 10♠ 10♣", "3♣ 3♦ J♠ J♣ Q♦ K♥"));
    ASSERT_TRUE(toiTrang.state.isOver());

    // A deal played to the end that seat 4 won.
    State seatFourWon;
    // Plays seeded deals by the rule, with the leader moving round the seats, until one is won by
    // seat 4. A default state does not have seat 4 as its first player, so the loop runs at least
    // once, and the limit of 1000 keeps it from running forever.
    for (unsigned d = 0; seatFourWon.getFirstPlayerIndex() != 4u; ++d) {
        ASSERT_LT(d, 1000u);
        seatFourWon = State(d % 6, engine_rokka::rokka::seededHands(7, d));
        seatFourWon.checkInstantWin(d % 6);
        while (!seatFourWon.isOver()) {
            seatFourWon.applyAction(engine_rokka::rokka::SmallestCardRule::choose(seatFourWon));
        }
    }

    struct Case {
        const State* last;
        unsigned start;
    };
    // Seat 4 starts after its win, but seat 0 starts after a special hand or when no last deal was
    // set.
    for (const Case& c : {Case{&seatFourWon, 4}, Case{&toiTrang.state, 0}, Case{nullptr, 0}}) {
        StateBuilder builder;
        if (c.last) {
            builder.setLastState(*c.last);
        }
        const State next = builder.build();
        EXPECT_EQ(next.getNextPlayerIndex(), c.start);
        EXPECT_EQ(next.getFirstRoundPlayerIndex(), c.start);
    }
}

TEST(StateBuilder, DealingAidThresholds) {
    struct Case {
        int gameNumber;
        unsigned b, c, d;
        Aid aid;
    };
    // Rows sit on both sides of each limit. For game number 2, b 40 with c 20 keeps the deal,
    // while b 39 does not even with c at 249. The limits drop as the game number grows: 30 and 10
    // are enough at 3, and 25 and 8 at 6. The last two rows differ only in d, where 70 gives
    // TableB and 69 gives TableA.
    const Case cases[] = {
        {-3, 40, 20, 0, Aid::Keep},   {2, 40, 20, 0, Aid::Keep},    {2, 39, 249, 0, Aid::TableA},
        {2, 39, 30, 0, Aid::TableA},  {2, 39, 29, 70, Aid::TableB}, {2, 249, 19, 69, Aid::TableA},
        {3, 30, 10, 0, Aid::Keep},    {5, 29, 10, 0, Aid::TableA},  {5, 29, 9, 70, Aid::TableB},
        {6, 25, 8, 0, Aid::Keep},     {8, 24, 7, 70, Aid::TableB},  {9, 0, 6, 0, Aid::Keep},
        {100, 0, 5, 70, Aid::TableB}, {100, 0, 5, 69, Aid::TableA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateBuilder::chooseDealingAid(c.gameNumber, c.b, c.c, c.d), c.aid)
            << c.gameNumber << " " << c.b << " " << c.c << " " << c.d;
    }
}

TEST(StateBuilder, GivingSeatZeroATableHandKeepsEveryCardOnce) {
    // A fixed seed, so a failing pass can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::array<unsigned, 52> deck{};
        for (unsigned v = 0; v < 52; ++v) {
            deck[v] = v;
        }
        std::shuffle(deck.begin(), deck.end(), random);
        Hands h{};
        RokkaCardCollection unused;
        // The first 36 shuffled cards go out six to a seat, and the other 16 stay unused.
        for (unsigned k = 0; k < 52; ++k) {
            (k < 36 ? h[k / 6] : unused).addCard(engine_rokka::rokka::RokkaCard(deck[k]));
        }
        const RokkaCardCollection wanted(i % 2 ? kHandTableA[random() % 1000]
                                               : kHandTableB[random() % 207]);
        StateBuilder::giveSeatZeroHand(h, unused, wanted);
        EXPECT_EQ(h[0], wanted);
        expectSixDisjointHands(h);
        EXPECT_EQ(unused.count(), 16u);
        // The counts add up to 36 + 16 = 52, so a union of 52 cards means none was lost or
        // doubled.
        RokkaCardCollection all = unused;
        for (const auto& hand : h) {
            all = all | hand;
        }
        ASSERT_EQ(all.count(), 52u);
    }
}

TEST(StateBuilder, SurplusCardsGoLowestFirstFromSeatFiveDown) {
    Hands h = hands("2♠ 3♠ 4♠ 5♠ 6♠ 7♠", "A♠ 2♣ 3♣ 4♣ 5♣ 6♣", "A♣ 2♦ 3♦ 4♦ 5♦ 6♦",
                    "7♣ 7♦ 8♠ 8♣ 8♦ 8♥", "9♠ 9♣ 9♦ 9♥ 10♠ 10♣", "A♦ A♥ 10♦ 10♥ J♠ J♣");
    RokkaCardCollection unused = cards("J♦ J♥ Q♠ Q♣ Q♦ Q♥ K♠ K♣ K♦ K♥ 2♥ 3♥ 4♥ 5♥ 6♥ 7♥");
    // Seat 0 keeps 2♠, which it already holds, and has 3♠ to 7♠ to give away for the five cards it
    // lacks.
    StateBuilder::giveSeatZeroHand(h, unused, cards("A♠ A♣ A♦ A♥ K♠ 2♠"));
    EXPECT_EQ(h[0], cards("A♠ A♣ A♦ A♥ K♠ 2♠"));
    // Seat 5 gives A♦ A♥ and takes the two lowest surplus cards 3♠ 4♠.
    EXPECT_EQ(h[5], cards("3♠ 4♠ 10♦ 10♥ J♠ J♣"));
    // Seats 4 and 3 hold no wanted card and are passed over. Seat 2 then gives A♣ for 5♠, and seat
    // 1 gives A♠ for 6♠, so each hand stays at six cards.
    EXPECT_EQ(h[2], cards("5♠ 2♦ 3♦ 4♦ 5♦ 6♦"));
    EXPECT_EQ(h[1], cards("6♠ 2♣ 3♣ 4♣ 5♣ 6♣"));
    // K♠ came from the unused pile, which takes the last surplus card.
    EXPECT_FALSE(unused.contains(rokka_test::card("K♠")));
    EXPECT_TRUE(unused.contains(rokka_test::card("7♠")));
}

// A seeded run meets the same deals in the same order whatever happened
// between them; the seed and the deal's index each change the hands.
TEST(StateBuilder, SeededDealsRepeatFromTheSeedAndIndexAlone) {
    using engine_rokka::rokka::seedDeal;
    using engine_rokka::rokka::seededHands;
    // Going past 5 makes the start seat wrap: index 6 starts at seat 0 and index 7 at seat 1.
    for (unsigned index = 0; index < 8; ++index) {
        StateBuilder builder;
        // A last state and an earlier draw of the shuffle change nothing.
        builder.setLastState(State(4, seededHands(7, index + 1)));
        (void)StateBuilder().build();
        // Called after the last state is set, and its start seat must win over the one that state
        // would give.
        seedDeal(builder, 7, index);
        const State state = builder.build();
        expectSixDisjointHands(state.getCollections());
        EXPECT_EQ(state.getCollections(), seededHands(7, index)) << index;
        EXPECT_EQ(state.getNextPlayerIndex(), index % 6) << index;
        EXPECT_EQ(state.getFirstRoundPlayerIndex(), index % 6) << index;
        EXPECT_NE(seededHands(7, index), seededHands(7, index + 1)) << index;
        EXPECT_NE(seededHands(7, index), seededHands(8, index)) << index;
    }
}

}  // namespace
