#pragma once

#include <cstdint>

namespace rokka {

// The player's own records, kept in the data file beside the statistics
// (data items 45 to 49): the most chips won in one deal, the longest run of
// deals won, the highest stake of a deal won and the deals played at each
// difficulty. The table reports every deal of seat 0 once, when it ends.
struct DealRecord {
    unsigned difficulty = 0;
    std::int64_t stake = 0;
    // Seat 0's chips from the deal, the lucky star's doubling included.
    std::int64_t settlement = 0;
    // Seat 0 finished first (won, or an instant win).
    bool won = false;
};

void recordDeal(const DealRecord& deal);

struct Records {
    std::int64_t bestWin = 0;
    unsigned longestWinStreak = 0;
    unsigned winStreak = 0;
    std::int64_t biggestStakeWon = 0;
};

Records readRecords();
// Deals played at difficulty 1 to 6 (the expert).
unsigned dealsAtDifficulty(unsigned difficulty);

}  // namespace rokka
