#include "engine/rokka/FaceDownRedeal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

#include "engine/core/BitOps.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

struct FaceDownRedealEngineTag {};

std::atomic<std::uint64_t> fallbacks{0};

}  // namespace

namespace {

constexpr std::uint64_t kEveryCard = (std::uint64_t{1} << 52) - 1;

// The cards the mover has not seen: other seats' hands and folds and the
// cards never dealt, as one set that is the same at every table that
// shows the mover the same.
std::uint64_t unseenBy(const State& state, unsigned mover) {
    std::uint64_t seen = state.getPlayerState(mover).getDealtCollection().getMask();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const PlayerState& player = state.getPlayerState(seat);
        seen |= player.played_card_collection.getMask();
        for (const RokkaCard shown : {player.trung_card, player.xo_card}) {
            if (!shown.isNone()) {
                seen |= std::uint64_t{1} << shown.getValue();
            }
        }
    }
    return kEveryCard & ~seen;
}

}  // namespace

State FaceDownRedeal::redeal(const State& state) {
    const unsigned mover = state.getNextPlayerIndex();
    const ObservedMoves observed = ObservedMoves::ofEverySeat(state);
    const HandInference shows = HandInference::fromState(state, false);

    // Listed in card order, so that the draws depend on the set alone.
    std::array<RokkaCard, 52> pool{};
    unsigned poolSize = 0;
    for (std::uint64_t bits = unseenBy(state, mover); bits != 0; bits &= bits - 1) {
        pool[poolSize++] = RokkaCard(lowestBitIndex(bits));
    }
    // How many unseen cards each seat holds or folded: that much it shows.
    std::array<unsigned, State::kPlayerCount> sizes{};
    std::array<std::uint64_t, State::kPlayerCount> faceUp{};
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        const PlayerState& player = state.getPlayerState(seat);
        if (seat != mover) {
            sizes[seat] = player.collection.count() + player.thieped_card_collection.count();
            faceUp[seat] = player.played_card_collection.getMask();
            for (const RokkaCard shown : {player.trung_card, player.xo_card}) {
                if (!shown.isNone()) {
                    faceUp[seat] |= std::uint64_t{1} << shown.getValue();
                }
            }
        }
    }

    auto& engine = mcts_rokka::random::minstdEngine<FaceDownRedealEngineTag>();
    const auto deal = [&](bool foldsAgree) -> std::optional<State> {
        mcts_rokka::random::shuffle(pool.begin(), pool.begin() + poolSize, engine);
        std::array<std::uint64_t, State::kPlayerCount> unknown{};
        unsigned next = 0;
        for (unsigned seat = State::kPlayerCount; seat-- > 0;) {
            for (unsigned k = 0; k < sizes[seat]; ++k) {
                unknown[seat] |= std::uint64_t{1} << pool[next++].getValue();
            }
        }
        std::array<PlayerState::OrderedCards, State::kPlayerCount> folds{};
        for (unsigned i = 0; i < observed.size(); ++i) {
            const ObservedMoves::Move& m = observed[i];
            if (m.seat == mover || !m.folded) {
                continue;
            }
            // Its hand then: what it has not folded yet of its unseen cards,
            // and the face-up cards it gave from here on.
            const std::uint64_t held = unknown[m.seat] | (m.givenFromHere & faceUp[m.seat]);
            std::uint64_t candidates = unknown[m.seat];
            if (foldsAgree) {
                candidates &= Generator(RokkaCardCollection(held), m.toBeat).thiepMask();
            }
            if (candidates == 0) {
                return std::nullopt;
            }
            std::uint64_t bits = candidates;
            for (unsigned skip = mcts_rokka::random::below(engine, bitPopCount(candidates));
                 skip > 0; --skip) {
                bits &= bits - 1;
            }
            const unsigned card = lowestBitIndex(bits);
            unknown[m.seat] &= ~(std::uint64_t{1} << card);
            folds[m.seat].push_back(RokkaCard(card));
        }
        State copy = state;
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            if (sizes[seat] == 0) {
                continue;
            }
            copy.setCollection(seat, RokkaCardCollection(unknown[seat]));
            copy.setFoldedCards(seat, folds[seat]);
        }
        if (foldsAgree && !shows.allows(copy)) {
            return std::nullopt;
        }
        copy.checkInstantWin(0);
        if (copy.getInstantWin() != InstantWin::NoInstantWin) {
            return std::nullopt;
        }
        return copy;
    };
    for (unsigned attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (auto world = deal(true)) {
            return *world;
        }
    }
    // Every fold and show the table saw is still honoured by the real
    // deal, so a fit exists but is too rare to draw: deal as fairly without
    // them rather than fall back on the cards that lie face down.
    fallbacks.fetch_add(1, std::memory_order_relaxed);
    for (;;) {
        if (auto world = deal(false)) {
            return *world;
        }
    }
}

void FaceDownRedeal::seedThisThread(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<FaceDownRedealEngineTag>(seed);
}

std::uint64_t FaceDownRedeal::fallbackCount() {
    return fallbacks.load(std::memory_order_relaxed);
}

}  // namespace engine_rokka::rokka
