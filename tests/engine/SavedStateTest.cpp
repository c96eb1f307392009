/*
 * Checks that a deal turned into a map of text keys and values comes back as the same deal, and
 * that a damaged map is refused. The tests save a fresh deal, single cards and a deal stopped in
 * round three, then load the text back and compare. The broken-map cases all start from that same
 * round-three save and change one key each, so a failed load can be blamed on that key.
 */
#include <gtest/gtest.h>

#include "DealScript.h"
#include "TestCards.h"
#include "engine/core/SavedMap.h"
#include "engine/rokka/State.h"

namespace {

using engine_rokka::SavedStateMap;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;
using rokka_test::card;
using rokka_test::cards;
using rokka_test::DealScript;
using rokka_test::hands;

// Stops with seat 2 to move: seat 0 won rounds one and two with aces and led A♦, and seat 1 has
// already answered. Seats 0 and 1 have therefore given three cards and the others two, which the
// size and broken-map checks below rely on.
DealScript midRoundThree() {
    DealScript deal(hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
                          "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥"));
    deal.play("A♠");
    for (const char* c : {"6♠", "7♣", "9♠", "5♠", "5♣"}) {
        deal.thiep(c);
    }
    deal.play("A♣");
    for (const char* c : {"6♣", "7♦", "10♣", "4♣", "5♦"}) {
        deal.thiep(c);
    }
    deal.play("A♦");
    deal.thiep("6♦");
    return deal;
}

TEST(SavedState, FreshDealEncoding) {
    const State fresh(0, hands("2♠ A♥", "", "", "", "", ""));
    const SavedStateMap map = fresh.save();
    EXPECT_EQ(map.size(), 66u);
    // The largest 32-bit unsigned value stands for no seat, since nobody has moved yet.
    EXPECT_EQ(map.at("last_player_index"), "4294967295");
    EXPECT_EQ(map.at("winning_round_player_index"), "4294967295");
    EXPECT_EQ(map.at("last_card_win_round"), "0");
    EXPECT_EQ(map.at("round"), "1");
    // A hand is one decimal number with a bit per card: 2♠ is bit 0 and A♥ is bit 51, so the pair
    // is 2^51 + 1.
    EXPECT_EQ(map.at("player_0_collection"), "2251799813685249");
    EXPECT_EQ(map.at("player_3_played_n_thieped_card_collection_size"), "0");
    EXPECT_EQ(map.at("player_5_trung_card"), "0");
}

TEST(SavedState, CardEncoding) {
    SavedStateMap map;
    engine_rokka::save(map, "ace", card("A♥"));
    engine_rokka::save(map, "two", card("2♠"));
    engine_rokka::save(map, "none", engine_rokka::rokka::RokkaCard());
    EXPECT_EQ(map.at("ace"), "2251799813685248");
    EXPECT_EQ(map.at("two"), "1");
    EXPECT_EQ(map.at("none"), "0");
    engine_rokka::rokka::RokkaCard read;
    ASSERT_TRUE(engine_rokka::load(map, "ace", read));
    EXPECT_EQ(read, card("A♥"));
    ASSERT_TRUE(engine_rokka::load(map, "none", read));
    EXPECT_TRUE(read.isNone());
    // The lowest set bit is the card.
    map["two_bits"] = "6";
    // 6 has bits 1 and 2 set, which are 2♣ and 2♦, and the lower one is read.
    ASSERT_TRUE(engine_rokka::load(map, "two_bits", read));
    EXPECT_EQ(read, card("2♣"));
}

TEST(SavedState, RoundTripInTheMiddleOfRoundThree) {
    const DealScript deal = midRoundThree();
    ASSERT_EQ(deal.state.getRound(), 3u);
    const SavedStateMap map = deal.state.save();
    // 66 keys plus one per card in the seats' ordered lists (3 + 3 + 4 x 2).
    EXPECT_EQ(map.size(), 66u + 14u);
    // Lists count from 0, so entry 1 is seat 0's second card. A♣ has value 49, so the shift needs
    // a 64-bit one.
    EXPECT_EQ(map.at("player_0_played_n_thieped_card_collection_1"),
              std::to_string(1ull << card("A♣").getValue()));

    State loaded;
    ASSERT_TRUE(loaded.load(map));
    EXPECT_FALSE(loaded == deal.state);  // the last action is not saved
    State expected = deal.state;
    // Giving both sides the same action makes their last actions equal, so the comparison then
    // covers everything that was saved.
    expected.applyAction(Action());
    loaded.applyAction(Action());
    EXPECT_TRUE(loaded == expected);
}

TEST(SavedState, BrokenMapsFailTheLoad) {
    const SavedStateMap good = midRoundThree().state.save();
    struct Case {
        const char* what;
        const char* key;
        const char* value;  // nullptr: erase the key
    };
    // Values sit just past a limit where there is one: 2^52 is the first bit after A♥, and seats
    // end at 5. The later rows use legal values that contradict the rest of the deal, such as seat
    // 4 winning a round in which it has not moved.
    const Case cases[] = {
        {"missing card key", "player_0_xo_card", nullptr},
        {"missing state key", "round", nullptr},
        {"missing list card", "player_2_played_n_thieped_card_collection_1", nullptr},
        {"list longer than four", "player_2_played_n_thieped_card_collection_size", "5"},
        {"card outside the deck", "player_1_collection", "4503599627370496"},
        {"seat out of range", "next_player_index", "6"},
        {"round out of range", "round", "7"},
        {"ranking out of range", "player_4_ranking", "9"},
        {"a card held twice", "player_5_collection", "1"},
        {"no card among a seat's given ones", "player_0_played_n_thieped_card_collection_0", "0"},
        // Each field in range, but no deal reaches them together: the rules
        // would play on into a throw, a stuck seat or a wrong payment.
        {"the seat to move has moved this round", "next_player_index", "0"},
        {"a seat finished in a deal under way", "player_3_ranking", "1"},
        {"points before the deal ends", "player_0_points", "5"},
        {"a round winner that gave no card this round", "winning_round_player_index", "4"},
        {"the card to beat is not the winner's", "last_card_win_round", "1"},
        {"a special hand that was not dealt", "player_2_instant_win", "2"},
    };
    for (const Case& c : cases) {
        SavedStateMap map = good;
        if (c.value) {
            map[c.key] = c.value;
        } else {
            map.erase(c.key);
        }
        State state;
        EXPECT_FALSE(state.load(map)) << c.what;
    }
    // A missing key in the last seat read still leaves the fields read before it.
    SavedStateMap map = good;
    // Seats are read from 5 down to 0, so by the time this key is missed the round and seat 5's
    // hand are already filled in. A failed load therefore leaves a partly changed state.
    map.erase("player_0_xo_card");
    State state;
    EXPECT_FALSE(state.load(map));
    EXPECT_EQ(state.getRound(), 3u);
    EXPECT_EQ(state.getCollection(5), cards("K♠ K♣ K♦ 6♥"));
}

TEST(SavedState, TextThatIsNotANumberReadsAsZero) {
    SavedStateMap map{{"n", "abc"}, {"m", "-7"}};
    // Starts away from 0 so that the zero can only come from the load.
    std::int32_t n = 5;
    ASSERT_TRUE(engine_rokka::load(map, "n", n));
    EXPECT_EQ(n, 0);
    std::int64_t m = 0;
    ASSERT_TRUE(engine_rokka::load(map, "m", m));
    EXPECT_EQ(m, -7);
    EXPECT_FALSE(engine_rokka::load(map, "absent", m));
    EXPECT_EQ(m, -7);
}

}  // namespace
