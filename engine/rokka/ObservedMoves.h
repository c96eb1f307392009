#pragma once

#include <array>
#include <cstdint>

#include "engine/rokka/RokkaCard.h"
#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// The moves of the hidden seats that the mover has seen, each with what it
// faced, rebuilt from the state's public record (every round's plays climb
// in the leader's suit, so its lowest play is the lead and the running
// highest the card each later seat faced): what the table's reading checks
// and what the re-deal of face-down folds deals again.
class ObservedMoves {
public:
    static ObservedMoves fromState(const State& state);
    // Every seat's moves, the mover's and those of seats out of cards too:
    // the table's whole record of the deal so far. A fold's card is in the
    // record, though at the table it lies face down.
    static ObservedMoves ofEverySeat(const State& state);

    struct Move {
        std::uint8_t seat;
        std::uint8_t round;
        bool leads;
        // A thiep: the card lies face down.
        bool folded;
        RokkaCard card;
        RokkaCard toBeat;
        // The cards the seat gave from this move on: its hand at the move
        // was its hand now plus these.
        std::uint64_t givenFromHere;
    };

    unsigned size() const { return count_; }
    // In round order, and in turn order within a round.
    const Move& operator[](unsigned i) const { return moves_[i]; }

private:
    static ObservedMoves build(const State& state, bool everySeat);

    // Rounds 1-4 and 5, at most six seats each.
    std::array<Move, 30> moves_{};
    unsigned count_ = 0;
};

}  // namespace engine_rokka::rokka
