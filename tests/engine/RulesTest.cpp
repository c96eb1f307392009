/*
 * Plays scripted deals and checks legal moves, events, rankings and points along the way. The
 * FullDeal tests share one set of hands, and a helper takes it through three rounds; the ThangTung
 * deals end after round 4, and the ToiTrang deals are over before a card is played. Each check of
 * deal.last must come before the next move, which replaces the events.
 */
#include <gtest/gtest.h>

#include "DealScript.h"
#include "TestCards.h"
#include "engine/rokka/State.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::CupListener;
using engine_rokka::rokka::FinishListener;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::NewRoundListener;
using engine_rokka::rokka::NextTurnListener;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::PlayListener;
using engine_rokka::rokka::State;
using engine_rokka::rokka::TrungListener;
using rokka_test::argumentsOf;
using rokka_test::card;
using rokka_test::cards;
using rokka_test::DealScript;
using rokka_test::hands;
using rokka_test::kinds;

// Seat 0 leads three aces while everybody folds; in round 4 seat 1 beats
// seat 0 and seat 2 beats seat 1, which is then out (guc tung); seats 3 to 5
// fold out too. Seats 0 and 2 play rounds 5 and 6.
class FullDeal : public ::testing::Test {
protected:
    // None of these hands is special, so the deal opens normally with seat 0 to lead.
    FullDeal()
        : deal(hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
                     "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥")) {}

    // Each row of folds lists seats 1 to 5 in turn order. Afterwards seat 0 holds 4♠ 5♥ Q♣, seat 1
    // 7♠ 8♠ 9♥ and seat 2 8♦ 9♣ J♥, the cards that decide round 4.
    void playFirstThreeRounds() {
        const char* folds[3][5] = {{"6♠", "7♣", "9♠", "5♠", "5♣"},
                                   {"6♣", "7♦", "10♣", "4♣", "5♦"},
                                   {"6♦", "8♣", "9♦", "J♦", "6♥"}};
        const char* aces[3] = {"A♠", "A♣", "A♦"};
        for (int r = 0; r < 3; ++r) {
            deal.play(aces[r]);
            for (const char* c : folds[r]) {
                deal.thiep(c);
            }
        }
    }

    DealScript deal;
};

TEST_F(FullDeal, LegalMovesFollowTheRulesOrder) {
    // A leader may play its whole hand, listed by rank and within a rank by suit, ♠ ♣ ♦ ♥.
    EXPECT_EQ(deal.legal(), "PLAY: 4♠, PLAY: 5♥, PLAY: Q♣, PLAY: A♠, PLAY: A♣, PLAY: A♦");
    deal.play("A♠");
    // Facing an ace only folds remain: the lowest card of each suit.
    EXPECT_EQ(deal.legal(), "THIEP:6♠, THIEP:6♣, THIEP:6♦, THIEP:9♥");
    // Only the seat to move has legal moves: seat 2 is not yet on turn and seat 0 has already
    // played.
    EXPECT_TRUE(deal.state.getLegalMoves(2).empty());
    EXPECT_TRUE(deal.state.getLegalMoves(0).empty());
}

