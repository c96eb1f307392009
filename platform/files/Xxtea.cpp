/*
 * Enciphers byte strings as blocks of 32-bit words under a 128-bit key. encrypt packs the bytes
 * and their count into words and scrambles them with encryptWords; decrypt undoes that with
 * decryptWords, then uses the count and the padding to judge whether the block was made under this
 * key. Both word loops share mix and rely on unsigned arithmetic wrapping modulo 2^32.
 */
#include "platform/files/Xxtea.h"

namespace platform::xxtea {
namespace {

constexpr std::uint32_t kDelta = 0x9e3779b9;

// Since e is 0 to 3, the index (p & 3) ^ e stays within the four key words.
std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::uint32_t p,
                  std::uint32_t e, const Key& key) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

}  // namespace

Key makeKey(std::string_view text) {
    Key key{};
    for (std::size_t i = 0; i < 16 && i < text.size(); ++i) {
        key[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]))
                      << (8 * (i % 4));
    }
    return key;
}

void encryptWords(std::span<std::uint32_t> v, const Key& key) {
    const std::uint32_t n = static_cast<std::uint32_t>(v.size());
    if (n < 2) {
        return;
    }
    // Short blocks get more rounds: 32 for two words, 23 for three, 6 from 53 words on.
    std::uint32_t rounds = 6 + 52 / n;
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = 0;
        for (; p < n - 1; ++p) {
            const std::uint32_t y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        // The block is a ring: the last word, with p now n - 1, takes the already changed v[0] as
        // its next neighbour.
        const std::uint32_t y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    }
}

void decryptWords(std::span<std::uint32_t> v, const Key& key) {
    const std::uint32_t n = static_cast<std::uint32_t>(v.size());
    if (n < 2) {
        return;
    }
    std::uint32_t rounds = 6 + 52 / n;
    // Starts at the sum encryption ended with and walks the words from last to first, so mix sees
    // the same neighbours as when the word was enciphered.
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t p = n - 1;
        for (; p > 0; --p) {
            const std::uint32_t z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        const std::uint32_t z = v[n - 1];
        y = v[0] -= mix(y, z, sum, p, e, key);
        sum -= kDelta;
    }
}

std::vector<std::uint8_t> encrypt(std::span<const std::uint8_t> plain, const Key& key) {
    const std::size_t dataWords = (plain.size() + 3) / 4;
    // Empty input still takes two words, because encryptWords leaves a single word unchanged.
    std::vector<std::uint32_t> words(std::max<std::size_t>(dataWords + 1, 2), 0);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(plain[i]) << (8 * (i % 4));
    }
    words.back() = static_cast<std::uint32_t>(plain.size());
    encryptWords(words, key);
    std::vector<std::uint8_t> out(words.size() * 4);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decrypt(std::span<const std::uint8_t> cipher,
                                                 const Key& key) {
    if (cipher.size() < 8 || cipher.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> words(cipher.size() / 4, 0);
    for (std::size_t i = 0; i < cipher.size(); ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(cipher[i]) << (8 * (i % 4));
    }
    decryptWords(words, key);
    const std::size_t length = words.back();
    const std::size_t dataWords = (length + 3) / 4;
    // The count must fit the block: 12 bytes are three words, so only counts 5 to 8 pass. This
    // comes before the allocation, as a wrong key yields an arbitrary count.
    if (std::max<std::size_t>(dataWords + 1, 2) != words.size()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    // The padding must be zero, or this was not our block.
    for (std::size_t i = length; i < dataWords * 4; ++i) {
        if (static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4))) != 0) {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace platform::xxtea
