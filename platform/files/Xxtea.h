#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform::xxtea {

using Key = std::array<std::uint32_t, 4>;

// The key of a key text: its first 16 bytes, zero-padded, as four
// little-endian words.
Key makeKey(std::string_view text);

// The corrected block TEA (XXTEA) of Wheeler and Needham over n >= 2 words,
// in place. Fewer than two words are left as they are.
void encryptWords(std::span<std::uint32_t> words, const Key& key);
void decryptWords(std::span<std::uint32_t> words, const Key& key);

// Byte strings: the bytes, zero-padded to whole words, followed by one word
// holding the byte count, all enciphered as little-endian words (so the
// result is at least 8 bytes and a multiple of 4).
std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t> plain, const Key& key);
// Null when the input is not such a block under this key.
std::optional<std::vector<std::uint8_t>> decrypt(std::span<const std::uint8_t> cipher,
                                                 const Key& key);

}  // namespace platform::xxtea
