#pragma once

#include <concepts>
#include <random>

#include "mcts/Random.h"

namespace mcts_rokka {

// An information-set tree's model of the other seats. By default every
// other seat searches as the searcher does, choosing by its own statistics,
// and every playout moves every seat at random. A seat that plays by a
// known rule is mispredicted that way: an expectation gives, for each seat,
// a belief b (how sure the searcher may be that the seat follows the rule)
// and the rule's move in a world. With probability b an iteration then takes
// the rule's move at that seat's node, and a playout plays it for that seat.
struct NoExpectedMoves {};

// What an expectation provides: `getBelief(seat)` on [0, 1] and
// `expectedMove(world, seat)`, a legal move of the seat to move in the world.
// It may also provide `playOut(world, searcher)`, a faster playout that does
// the same (the searcher's own moves always random); the tree calls it only
// when some belief is above 0.
template <class E, class State>
concept ExpectsMoves = requires(const E& e, const State& world, unsigned seat) {
    { e.getBelief(seat) } -> std::convertible_to<float>;
    { e.expectedMove(world, seat) } -> std::convertible_to<typename State::Action>;
};

// Draws of whether a believed seat follows its rule this time; kept apart
// from the rules', the re-deals' and the expansion's draws so that beliefs
// of 0 shift none of them.
struct ExpectationEngineTag {};

// True with probability `belief`; beliefs of 0 or less and 1 or more draw
// nothing, so a seat believed for sure replays its rule draw for draw.
inline bool drawsExpectedMove(float belief) {
    if (belief <= 0.0f) {
        return false;
    }
    if (belief >= 1.0f) {
        return true;
    }
    return random::unit(random::minstdEngine<ExpectationEngineTag>()) < belief;
}

// Whether the expectation believes any seat but the searcher at all.
template <class State, class E>
bool expectsAnySeat(const E& expectation, const State& state, unsigned searcher) {
    if constexpr (ExpectsMoves<E, State>) {
        for (unsigned seat = 0; seat < state.getPlayerCount(); ++seat) {
            if (seat != searcher && expectation.getBelief(seat) > 0.0f) {
                return true;
            }
        }
    }
    return false;
}

// Plays to the end: every seat but the searcher gives its expected move with
// its belief's probability, a uniformly random move otherwise. Through the
// expectation's own `playOut` when it has one; cut after 4096 moves as the
// random playout is.
template <class State, class E>
void playOutExpecting(State& state, const E& expectation, unsigned searcher) {
    if constexpr (requires { expectation.playOut(state, searcher); }) {
        expectation.playOut(state, searcher);
    } else {
        for (unsigned moves = 0; !state.isTerminal() && moves < 4096; ++moves) {
            const unsigned seat = state.getNextPlayerIndex();
            if (seat != searcher && drawsExpectedMove(expectation.getBelief(seat))) {
                state.applyAction(expectation.expectedMove(state, seat));
            } else {
                state.applyRandomAction();
            }
        }
    }
}

}  // namespace mcts_rokka
