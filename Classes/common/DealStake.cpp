/*
 * Holds one optional stake for the whole process, which begin() fills and clear() empties;
 * current() falls back to the betting level's stake.
 */
#include "common/DealStake.h"

#include <algorithm>

#include "ZUDataHandler.h"
#include "common/Money.h"
#include "components/DataItems.h"

namespace rokka {

namespace {

std::optional<std::int64_t>& stake() {
    static std::optional<std::int64_t> fixedStake;
    return fixedStake;
}

}  // namespace

void DealStake::begin() {
    stake() = ofCurrentLevel();
}

void DealStake::begin(std::int64_t fixedStake) {
    stake() = fixedStake;
}

void DealStake::clear() {
    stake().reset();
}

std::int64_t DealStake::current() {
    return stake().value_or(ofCurrentLevel());
}

std::optional<std::int64_t> DealStake::fixed() {
    return stake();
}

std::int64_t DealStake::ofCurrentLevel() {
    const auto stakes = getBettingMoneys();
    // Of 5 stakes, level 7 reads index 4; the list must not be empty, or size() - 1 wraps around.
    const unsigned level =
        std::min<unsigned>(zu::get<data::BettingLevel>(), static_cast<unsigned>(stakes.size() - 1));
    return stakes[level];
}

}  // namespace rokka
