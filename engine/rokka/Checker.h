#pragma once

#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {

class Checker {
public:
    // a beats b: same suit, higher rank. Nothing beats the no-card value,
    // whose rank part exceeds every real rank.
    static constexpr bool isGreaterThan(RokkaCard a, RokkaCard b) {
        return ((a.getValue() ^ b.getValue()) & 3u) == 0 &&
               (a.getValue() >> 2) > (b.getValue() >> 2);
    }

    static constexpr bool isExistAce(RokkaCardCollection set) {
        return (set.getMask() & kAcesMask) != 0;
    }
};

}  // namespace engine_rokka::rokka
