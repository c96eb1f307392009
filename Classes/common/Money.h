#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Language.h"

namespace rokka {

// Chips are signed 64-bit counts; only seat 0 keeps its balance between games.
inline constexpr std::int64_t kStartingChips = 50000;
inline constexpr std::int64_t kMoneyDialogPlayBonus = 5000;
inline constexpr std::int64_t kVideoReward = 50000;
// Leaving a game in progress costs this many stakes of the selected level.
inline constexpr std::int64_t kLeavePenaltyStakes = 10;

inline constexpr std::size_t kBettingLevelCount = 12;

// The stake of each betting level, strictly increasing. The two highest are
// the float-rounded values the game has always used (99,999,997,952 and
// 999,999,995,904), so that stored balances and stakes keep their relation.
std::array<std::int64_t, kBettingLevelCount> getBettingMoneys();

// A computer seat's fresh balance: stake x 10 x k, k uniform in [4, 18].
std::int64_t generateInitialMoney(std::int64_t stake);

// The compact chip text of every chip label: at most four digits, rounded to
// three decimals and then truncated, with K, M, B, T or Q per power of 1000
// ("1.5K", "123.4K", "1000M"). withSign puts "+" before positive amounts and
// writes zero as "±0".
std::string formatMoney(std::int64_t amount, bool withSign);

// The whole amount with its digits grouped by three, the way each language
// writes it: English "2,000", Vietnamese "2.000". withSign puts "+" before
// positive amounts.
std::string formatChips(std::int64_t amount, bool withSign, Language language);
// The same in the language the player has chosen.
std::string formatChips(std::int64_t amount, bool withSign);

}  // namespace rokka
