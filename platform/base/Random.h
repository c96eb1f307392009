#pragma once

#include <concepts>
#include <cstdint>

namespace platform {

// Uniform random numbers for game code, safe from any thread (each thread
// draws from its own engine seeded from the random device).

// An integer in [min, max], both inclusive; min > max swaps them.
std::int64_t randomInt(std::int64_t min, std::int64_t max);
// A float in [min, max); min > max swaps them.
float randomFloat(float min, float max);
// A float in [0, 1).
float random01();

template <std::integral T>
T random(T min, T max) {
    return static_cast<T>(
        randomInt(static_cast<std::int64_t>(min), static_cast<std::int64_t>(max)));
}
template <std::floating_point T>
T random(T min, T max) {
    return static_cast<T>(randomFloat(static_cast<float>(min), static_cast<float>(max)));
}

// Reseeds the calling thread's engine (for reproducible tests).
void seedRandom(std::uint64_t seed);

}  // namespace platform
