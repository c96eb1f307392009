/*
 * Draws uniform integers and floats from a 64-bit Mersenne Twister that each thread creates on
 * first use, so seeding one thread leaves the sequences of the others alone.
 */
#include "platform/base/Random.h"

#include <random>
#include <utility>

namespace platform {
namespace {

std::mt19937_64& engine() {
    thread_local std::mt19937_64 e{std::random_device{}()};
    return e;
}

}  // namespace

std::int64_t randomInt(std::int64_t min, std::int64_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    return std::uniform_int_distribution<std::int64_t>(min, max)(engine());
}

float randomFloat(float min, float max) {
    if (min > max) {
        std::swap(min, max);
    }
    // A half-open range with equal bounds is empty, so the bound itself is returned.
    if (min == max) {
        return min;
    }
    return std::uniform_real_distribution<float>(min, max)(engine());
}

float random01() {
    return randomFloat(0.0f, 1.0f);
}

void seedRandom(std::uint64_t seed) {
    engine().seed(seed);
}

}  // namespace platform
