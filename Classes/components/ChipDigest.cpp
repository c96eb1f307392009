#include "components/ChipDigest.h"

#include <cstdint>
#include <random>

#include "BuildSettings.h"
#include "ZUDigest.h"

namespace rokka {

namespace {

// Fisher-Yates over the raw outputs of the 32-bit Mersenne Twister with an
// unbiased rejection draw. Written out rather than std::shuffle, whose
// algorithm each standard library (and version) chooses for itself: a changed
// permutation would reset every player's stored chips.
void permute(std::string& text, std::mt19937& engine) {
    for (std::size_t i = text.size(); i-- > 1;) {
        const std::uint64_t bound = i + 1;
        const std::uint64_t limit = (std::uint64_t{1} << 32) / bound * bound;
        std::uint64_t draw = engine();
        while (draw >= limit) {
            draw = engine();
        }
        std::swap(text[i], text[static_cast<std::size_t>(draw % bound)]);
    }
}

}  // namespace

std::string getChipDigest(const std::string& balanceText) {
    std::mt19937 engine(build::kChipShuffleSeed);
    std::string saltA = build::kChipSaltA;
    std::string saltB = build::kChipSaltB;
    permute(saltA, engine);
    permute(saltB, engine);
    return zu::generateSha1(saltA + balanceText + saltB);
}

}  // namespace rokka
