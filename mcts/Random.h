#pragma once

#include <cstdint>
#include <random>
#include <type_traits>
#include <utility>

namespace mcts_rokka::random {

// One value from the system random device.
inline std::uint32_t readRandomDevice() {
    std::random_device device("/dev/urandom");
    return device();
}

// A seed for the minimal-standard engine: never 0, which would make it stick.
inline std::uint_fast32_t minstdSeed() {
    const std::uint_fast32_t seed = readRandomDevice() % 2147483647u;
    return seed == 0 ? 1 : seed;
}

// The rules and the search each draw from their own engine ("process-wide" in
// the sense that every caller of one kind shares the engine kind and seeding).
// Search tasks call them from several threads at once, so each thread owns its
// instance of every engine, seeded from the random device on first use in that
// thread: draws never race and never need a lock. `Tag` keeps the engines of
// different purposes apart so that one purpose's draws never shift another's.
template <class Tag>
std::minstd_rand& minstdEngine() {
    thread_local std::minstd_rand engine(minstdSeed());
    return engine;
}

template <class Tag>
std::mt19937& mt19937Engine() {
    thread_local std::mt19937 engine(readRandomDevice());
    return engine;
}

// Draws from an engine's raw values, written out here so that a seeded
// search draws the same on every standard library (whose distributions may
// differ from one to another; the engines are the same everywhere).

// A value in [0, bound), bound > 0: the engine's values cut into `bound`
// equal runs, a draw in the incomplete last run drawn again, so every value
// is as likely (the one division per call keeps the playouts' pace).
template <class Engine>
std::uint32_t below(Engine& engine, std::uint32_t bound) {
    using Wide = std::conditional_t<(static_cast<std::uint64_t>(Engine::max() - Engine::min()) <
                                     0xFFFFFFFFull),
                                    std::uint32_t, std::uint64_t>;
    const Wide range = static_cast<Wide>(Engine::max() - Engine::min()) + 1;
    const Wide scaling = range / bound;
    const Wide past = scaling * bound;
    Wide value;
    do {
        value = static_cast<Wide>(engine() - Engine::min());
    } while (value >= past);
    return static_cast<std::uint32_t>(value / scaling);
}

// A value in [0, 1).
template <class Engine>
double unit(Engine& engine) {
    const double range = static_cast<double>(Engine::max() - Engine::min()) + 1.0;
    return static_cast<double>(engine() - Engine::min()) / range;
}

// Fisher-Yates, from the back.
template <class Iterator, class Engine>
void shuffle(Iterator first, Iterator last, Engine& engine) {
    for (auto n = static_cast<std::uint32_t>(last - first); n > 1; --n) {
        std::swap(first[n - 1], first[below(engine, n)]);
    }
}

// Fixed seeds for this thread's engines of one purpose, so that a test can
// replay a search draw for draw.
template <class Tag>
void seedEngines(std::uint32_t seed) {
    minstdEngine<Tag>().seed(seed == 0 ? 1 : seed);
    mt19937Engine<Tag>().seed(seed);
}

}  // namespace mcts_rokka::random
