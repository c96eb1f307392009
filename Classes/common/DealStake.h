#pragma once

#include <cstdint>
#include <optional>

namespace rokka {

// The stake of the deal in progress. The game driver fixes it when a deal
// starts, so a level changed in the betting dialog during a deal applies from
// the next deal on, and a player cannot raise the stake once a win is sure.
class DealStake {
public:
    // Fixes the stake of the current betting level (data item 16).
    static void begin();
    // Fixes a given stake: a saved deal goes on at the stake it was dealt at.
    static void begin(std::int64_t stake);
    // No deal in progress: settlements read the current level.
    static void clear();
    // The fixed stake, or the current level's when none is fixed.
    static std::int64_t current();
    static std::optional<std::int64_t> fixed();

    // The stake of the current betting level; a level above the last uses the last.
    static std::int64_t ofCurrentLevel();
};

}  // namespace rokka
