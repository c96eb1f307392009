/*
 * Folds a finished deal into the stored counters and maxima through the typed data items, and
 * reads them back from there; nothing is cached in between.
 */
#include "components/Records.h"

#include <algorithm>

#include "ZUDataHandler.h"
#include "components/DataItems.h"

namespace rokka {

void recordDeal(const DealRecord& deal) {
    // Counted before the early return for a lost deal, so losses add to the difficulty's count
    // too.
    zu::getAndSet<data::DealsAtDifficulty>([](unsigned& count) { ++count; }, deal.difficulty);
    if (!deal.won) {
        zu::set<data::WinStreak>(0u);
        return;
    }
    unsigned streak = 0;
    // The callback copies out the incremented value: a streak of 4 becomes 5, and a stored longest
    // of 4 is then raised to 5.
    zu::getAndSet<data::WinStreak>([&streak](unsigned& count) { streak = ++count; });
    if (streak > zu::get<data::LongestWinStreak>()) {
        zu::set<data::LongestWinStreak>(streak);
    }
    if (deal.settlement > zu::get<data::BestWin>()) {
        zu::set<data::BestWin>(deal.settlement);
    }
    if (deal.stake > zu::get<data::BiggestStakeWon>()) {
        zu::set<data::BiggestStakeWon>(deal.stake);
    }
}

Records readRecords() {
    Records records;
    // A negative stored value reads as 0.
    records.bestWin = std::max<std::int64_t>(0, zu::get<data::BestWin>());
    records.longestWinStreak = zu::get<data::LongestWinStreak>();
    records.winStreak = zu::get<data::WinStreak>();
    records.biggestStakeWon = std::max<std::int64_t>(0, zu::get<data::BiggestStakeWon>());
    return records;
}

unsigned dealsAtDifficulty(unsigned difficulty) {
    return zu::get<data::DealsAtDifficulty>(difficulty);
}

}  // namespace rokka
