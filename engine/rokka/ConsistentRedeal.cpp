/*
 * Deals new hidden hands into a copy of a position, leaving out the cards its inferences exclude.
 * A redeal call reduces the state to a Key, countsFor returns this thread's Counts for it,
 * building them when the key has changed, and drawWorld samples hands from those counts. The
 * counts must be feasible before anything is drawn from them. The counts, the engine and the
 * refused key belong to one thread, while the two statistics counters are shared.
 */
#include "engine/rokka/ConsistentRedeal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <random>
#include <vector>

#include "engine/core/BitOps.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

struct ConsistentRedealEngineTag {};

std::atomic<std::uint64_t> fallbacks{0};
std::atomic<std::uint64_t> relaxations{0};

// Held as doubles because 21! no longer fits 64 bits, while 52! is about 8e67. Large values may be
// rounded, which the sampling in drawHands allows for.
constexpr std::array<double, 53> kFactorials = [] {
    std::array<double, 53> f{};
    f[0] = 1.0;
    for (unsigned n = 1; n < f.size(); ++n) {
        f[n] = f[n - 1] * n;
    }
    return f;
}();

// What the counts of one position depend on: the hidden cards, who holds how
// many and what each may not hold.
struct Key {
    std::uint64_t pool = 0;
    std::array<std::uint64_t, State::kPlayerCount> excluded{};
    std::array<std::uint8_t, State::kPlayerCount> sizes{};
    friend bool operator==(const Key&, const Key&) = default;
};

// The counts for one position. A load is how many of the restricted cards
// each hidden seat has been given so far, numbered in mixed radix (seat j's
// digit runs 0..size_j). ways[i * loads + load] is the number of whole deals
// that complete a placement of the first i restricted cards with that load.
struct Counts {
    Key key;
    bool built = false;
    bool feasible = false;
    unsigned seatCount = 0;
    std::array<unsigned, State::kPlayerCount> seats{};
    std::array<unsigned, State::kPlayerCount> sizes{};
    std::array<unsigned, State::kPlayerCount> strides{};
    unsigned loads = 1;
    // Restricted cards, each with the hidden seats (bits over `seats`) that
    // may hold it.
    unsigned restrictedCount = 0;
    std::array<RokkaCard, 52> restricted{};
    std::array<std::uint8_t, 52> allowed{};
    unsigned freeCount = 0;
    std::array<RokkaCard, 52> free{};
    std::vector<double> ways;
    ObservedMoves observed;

    void build(const Key& k, unsigned mover);
};

void Counts::build(const Key& k, unsigned mover) {
    key = k;
    built = true;
    feasible = false;
    seatCount = 0;
    loads = 1;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        // An empty hand takes no card. Kept in, it would add a seat bit whose exclusions make free
        // cards look restricted.
        if (seat == mover || k.sizes[seat] == 0) {
            continue;
        }
        seats[seatCount] = seat;
        sizes[seatCount] = k.sizes[seat];
        // Sizes 3, 2 and 4 give strides 1, 4 and 12 and 60 loads; the load (2, 1, 0) is then index
        // 2 + 4 = 6.
        strides[seatCount] = loads;
        loads *= sizes[seatCount] + 1;
        ++seatCount;
    }
    restrictedCount = 0;
    freeCount = 0;
    for (std::uint64_t bits = k.pool; bits != 0; bits &= bits - 1) {
        const unsigned value = lowestBitIndex(bits);
        const std::uint64_t bit = std::uint64_t{1} << value;
        std::uint8_t mayHold = 0;
        for (unsigned j = 0; j < seatCount; ++j) {
            if ((k.excluded[seats[j]] & bit) == 0) {
                mayHold |= static_cast<std::uint8_t>(1u << j);
            }
        }
        if (mayHold == (1u << seatCount) - 1) {
            free[freeCount++] = RokkaCard(value);
        } else if (mayHold == 0) {
            // No hidden seat may hold this card, so no deal agrees. ways still has its old content
            // here, so callers must test feasible first.
            return;
        } else {
            restricted[restrictedCount] = RokkaCard(value);
            allowed[restrictedCount++] = mayHold;
        }
    }

    // The last layer: the free cards fill what is left of every hand in
    // freeCount! / prod(left_j!) ways (exchangeable, so any order will do).
    ways.assign(static_cast<std::size_t>(restrictedCount + 1) * loads, 0.0);
    double* last = ways.data() + static_cast<std::size_t>(restrictedCount) * loads;
    std::array<unsigned, State::kPlayerCount> load{};
    for (unsigned index = 0; index < loads; ++index) {
        unsigned left = 0;
        double divisor = 1.0;
        for (unsigned j = 0; j < seatCount; ++j) {
            left += sizes[j] - load[j];
            divisor *= kFactorials[sizes[j] - load[j]];
        }
        // The hand sizes add up to the pool, so this holds just where the load adds up to
        // restrictedCount; other loads keep 0. With 3 free cards and 2 and 1 places left, the
        // entry is 6 / (2 * 1) = 3.
        if (left == freeCount) {
            last[index] = kFactorials[freeCount] / divisor;
        }
        // Steps the digits of load along with index: with sizes 3 and 2, (3, 0) at index 3 becomes
        // (0, 1) at index 4.
        for (unsigned j = 0; j < seatCount && ++load[j] > sizes[j]; ++j) {
            load[j] = 0;
        }
    }
    // Giving card i to seat j leads to the next layer, with one more in digit j, so an entry sums
    // over the seats that can take the card. Working backwards has that layer ready.
    for (unsigned i = restrictedCount; i-- > 0;) {
        double* layer = ways.data() + static_cast<std::size_t>(i) * loads;
        const double* next = layer + loads;
        load.fill(0);
        for (unsigned index = 0; index < loads; ++index) {
            double sum = 0.0;
            for (unsigned j = 0; j < seatCount; ++j) {
                // Without the room test, a full digit would carry into the next seat's or run past
                // the layer.
                if ((allowed[i] >> j & 1u) != 0 && load[j] < sizes[j]) {
                    sum += next[index + strides[j]];
                }
            }
            layer[index] = sum;
            for (unsigned j = 0; j < seatCount && ++load[j] > sizes[j]; ++j) {
                load[j] = 0;
            }
        }
    }
    feasible = ways[0] > 0.0;
}

