/*
 * Re-deals the other seats' hands together with their face-down folds. It pools both, deals each
 * seat as many cards as it held and folded, and replays the observed folds in order, taking each
 * folded card from the cards the rules would have let that seat fold. A deal is kept only if every
 * fold can be made, the result agrees with the inference and no special hand appears. After the
 * last failed attempt it counts a fallback and uses the consistent re-deal.
 */
#include "engine/rokka/FaceDownRedeal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <random>

#include "engine/core/BitOps.h"
#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

struct FaceDownRedealEngineTag {};

std::atomic<std::uint64_t> fallbacks{0};

}  // namespace

State FaceDownRedeal::redeal(const State& state) {
    const unsigned mover = state.getNextPlayerIndex();
    const ObservedMoves observed = ObservedMoves::fromState(state);
    const HandInference shows = HandInference::fromState(state, false);

    std::array<RokkaCard, 52> pool{};
    unsigned poolSize = 0;
    std::array<unsigned, State::kPlayerCount> sizes{};
    std::array<std::uint64_t, State::kPlayerCount> folded{};
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const PlayerState& player = state.getPlayerState(seat);
        if (seat == mover || player.collection.isEmpty()) {
            continue;
        }
        folded[seat] = player.thieped_card_collection.getMask();
        // Held and folded cards are mixed, so a card that was really folded may turn up in a hand
        // and the reverse. A seat with 4 cards left and 2 folded draws 6.
        const std::uint64_t unseen = player.collection.getMask() | folded[seat];
        sizes[seat] = bitPopCount(unseen);
        for (std::uint64_t bits = unseen; bits != 0; bits &= bits - 1) {
            pool[poolSize++] = RokkaCard(lowestBitIndex(bits));
        }
    }

    auto& engine = mcts_rokka::random::minstdEngine<FaceDownRedealEngineTag>();
    for (unsigned attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::shuffle(pool.begin(), pool.begin() + poolSize, engine);
        std::array<std::uint64_t, State::kPlayerCount> unknown{};
        unsigned next = 0;
        for (unsigned seat = State::kPlayerCount; seat-- > 0;) {
            for (unsigned k = 0; k < sizes[seat]; ++k) {
                unknown[seat] |= std::uint64_t{1} << pool[next++].getValue();
            }
        }
        std::array<PlayerState::OrderedCards, State::kPlayerCount> folds{};
        bool agrees = true;
        for (unsigned i = 0; i < observed.size() && agrees; ++i) {
            const ObservedMoves::Move& m = observed[i];
            if (!m.folded) {
                continue;
            }
            // Its hand then: what it has not folded yet of its dealt cards,
            // and the face-up cards it gave from here on.
            const std::uint64_t held = unknown[m.seat] | (m.givenFromHere & ~folded[m.seat]);
            // The second mask keeps the fold to dealt cards: a face-up card given later cannot
            // also have been folded.
            const std::uint64_t candidates =
                Generator(RokkaCardCollection(held), m.toBeat).thiepMask() & unknown[m.seat];
            // No card fits this fold, so the whole deal is dropped instead of repairing the one
            // hand.
            if (candidates == 0) {
                agrees = false;
                break;
            }
            std::uniform_int_distribution<unsigned> pick(0, bitPopCount(candidates) - 1);
            std::uint64_t bits = candidates;
            // Clears the lowest set bit once per skip. With candidates 1, 2 and 4 and a skip of 2,
            // cards 1 and 2 go and 4 is picked.
            for (unsigned skip = pick(engine); skip > 0; --skip) {
                bits &= bits - 1;
            }
            const unsigned card = lowestBitIndex(bits);
            // Removing the card keeps it from being folded twice, and what remains after the last
            // fold is the seat's current hand.
            unknown[m.seat] &= ~(std::uint64_t{1} << card);
            folds[m.seat].push_back(RokkaCard(card));
        }
        if (!agrees) {
            continue;
        }
        State copy = state;
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            if (sizes[seat] == 0) {
                continue;
            }
            copy.setCollection(seat, RokkaCardCollection(unknown[seat]));
            copy.setFoldedCards(seat, folds[seat]);
        }
        if (!shows.allows(copy)) {
            continue;
        }
        copy.checkInstantWin(0);
        if (copy.getInstantWin() == InstantWin::NoInstantWin) {
            return copy;
        }
    }
    fallbacks.fetch_add(1, std::memory_order_relaxed);
    return ConsistentRedeal::redeal(state);
}

void FaceDownRedeal::seedThisThread(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<FaceDownRedealEngineTag>(seed);
}

std::uint64_t FaceDownRedeal::fallbackCount() {
    return fallbacks.load(std::memory_order_relaxed);
}

}  // namespace engine_rokka::rokka
