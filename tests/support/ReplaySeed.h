#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// The seed of a test that draws its moments at random: the environment
// variable's value when it holds one (a failure replayed), else a fresh one.
// Either way the seed is printed and recorded before anything is drawn, so a
// run that fails, or even stops half-way, names the run that repeats it.
inline unsigned replaySeed(const char* variable) {
    unsigned seed = 0;
    const char* given = std::getenv(variable);
    if (given != nullptr && *given != '\0') {
        errno = 0;
        char* end = nullptr;
        const unsigned long value = std::strtoul(given, &end, 10);
        if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) {
            ADD_FAILURE() << variable << "=" << given << " is no seed (a number below 2^32)";
        } else {
            seed = static_cast<unsigned>(value);
        }
    } else {
        seed = std::random_device{}();
    }
    std::printf("seed %u (replay with %s=%u)\n", seed, variable, seed);
    std::fflush(stdout);
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    return seed;
}