// One position is cached per thread, so a call with another key overwrites the counts behind a
// reference returned earlier.
Counts& countsFor(const Key& key, const State& state) {
    thread_local Counts counts;
    if (!counts.built || !(counts.key == key)) {
        counts.build(key, state.getNextPlayerIndex());
        counts.observed = ObservedMoves::fromState(state);
    }
    return counts;
}

// The pool has to be complete before the exclusions are cut down to it. The cut keeps cards that
// are not hidden from making equal positions look different and forcing a rebuild.
Key keyFor(const State& state, const HandInference& inference) {
    const unsigned mover = state.getNextPlayerIndex();
    Key key;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != mover) {
            key.pool |= state.getCollection(seat).getMask();
        }
    }
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != mover) {
            key.sizes[seat] = static_cast<std::uint8_t>(state.getCollection(seat).count());
            key.excluded[seat] = inference.excluded(seat).getMask() & key.pool;
        }
    }
    return key;
}

using Hands6 = std::array<RokkaCardCollection, State::kPlayerCount>;

// One agreeing deal of the hidden cards, by seat.
template <class Engine>
Hands6 drawHands(Counts& counts, Engine& engine) {
    Hands6 hands{};
    std::array<unsigned, State::kPlayerCount> load{};
    unsigned index = 0;
    for (unsigned i = 0; i < counts.restrictedCount; ++i) {
        const double* next = counts.ways.data() + static_cast<std::size_t>(i + 1) * counts.loads;
        // The entry at this load is the sum of the seats' weights below. With weights 6 and 2 and
        // a draw of 6.5, the first seat is passed, 0.5 remains, and the second is chosen.
        double draw = mcts_rokka::random::unit(engine) *
                      counts.ways[static_cast<std::size_t>(i) * counts.loads + index];
        // Some seat is always chosen: the entry is positive at the start because the position is
        // feasible, and stays so because seats without weight are skipped.
        unsigned chosen = counts.seatCount;
        for (unsigned j = 0; j < counts.seatCount; ++j) {
            if ((counts.allowed[i] >> j & 1u) == 0 || load[j] >= counts.sizes[j]) {
                continue;
            }
            const double w = next[index + counts.strides[j]];
            if (w <= 0.0) {
                continue;
            }
            // The last seat with any weight takes the rounding's rest.
            chosen = j;
            if (draw < w) {
                break;
            }
            draw -= w;
        }
        hands[counts.seats[chosen]].addCard(counts.restricted[i]);
        ++load[chosen];
        index += counts.strides[chosen];
    }
    mcts_rokka::random::shuffle(counts.free.begin(), counts.free.begin() + counts.freeCount,
                                engine);
    // The places left add up to freeCount, since other loads have weight 0 in the last layer, so
    // next stays within the shuffled cards.
    unsigned next = 0;
    for (unsigned j = 0; j < counts.seatCount; ++j) {
        for (unsigned k = load[j]; k < counts.sizes[j]; ++k) {
            hands[counts.seats[j]].addCard(counts.free[next++]);
        }
    }
    return hands;
}