TEST_F(FullDeal, RoundFourEliminationRoundFiveAndSix) {
    playFirstThreeRounds();
    ASSERT_EQ(deal.state.getRound(), 4u);
    deal.play("5♥");
    // Plays that beat come first, then folds; never a fold from the beating suit.
    EXPECT_EQ(deal.legal(), "PLAY: 9♥, THIEP:7♠");
    deal.play("9♥");
    // 7 is the cup of seat 0's 5♥ and 3 the play of 9♥. No 8 follows, because seat 0 has won three
    // rounds and stays in.
    EXPECT_EQ(kinds(deal.last), (std::vector<int>{7, 3}));
    deal.play("J♥");
    ASSERT_EQ(kinds(deal.last), (std::vector<int>{7, 3, 8}));
    // The values are the round, the seat whose card was beaten, that card, and the seat that beat
    // it.
    EXPECT_EQ(argumentsOf<CupListener>(deal.last, 0), std::make_tuple(4u, 1u, card("9♥"), 2u));
    EXPECT_EQ(argumentsOf<PlayListener>(deal.last, 1),
              std::make_tuple(2u, card("J♥"), cards("8♦ 9♣"), false));
    // Seat 1 folded three sixes and now lost 9♥, so none of its four cards won a round. It goes
    // out with the two cards it has left.
    EXPECT_EQ(
        argumentsOf<FinishListener>(deal.last, 2),
        std::make_tuple(1u, PlayerRanking::GucTung, InstantWin::NoInstantWin, cards("7♠ 8♠")));
    EXPECT_EQ(deal.state.getPlayerState(1).cupped_card_collection, cards("9♥"));

    // Seats 3 to 5 fold for the fourth time, so each fold (4) is followed at once by the seat's
    // own finish event (8). K♠ is also the last card of the round.
    for (const char* c : {"10♠", "Q♠", "K♠"}) {
        deal.thiep(c);
        EXPECT_EQ(kinds(deal.last).front(), 4);
        EXPECT_EQ(kinds(deal.last).at(1), 8);
    }
    // Four seats are out, so the deal goes on: the round-4 winner leads round 5.
    EXPECT_EQ(deal.state.getRound(), 5u);
    EXPECT_EQ(deal.state.getNextPlayerIndex(), 2u);
    EXPECT_TRUE(deal.state.isNewRound());
    // The leader of round 5 has nothing to beat and may give either of its two cards.
    EXPECT_EQ(deal.legal(), "TRUNG:8♦, TRUNG:9♣");
    deal.trung("9♣");
    // Guc tung seats 3, 4, 5 are skipped; seat 0 can beat and so must.
    EXPECT_EQ(deal.state.getNextPlayerIndex(), 0u);
    // Seat 0 holds 4♠ and Q♣. Q♣ beats 9♣, so 4♠ is not offered.
    EXPECT_EQ(deal.legal(), "TRUNG:Q♣");
    deal.trung("Q♣");
    ASSERT_EQ(kinds(deal.last), (std::vector<int>{5, 7}));
    EXPECT_EQ(argumentsOf<TrungListener>(deal.last, 0),
              std::make_tuple(0u, card("Q♣"), cards("4♠"), true));
    EXPECT_EQ(argumentsOf<CupListener>(deal.last, 1), std::make_tuple(5u, 2u, card("9♣"), 0u));
    // Beaten round-5 cards are announced but never recorded as cupped.
    EXPECT_TRUE(deal.state.getPlayerState(2).cupped_card_collection.isEmpty());

    EXPECT_EQ(deal.state.getRound(), 6u);
    EXPECT_EQ(deal.legal(), "XO:4♠");
    deal.xo("4♠");
    // The first card of the round beats nobody's, so no cup event comes with it.
    EXPECT_EQ(kinds(deal.last), (std::vector<int>{6}));
    deal.xo("8♦");
    // A card that does not beat cups its own mover; then the deal ends.
    ASSERT_EQ(kinds(deal.last), (std::vector<int>{6, 7, 8, 8, 10}));
    // 8♦ is of another suit than 4♠ and cannot beat it, so seat 2 stands both as the owner of the
    // card and as the one who takes it.
    EXPECT_EQ(argumentsOf<CupListener>(deal.last, 1), std::make_tuple(6u, 2u, card("8♦"), 2u));
    // Only the two seats still in are announced here, the loser before the winner; the guc tung
    // seats had their finish events in round 4.
    EXPECT_EQ(std::get<1>(argumentsOf<FinishListener>(deal.last, 2)), PlayerRanking::Lost);
    EXPECT_EQ(std::get<0>(argumentsOf<FinishListener>(deal.last, 3)), 0u);
    EXPECT_TRUE(deal.state.isOver());

    // The winner gets 1 from each of the other five, guc tung seats included.
    const std::int64_t points[6] = {5, -1, -1, -1, -1, -1};
    const PlayerRanking rankings[6] = {PlayerRanking::Won,     PlayerRanking::GucTung,
                                       PlayerRanking::Lost,    PlayerRanking::GucTung,
                                       PlayerRanking::GucTung, PlayerRanking::GucTung};
    for (unsigned s = 0; s < 6; ++s) {
        EXPECT_EQ(deal.state.getPoints(s), points[s]) << s;
        EXPECT_EQ(deal.state.getRanking(s), rankings[s]) << s;
    }
    // The winner of this deal is the first player of the next one.
    EXPECT_EQ(deal.state.getFirstPlayerIndex(), 0u);
    EXPECT_EQ(deal.state.nextTurnEvent(), nullptr);
}

TEST_F(FullDeal, TurnEvents) {
    // The new game event exists only until the first card is played.
    ASSERT_NE(deal.state.newGameEvent(), nullptr);
    auto first = deal.state.nextTurnEvent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getId(), NewRoundListener::kKind);
    deal.play("A♠");
    EXPECT_EQ(deal.state.newGameEvent(), nullptr);
    auto next = deal.state.nextTurnEvent();
    ASSERT_NE(next, nullptr);
    const auto& args = dynamic_cast<const NextTurnListener::Event&>(*next).getArguments();
    // The last two values are the full hand of the seat to move and the card it has to beat.
    EXPECT_EQ(args, std::make_tuple(1u, 1u, cards("9♥ 6♠ 6♣ 6♦ 7♠ 8♠"), card("A♠")));
}

