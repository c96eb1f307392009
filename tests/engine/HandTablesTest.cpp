/*
 * Checks two ready-made tables of six-card hands, each hand a mask with one bit per card. profile
 * walks a whole table, fails on malformed or repeated hands and counts certain kinds, which the
 * tests compare with fixed numbers. expectRowsInOrder then looks for a few known hands, whose
 * order the counts cannot show.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "TestCards.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/HandTables.h"

namespace {

using engine_rokka::rokka::Generator;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::RokkaCardCollection;

struct Profile {
    unsigned fourOfAKind = 0;
    unsigned sixOfASuit = 0;
    unsigned fourHighThreeSuited = 0;
    unsigned threeHigh = 0;
};

template <std::size_t N>
Profile profile(const std::array<std::uint64_t, N>& table) {
    Profile p;
    std::set<std::uint64_t> distinct;
    for (std::uint64_t mask : table) {
        const RokkaCardCollection hand(mask);
        EXPECT_EQ(hand.count(), 6u);
        // The 52 cards fill bits 0 to 51, so a higher bit would be no card.
        EXPECT_EQ(mask >> 52, 0u);
        distinct.insert(mask);
        // Four bits per rank from the two up: the eight ranks 2 to 9 fill bits 0 to 31, and the
        // shift drops them.
        const unsigned high = RokkaCardCollection(mask >> 32).count();  // 10 to A
        unsigned longest = 0;
        for (unsigned s = 0; s < 4; ++s) {
            longest = std::max(
                longest, (hand & RokkaCardCollection(RokkaCardCollection::getSuitMask(s))).count());
        }
        const InstantWin win = Generator(hand).findInstantWinCombination();
        // Each comparison adds 0 or 1. A hand has one special kind, so it counts in at most one of
        // these two; the next two counts may overlap.
        p.fourOfAKind += win == InstantWin::Foak;
        p.sixOfASuit += win == InstantWin::AllCardSameSuit;
        p.fourHighThreeSuited += high >= 4 && longest >= 3;
        p.threeHigh += high >= 3;
    }
    EXPECT_EQ(distinct.size(), N);
    return p;
}

template <std::size_t N>
void expectRowsInOrder(const std::array<std::uint64_t, N>& table,
                       const std::vector<const char*>& rows) {
    std::size_t from = 0;
    for (const char* row : rows) {
        const std::uint64_t mask = rokka_test::cards(row).getMask();
        // The search resumes after the previous match, so rows need not be neighbours, but one
        // that stands only before its predecessor fails like a missing one.
        std::size_t at = from;
        while (at < N && table[at] != mask) {
            ++at;
        }
        ASSERT_LT(at, N) << row << " missing or out of order";
        from = at + 1;
    }
}

TEST(HandTables, TableA) {
    const Profile p = profile(engine_rokka::rokka::kHandTableA);
    EXPECT_EQ(p.fourOfAKind, 34u);
    EXPECT_EQ(p.sixOfASuit, 2u);
    EXPECT_GE(p.fourHighThreeSuited, 900u);
    expectRowsInOrder(
        engine_rokka::rokka::kHandTableA,
        {"7♥ J♠ J♦ Q♦ K♦ A♦", "2♥ 3♦ 9♥ 10♥ J♥ A♠", "2♥ 3♦ J♥ Q♥ K♥ A♠", "6♦ 7♣ 8♥ 9♥ 10♥ Q♥"});
}

TEST(HandTables, TableB) {
    const Profile p = profile(engine_rokka::rokka::kHandTableB);
    EXPECT_EQ(p.fourOfAKind, 7u);
    EXPECT_EQ(p.threeHigh, 207u);
    expectRowsInOrder(engine_rokka::rokka::kHandTableB,
                      {"3♦ 10♣ 10♦ J♦ Q♦ K♦", "3♥ 9♣ 10♣ 10♥ J♣ J♦", "2♦ J♣ Q♣ K♣ K♦ K♥"});
}

}  // namespace
