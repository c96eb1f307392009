/*
 * Walks the whole tree of legal moves from fixed deals down to a given depth and compares the
 * number of sequences with stored counts. countSequences does the walk, and deal supplies the
 * hands and the leading seat.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "TestCards.h"
#include "engine/rokka/State.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;
using rokka_test::hands;

// Number of distinct move sequences of the given length; a sequence that
// ends the deal earlier counts once.
std::uint64_t countSequences(const State& state, unsigned depth) {
    // The end of the deal is tested before a next seat is asked for, as a finished deal has none
    // to move.
    if (depth == 0 || state.isOver()) {
        return 1;
    }
    std::uint64_t total = 0;
    const auto moves = state.getLegalMoveList(state.getNextPlayerIndex());
    for (const Action& move : moves) {
        // Each branch plays on its own copy, so its sibling moves all start from the same
        // position.
        State next = state;
        next.applyAction(move);
        total += countSequences(next, depth - 1);
    }
    return total;
}

struct FixedDeal {
    const char* name;
    engine_rokka::rokka::Hands hands;
    unsigned start;
};

const FixedDeal& deal(int i) {
    // Built on the first call and kept, so the card texts are read once, however many cases use a
    // deal.
    static const FixedDeal deals[] = {
        {"aces first",
         hands("A♠ A♣ A♦ 5♥ 4♠ Q♣", "9♥ 6♠ 6♣ 6♦ 7♠ 8♠", "J♥ 7♣ 7♦ 8♣ 8♦ 9♣",
               "9♠ 10♠ 10♣ 10♦ 9♦ J♠", "J♣ J♦ Q♠ 4♣ Q♦ 5♠", "K♠ K♣ K♦ 5♣ 5♦ 6♥"),
         0},
        {"shuffled, seat 2 leads",
         hands("4♦ 4♥ 6♣ 9♥ J♥ Q♠", "2♠ 4♠ 5♦ 6♠ 6♥ A♦", "8♠ 9♣ 10♣ J♦ K♠ K♣", "5♠ 7♣ 7♦ 9♠ 9♦ Q♥",
               "3♥ 6♦ 10♥ A♠ A♣ A♥", "2♣ 5♥ 8♦ J♠ Q♦ K♦"),
         2},
        {"shuffled, seat 5 leads",
         hands("3♠ 5♥ 6♣ 6♦ 9♥ J♦", "2♥ 4♠ 4♦ 5♣ 10♦ A♠", "3♥ 7♣ 7♦ 8♠ K♠ K♣", "2♠ 2♣ 6♠ 8♦ 8♥ Q♦",
               "5♦ 7♠ 7♥ 10♣ J♠ A♦", "2♦ 3♣ 4♣ 6♥ 8♣ Q♣"),
         5},
    };
    return deals[i];
}

// Counts confirmed by an independent model of the rules (tools/perft/perft.py).
// Any change to move generation or turn order changes them.
TEST(MoveCount, FixedDeals) {
    struct Case {
        int deal;
        unsigned depth;
        std::uint64_t sequences;
    };
    // Nobody drops out before round 4, so six moves make a round: depth 12 is two full rounds, 14
    // goes two moves into the third and 16 four moves.
    const Case cases[] = {
        {0, 6, 3708},     {0, 12, 7984229}, {1, 6, 284},    {1, 12, 650278},
        {1, 14, 7326475}, {2, 6, 220},      {2, 12, 96186}, {2, 16, 6453094},
    };
    for (const Case& c : cases) {
        const FixedDeal& d = deal(c.deal);
        EXPECT_EQ(countSequences(State(d.start, d.hands), c.depth), c.sequences)
            << d.name << " depth " << c.depth;
    }
}

}  // namespace