// Seat 0 wins every round of the first four while everybody folds. With the
// ace of hearts held back by seat 2 (which could have beaten K♥), seat 2 pays
// for all; without it every loser pays 2.
TEST(ThangTung, SoleSurvivorAndDenLang) {
    struct Case {
        const char* seat2;
        const char* seat2Round4;
        std::vector<int> lastEvents;
        std::int64_t points[6];
        PlayerRanking seat2Ranking;
    };
    // In the first case the last fold (4) brings seven finish events: seat 5 going out, the
    // winner, four spared seats and the payer. Without a payer nobody is spared, so only the first
    // two remain.
    const Case cases[] = {
        {"A♥ 4♣ 5♠ 6♦ 7♥ 8♠",
         "7♥",
         {4, 8, 8, 8, 8, 8, 8, 8, 10},
         {10, 0, -10, 0, 0, 0},
         PlayerRanking::DenLang},
        {"9♥ 4♣ 5♠ 6♦ 7♥ 8♠",
         "7♥",
         {4, 8, 8, 10},
         {10, -2, -2, -2, -2, -2},
         PlayerRanking::GucTung},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat2);
        // By round 4 the first seat 2 holds 7♥ 8♠ A♥. It may still fold 7♥ against K♥, since only
        // the lowest heart is looked at, and keeping A♥ is what makes it pay.
        DealScript deal(hands("A♠ A♣ A♦ K♥ 2♠ 3♠", "2♣ 4♠ 5♦ 6♥ 7♣ 8♦", c.seat2,
                              "2♦ 4♦ 5♣ 6♠ 7♦ 8♥", "2♥ 4♥ 5♥ 6♣ 7♠ 8♣", "3♣ 3♦ 9♠ 9♣ 10♦ 10♥"));
        // Rows are rounds and columns seats 1 to 5. Twos and threes have to go first, as a held
        // one is the only fold allowed.
        const char* folds[4][5] = {{"2♣", "4♣", "2♦", "2♥", "3♣"},
                                   {"4♠", "5♠", "4♦", "4♥", "3♦"},
                                   {"5♦", "6♦", "5♣", "5♥", "9♠"},
                                   {"6♥", c.seat2Round4, "6♠", "6♣", "9♣"}};
        const char* leads[4] = {"A♠", "A♣", "A♦", "K♥"};
        for (int r = 0; r < 4; ++r) {
            deal.play(leads[r]);
            for (const char* f : folds[r]) {
                deal.thiep(f);
            }
        }
        ASSERT_TRUE(deal.state.isOver());
        EXPECT_EQ(kinds(deal.last), c.lastEvents);
        // Index 2 comes after the last fold and seat 5's own finish. The winner ends with the two
        // cards it never had to play.
        EXPECT_EQ(
            argumentsOf<FinishListener>(deal.last, 2),
            std::make_tuple(0u, PlayerRanking::Won, InstantWin::NoInstantWin, cards("2♠ 3♠")));
        for (unsigned s = 0; s < 6; ++s) {
            EXPECT_EQ(deal.state.getPoints(s), c.points[s]) << s;
        }
        EXPECT_EQ(deal.state.getRanking(2), c.seat2Ranking);
        EXPECT_EQ(deal.state.getRanking(1), PlayerRanking::GucTung);
    }
}

