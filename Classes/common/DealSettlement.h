#pragma once

#include <cstdint>

namespace rokka {

// What a seat's final points of a deal come to in chips: points x the stake
// fixed when the deal started, and under the lucky star (data item 25) a win
// of the human's seat counts twice; a loss never does. The seats' credits,
// their floating change and the run's settled line all come from here, so
// they double the same wins.
class DealSettlement {
public:
    // The human's seat, the one the lucky star plays for.
    static constexpr unsigned kHumanSeat = 0;

    // points x the deal's stake (DealStake::current()).
    static std::int64_t ofPoints(std::int64_t points);
    // The lucky star doubles this change of `seat`; asked of a change it
    // doubled, the answer is the same.
    static bool isDoubled(unsigned seat, std::int64_t change);
    // The change as credited: twice `change` where the lucky star doubles it.
    static std::int64_t credited(unsigned seat, std::int64_t change);
    // credited(seat, ofPoints(points)).
    static std::int64_t ofFinalPoints(unsigned seat, std::int64_t points);
};

}  // namespace rokka
