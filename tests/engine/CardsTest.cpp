/*
 * Pins the card encoding and the small containers used with it. A card value is four times the
 * rank order plus the suit order, which gives 0 to 51, and a collection keeps value n as bit n of
 * a 64-bit mask. The rank and suit masks and the ascending order of getCards follow from that
 * layout, so a change to the encoding breaks several tests at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestCards.h"
#include "engine/core/BitOps.h"
#include "engine/core/Description.h"
#include "engine/core/StaticVector.h"
#include "engine/rokka/RokkaCard.h"

namespace {

using engine_rokka::bitPopCount;
using engine_rokka::getCards;
using engine_rokka::getDescription;
using engine_rokka::StaticVector;
using engine_rokka::core::RankOrder;
using engine_rokka::core::SuitOrder;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using rokka_test::card;
using rokka_test::cards;

TEST(Card, EncodingAndDescriptions) {
    struct Case {
        unsigned value;
        const char* description;
        unsigned rankOrder;
        unsigned suitOrder;
    };
    // Value 35 splits into 35 / 4 = 8, the rank order of the ten, and 35 % 4 = 3, hearts.
    const Case cases[] = {
        {0, "2♠", 0, 0},   {1, "2♣", 0, 1},   {3, "2♥", 0, 3},
        {4, "3♠", 1, 0},   {35, "10♥", 8, 3}, {36, "J♠", 9, 0},
        {47, "K♥", 11, 3}, {48, "A♠", 12, 0}, {51, "A♥", 12, 3},
    };
    for (const Case& c : cases) {
        const RokkaCard k(c.value);
        EXPECT_EQ(getDescription(k), c.description) << c.value;
        EXPECT_EQ(k.getRank().getOrder(), c.rankOrder) << c.value;
        EXPECT_EQ(k.getSuit().getOrder(), c.suitOrder) << c.value;
        EXPECT_EQ(card(c.description), k);
    }
    // The ace is the highest rank.
    EXPECT_GT(RokkaCard(48).getRank().getOrder(), RokkaCard(47).getRank().getOrder());
    EXPECT_TRUE(RokkaCard().isNone());
    EXPECT_EQ(RokkaCard().getValue(), 0xFFFFFFFFu);
}

TEST(CardOrder, ConvertFromOrder) {
    // This conversion numbers the ranks from the ace: order 12 becomes 0 and order 0 becomes 1.
    // The suit checked below keeps its number.
    EXPECT_EQ(RankOrder::convertFromOrder(12), 0u);  // "A"
    EXPECT_EQ(RankOrder::convertFromOrder(0), 1u);   // "2"
    EXPECT_EQ(SuitOrder::convertFromOrder(3), 3u);
    for (unsigned bad : {13u, 100u}) {
        try {
            RankOrder::convertFromOrder(bad);
            FAIL() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "order must be in range [0, Count)");
        }
    }
    // 60 / 4 gives rank order 15, past the last rank at 12, so there is no name to describe it
    // with.
    EXPECT_THROW(getDescription(RokkaCard(60)), std::out_of_range);
}

TEST(CardCollection, MasksAndOperations) {
    EXPECT_EQ(RokkaCardCollection::getRankMask(0), 0xFull);
    EXPECT_EQ(RokkaCardCollection::getRankMask(1), 0xF0ull);
    // Rank 12 owns bits 48 to 51; shifted down by 32 they become bits 16 to 19, hence 0x000F0000.
    EXPECT_EQ(RokkaCardCollection::getRankMask(12) >> 32, 0x000F0000ull);
    EXPECT_EQ(RokkaCardCollection::getSuitMask(0), 0x0001111111111111ull);
    EXPECT_EQ(RokkaCardCollection::getSuitMask(1), 0x0002222222222222ull);
    EXPECT_EQ(RokkaCardCollection::getSuitMask(2), 0x0004444444444444ull);
    EXPECT_EQ(RokkaCardCollection::getSuitMask(3), 0x0008888888888888ull);

    // The text is out of order but the list comes back sorted by value: 2♠ is 0, 10♦ is 8 * 4 + 2
    // = 34, A♥ is 51.
    RokkaCardCollection set = cards("A♥ 2♠ 10♦");
    const auto listed = getCards<6>(set);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].getValue(), 0u);
    EXPECT_EQ(listed[1].getValue(), 34u);
    EXPECT_EQ(listed[2].getValue(), 51u);
    EXPECT_EQ(getDescription(set), "2♠ 10♦ A♥");
    EXPECT_EQ(set.count(), 3u);
    EXPECT_EQ(set.getLowestCard(), card("2♠"));
    EXPECT_EQ(RokkaCardCollection(listed), set);

    set.removeCard(card("2♠"));
    EXPECT_FALSE(set.contains(card("2♠")));
    EXPECT_TRUE(set.contains(card("A♥")));
    EXPECT_EQ((set | cards("3♣")).count(), 3u);
    EXPECT_EQ(set & cards("A♥ K♥"), cards("A♥"));
    EXPECT_EQ(set - cards("A♥"), cards("10♦"));

    const RokkaCardCollection empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(getDescription(empty), "empty");
    EXPECT_EQ(empty.getCards<52>().size(), 0u);
}

TEST(BitPopCount, CountsBothHalves) {
    const std::pair<std::uint64_t, unsigned> cases[] = {
        {0, 0},
        {1, 1},
        {0x8000000000000000ull, 1},
        {0xFFFFFFFFull, 32},
        {0xFFFFFFFF00000000ull, 32},
        {~0ull, 64},
        {0x000F0000000000F0ull, 8},
    };
    for (const auto& [bits, expected] : cases) {
        EXPECT_EQ(bitPopCount(bits), expected) << std::hex << bits;
    }
}

TEST(StaticVector, BoundsAreChecked) {
    StaticVector<int, 4> v{1, 2};
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(v.at(1), 2);
    try {
        // Index 2 lies within the capacity of four but beyond the two elements in use, so the
        // check is against the size.
        v.at(2);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "static_vector");
    }
    v.push_back(3);
    v.push_back(4);
    // A fifth element exceeds the capacity, and the failed push must leave the four stored ones as
    // they were.
    EXPECT_THROW(v.push_back(5), std::out_of_range);
    EXPECT_EQ(v, (StaticVector<int, 4>{1, 2, 3, 4}));
    v.clear();
    EXPECT_TRUE(v.empty());
}

}  // namespace