// One agreeing world of the position, weighed by the model when the moves
// of seats outside `skippedSeats` were seen.
State drawWorld(const State& state, Counts& counts, const OpponentModel& model,
                unsigned skippedSeats) {
    auto& engine = mcts_rokka::random::minstdEngine<ConsistentRedealEngineTag>();
    constexpr unsigned kMaxCandidates = 32;
    bool weighed = false;
    for (unsigned i = 0; i < counts.observed.size() && !weighed; ++i) {
        weighed = (skippedSeats >> counts.observed[i].seat & 1u) == 0;
    }
    // Clamped to the length of the arrays: 0 counts as 1, and 100 as 32.
    const unsigned candidates =
        weighed ? std::min(std::max(model.candidates, 1u), kMaxCandidates) : 1;
    std::array<Hands6, kMaxCandidates> drawn;
    std::array<double, kMaxCandidates> weights{};
    for (unsigned attempt = 0; attempt < ConsistentRedeal::kMaxAttempts; ++attempt) {
        unsigned kept = 0;
        if (candidates > 1) {
            double total = 0.0;
            for (unsigned k = 0; k < candidates; ++k) {
                drawn[k] = drawHands(counts, engine);
                weights[k] = counts.observed.likelihood(drawn[k], model.smallShare, skippedSeats);
                total += weights[k];
            }
            double draw = mcts_rokka::random::unit(engine) * total;
            // Stopping at the last candidate absorbs rounding and also covers likelihoods that are
            // all 0, where the last one is kept. Weights 1 and 3 with a draw of 2.5 keep the
            // second.
            for (kept = 0; kept + 1 < candidates && draw >= weights[kept]; ++kept) {
                draw -= weights[kept];
            }
        } else {
            drawn[0] = drawHands(counts, engine);
        }
        State copy = state;
        for (unsigned j = 0; j < counts.seatCount; ++j) {
            copy.setCollection(counts.seats[j], drawn[kept][counts.seats[j]]);
        }
        // The check has to run again on the new hands before its result is read; a rejected world
        // costs a whole new set of candidates.
        copy.checkInstantWin(0);
        if (copy.getInstantWin() == InstantWin::NoInstantWin) {
            return copy;
        }
    }
    return state;
}

}  // namespace

State ConsistentRedeal::redeal(const State& state, const OpponentModel& model) {
    return redeal(state, HandInference::fromState(state), model);
}

State ConsistentRedeal::redeal(const State& state, const HandInference& inference,
                               const OpponentModel& model) {
    Counts& counts = countsFor(keyFor(state, inference), state);
    if (!counts.feasible) {
        fallbacks.fetch_add(1, std::memory_order_relaxed);
        return RandomizedNodeCreator::redeal(state);
    }
    return drawWorld(state, counts, model, 0);
}

State ConsistentRedeal::redeal(const State& state, const RedealInference& inference,
                               const OpponentModel& model) {
    // The last strict position no deal agreed with: the counts cached are
    // then the relaxed position's, and the strict ones are not built again.
    thread_local Key refused;
    thread_local bool hasRefused = false;
    const Key key = keyFor(state, inference.strict);
    if (!hasRefused || !(refused == key)) {
        // This refers to the same thread cache that the relaxed call below may overwrite, so it is
        // not used after this block.
        Counts& strict = countsFor(key, state);
        if (strict.feasible) {
            return drawWorld(state, strict, model, inference.strictSeats);
        }
        refused = key;
        hasRefused = true;
    }
    // Remembered refusals are counted too. When the relaxed position fails as well, the same
    // re-deal also adds to fallbacks.
    relaxations.fetch_add(1, std::memory_order_relaxed);
    return redeal(state, inference.relaxed, model);
}

void ConsistentRedeal::seedThisThread(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<ConsistentRedealEngineTag>(seed);
}

std::uint64_t ConsistentRedeal::fallbackCount() {
    return fallbacks.load(std::memory_order_relaxed);
}

std::uint64_t ConsistentRedeal::relaxedCount() {
    return relaxations.load(std::memory_order_relaxed);
}

}  // namespace engine_rokka::rokka