TEST(ThangTung, SparedSeatsAreAnnouncedAscending) {
    // These are the hands of the DenLang case above, played to the same end.
    DealScript deal(hands("A♠ A♣ A♦ K♥ 2♠ 3♠", "2♣ 4♠ 5♦ 6♥ 7♣ 8♦", "A♥ 4♣ 5♠ 6♦ 7♥ 8♠",
                          "2♦ 4♦ 5♣ 6♠ 7♦ 8♥", "2♥ 4♥ 5♥ 6♣ 7♠ 8♣", "3♣ 3♦ 9♠ 9♣ 10♦ 10♥"));
    const char* folds[4][5] = {{"2♣", "4♣", "2♦", "2♥", "3♣"},
                               {"4♠", "5♠", "4♦", "4♥", "3♦"},
                               {"5♦", "6♦", "5♣", "5♥", "9♠"},
                               {"6♥", "7♥", "6♠", "6♣", "9♣"}};
    const char* leads[4] = {"A♠", "A♣", "A♦", "K♥"};
    for (int r = 0; r < 4; ++r) {
        deal.play(leads[r]);
        for (const char* f : folds[r]) {
            deal.thiep(f);
        }
    }
    const unsigned spared[4] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        // Indexes 0 to 2 are the fold, seat 5's finish and the winner. The spared seats follow
        // from 3 to 6, leaving out winner 0 and payer 2, and the payer comes last at 7.
        const auto& args = argumentsOf<FinishListener>(deal.last, 3 + i);
        EXPECT_EQ(std::get<0>(args), spared[i]);
        EXPECT_EQ(std::get<1>(args), PlayerRanking::Spared);
        // Spared is only announced; the seat keeps its guc tung result.
        EXPECT_EQ(deal.state.getRanking(spared[i]), PlayerRanking::GucTung);
    }
    EXPECT_EQ(
        argumentsOf<FinishListener>(deal.last, 7),
        std::make_tuple(2u, PlayerRanking::DenLang, InstantWin::NoInstantWin, cards("A♥ 8♠")));
}

TEST(ToiTrang, SmallestSpecialHandWins) {
    struct Case {
        unsigned start;
        unsigned winner;
    };
    // Seat 1 holds six hearts, seat 4 four nines: four of a kind wins even
    // when the six-of-a-suit seat comes first from the start seat.
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{5, 4}}) {
        DealScript deal(hands("2♠ 4♠ 5♦ 6♣ 7♣ 8♦", "2♥ 4♥ 6♥ 7♥ 8♥ 10♥", "2♦ 4♦ 5♣ 6♠ 7♦ 8♠",
                              "2♣ 4♣ 5♠ 6♦ 7♠ 8♣", "9♠ 9♣ 9♦ 9♥ 10♠ 10♣", "3♣ 3♦ J♠ J♣ Q♦ K♥"),
                        c.start);
        // The script checks special hands when it is built, so the deal is over with no move made.
        ASSERT_TRUE(deal.state.isOver()) << c.start;
        EXPECT_EQ(kinds(deal.last), (std::vector<int>{8, 8, 8, 8, 8, 8, 10}));
        // The losers are announced from seat 5 down, leaving out seat 4, whose own event comes
        // after them at index 5.
        const unsigned order[5] = {5, 3, 2, 1, 0};
        for (int i = 0; i < 5; ++i) {
            // Each loser's event carries the winning hand, Foak. That holds for seat 1 too, though
            // its own six of a suit stays on record, as checked below.
            EXPECT_EQ(argumentsOf<FinishListener>(deal.last, i),
                      std::make_tuple(order[i], PlayerRanking::ToiTrangLost, InstantWin::Foak,
                                      deal.state.getCollection(order[i])));
            EXPECT_EQ(deal.state.getPoints(order[i]), -2);
        }
        EXPECT_EQ(std::get<1>(argumentsOf<FinishListener>(deal.last, 5)), PlayerRanking::ToiTrang);
        EXPECT_EQ(deal.state.getPoints(c.winner), 10);
        EXPECT_EQ(deal.state.getInstantWin(1), InstantWin::AllCardSameSuit);
        EXPECT_EQ(deal.state.getInstantWin(4), InstantWin::Foak);
        EXPECT_EQ(deal.state.getInstantWin(), InstantWin::Foak);
        // After any special hand the next deal starts at seat 0.
        EXPECT_EQ(deal.state.getFirstPlayerIndex(), State::kNoPlayer);
    }
}

TEST(ToiTrang, TieGoesToTheFirstSeatFromTheStart) {
    const auto h = hands("2♠ 4♠ 5♠ 6♠ 7♠ 8♠", "2♥ 4♥ 6♥ 7♥ 8♥ 10♥", "2♦ 4♦ 5♣ 6♦ 7♦ 8♣",
                         "2♣ 4♣ 5♦ 3♠ 7♣ 8♦", "9♠ 9♣ 10♦ 9♥ 10♠ 10♣", "3♣ 3♦ J♠ J♣ Q♦ K♥");
    // Seats 0 and 1 both hold six of a suit, and seat 4 has only three nines. From start 2 the
    // seats are tried as 2, 3, 4, 5, 0, 1, so seat 0 is met before seat 1.
    for (const auto& [start, winner] : {std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{2u, 0u}}) {
        DealScript deal(h, start);
        EXPECT_EQ(deal.state.getRanking(winner), PlayerRanking::ToiTrang) << start;
    }
}

}  // namespace
