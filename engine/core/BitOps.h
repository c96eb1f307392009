#pragma once

#include <bit>
#include <cstdint>

namespace engine_rokka {

// Number of set bits (0..64): one instruction where the code is compiled for
// a CPU with a population count (the playout loop is, see State::playOut),
// one library call elsewhere.
constexpr unsigned bitPopCount(std::uint64_t bits) {
    return static_cast<unsigned>(std::popcount(bits));
}

// Index of the lowest set bit; the word must not be 0.
constexpr unsigned lowestBitIndex(std::uint64_t bits) {
    return static_cast<unsigned>(std::countr_zero(bits));
}

}  // namespace engine_rokka
