/*
 * Converts a seat's points to chips by the deal's stake, then doubles the result for a qualifying
 * win.
 */
#include "common/DealSettlement.h"

#include "ZUDataHandler.h"
#include "common/DealStake.h"
#include "components/DataItems.h"

namespace rokka {

std::int64_t DealSettlement::ofPoints(std::int64_t points) {
    return points * DealStake::current();
}

bool DealSettlement::isDoubled(unsigned seat, std::int64_t change) {
    return seat == kHumanSeat && change >= 1 && zu::get<data::DoubleWinnings>();
}

std::int64_t DealSettlement::credited(unsigned seat, std::int64_t change) {
    return isDoubled(seat, change) ? change * 2 : change;
}

std::int64_t DealSettlement::ofFinalPoints(unsigned seat, std::int64_t points) {
    // At a stake of 100, 3 points make 300, credited as 600 if doubled; -3 points stay -300.
    return credited(seat, ofPoints(points));
}

}  // namespace rokka
