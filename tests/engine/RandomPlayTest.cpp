#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "TestCards.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::PlayerState;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;

constexpr int kDeals = 100000;

void expectCardsConserved(const State& state, const std::array<RokkaCardCollection, 6>& dealt) {
    std::uint64_t seen = 0;
    for (unsigned s = 0; s < 6; ++s) {
        const PlayerState& p = state.getPlayerState(s);
        const RokkaCardCollection now = p.getDealtCollection();
        ASSERT_EQ(now, dealt[s]) << "seat " << s;
        ASSERT_EQ(p.collection.count() + p.played_n_thieped_card_collection.size() +
                      !p.trung_card.isNone() + !p.xo_card.isNone(),
                  6u);
        ASSERT_TRUE((p.cupped_card_collection - p.played_card_collection).isEmpty());
        ASSERT_EQ(now.getMask() & seen, 0u);
        seen |= now.getMask();
    }
}

void expectPointsOfTheEnding(const State& state) {
    std::int64_t sum = 0;
    unsigned winners = 0, toiTrang = 0, denLang = 0;
    for (unsigned s = 0; s < 6; ++s) {
        sum += state.getPoints(s);
        winners += state.getRanking(s) == PlayerRanking::Won;
        toiTrang += state.getRanking(s) == PlayerRanking::ToiTrang;
        denLang += state.getRanking(s) == PlayerRanking::DenLang;
    }
    ASSERT_EQ(sum, 0);
    for (unsigned s = 0; s < 6; ++s) {
        const PlayerRanking r = state.getRanking(s);
        const std::int64_t p = state.getPoints(s);
        if (toiTrang == 1) {
            ASSERT_EQ(p, r == PlayerRanking::ToiTrang ? 10 : -2);
        } else if (state.getRound() == 5) {
            // Thang tung: the survivor takes 10 from one payer or 2 from each.
            ASSERT_EQ(winners, 1u);
            ASSERT_EQ(p, r == PlayerRanking::Won       ? 10
                         : r == PlayerRanking::DenLang ? -10
                         : denLang == 1                ? 0
                                                       : -2);
        } else {
            ASSERT_EQ(state.getRound(), 6u);
            ASSERT_EQ(winners, 1u);
            ASSERT_EQ(p, r == PlayerRanking::Won ? 5 : -1);
        }
    }
}

// Random deals from the real dealer played by uniformly random legal moves:
// the invariants every deal must keep, whatever the cards.
TEST(RandomPlay, InvariantsOverManyDeals) {
    std::mt19937 pickSavePoint(12345);
    unsigned endings[3] = {0, 0, 0};
    for (int d = 0; d < kDeals; ++d) {
        StateBuilder builder;
        builder.setGameNumber(d % 12);
        State state = builder.build();
        const auto dealt = state.getCollections();
        state.checkInstantWin(state.getNextPlayerIndex());
        const int savePoint = (d % 8 == 0) ? static_cast<int>(pickSavePoint() % 30) : -1;
        int moves = 0;
        while (!state.isOver()) {
            const unsigned seat = state.getNextPlayerIndex();
            ASSERT_FALSE(state.isFinished(seat));
            const auto legal = state.getLegalMoveList(seat);
            ASSERT_FALSE(legal.empty());
            state.playRandomMove();
            ASSERT_NE(std::find(legal.begin(), legal.end(), state.getLastAction()), legal.end());
            ASSERT_LE(++moves, 36);
            if (moves == savePoint) {
                State loaded;
                ASSERT_TRUE(loaded.load(state.save()));
                State expected = state;
                // The last action is not part of a saved deal.
                loaded.applyAction(Action());
                expected.applyAction(Action());
                ASSERT_TRUE(loaded == expected) << "deal " << d << " move " << moves;
            }
        }
        expectCardsConserved(state, dealt);
        expectPointsOfTheEnding(state);
        ++endings[state.getRound() == 6 ? 2 : state.getRound() == 5 ? 1 : 0];
    }
    // Every kind of ending happens in this many deals.
    EXPECT_GT(endings[0], 0u);
    EXPECT_GT(endings[1], 0u);
    EXPECT_GT(endings[2], 0u);
}

// The playout draws from the legal sets without listing moves: every move
// must still be equally likely. Seat 1 faces 10♥ with two cards that beat it
// and three folds (the lowest spade, club and diamond); the heart's lowest
// card beats, so it is no fold. The bound is the chi-square value of
// p = 1e-6 at four degrees of freedom, so a fair draw fails once in a million.
TEST(RandomPlay, PlayoutDrawsEveryLegalMoveAlike) {
    State start(0, rokka_test::hands("10♥ 4♠ 5♠ 6♣ 8♦ 9♦",  // seat 0 leads 10♥
                                     "J♥ K♥ 4♣ 7♦ 9♠ Q♠",   // seat 1 to move
                                     "2♠ 3♥ 5♣ 7♠ 10♦ A♣",  //
                                     "2♥ 3♣ 6♦ 8♠ J♦ K♣",   //
                                     "2♦ 3♠ 6♥ 8♣ Q♦ A♠",   //
                                     "2♣ 3♦ 7♣ 9♥ J♣ K♠"));
    start.checkInstantWin(0);
    ASSERT_FALSE(start.isOver());
    start.applyAction(Action::createPlayAction(rokka_test::card("10♥")));
    ASSERT_EQ(start.getNextPlayerIndex(), 1u);
    const auto legal = start.getLegalMoveList(1);
    ASSERT_EQ(legal.size(), 5u);

    constexpr int kDraws = 50000;
    std::vector<int> counts(legal.size(), 0);
    for (int i = 0; i < kDraws; ++i) {
        State state = start;
        state.playRandomMove();
        const auto found = std::find(legal.begin(), legal.end(), state.getLastAction());
        ASSERT_NE(found, legal.end());
        ++counts[static_cast<std::size_t>(found - legal.begin())];
    }
    const double expected = static_cast<double>(kDraws) / static_cast<double>(legal.size());
    double chiSquare = 0;
    for (int c : counts) {
        chiSquare += (c - expected) * (c - expected) / expected;
    }
    EXPECT_LT(chiSquare, 33.38);
}

}  // namespace
