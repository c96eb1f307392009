#pragma once

#include <bit>
#include <cstdint>

namespace engine_rokka {

// Number of set bits (0..64), branch-free over the two 32-bit halves.
constexpr unsigned bitPopCount(std::uint64_t bits) {
    return static_cast<unsigned>(std::popcount(static_cast<std::uint32_t>(bits)) +
                                 std::popcount(static_cast<std::uint32_t>(bits >> 32)));
}

// Index of the lowest set bit; the word must not be 0.
constexpr unsigned lowestBitIndex(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
}

}  // namespace engine_rokka
