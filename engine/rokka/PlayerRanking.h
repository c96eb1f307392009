#pragma once

#include <cstdint>

namespace engine_rokka::rokka {

// Result of a seat in a deal; any value but Unfinished means the seat is done.
enum class PlayerRanking : std::int32_t {
    Unfinished = 0,
    Won = 1,
    Lost = 2,
    GucTung = 3,
    ToiTrang = 4,
    ToiTrangLost = 5,
    DenLang = 6,
    // Only announced in a finished event, never stored in a seat.
    Spared = 7,
};

// A special hand found at the deal; a smaller non-zero value wins over a larger.
enum class InstantWin : std::int32_t {
    NoInstantWin = 0,
    Foak = 1,
    AllCardSameSuit = 2,
    AllCardLessThan6 = 3,
};

}  // namespace engine_rokka::rokka
