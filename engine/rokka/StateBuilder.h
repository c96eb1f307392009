#pragma once

#include <cstdint>

#include "engine/rokka/State.h"

namespace engine_rokka::rokka {

// Makes the first state of a deal: shuffles and deals, may give seat 0 a
// strong hand (the dealing aid, likelier in the first games a player plays),
// may replace every hand (the table editor) and picks the start seat from the
// deal it follows.
class StateBuilder {
public:
    enum class DealingAid { Keep, TableA, TableB };

    virtual ~StateBuilder() = default;

    void setGameNumber(std::int32_t gameNumber) { game_number_ = gameNumber; }
    std::int32_t getGameNumber() const { return game_number_; }
    // The finished deal the new one follows; its winner starts.
    void setLastState(const State& state);
    // These hands replace the dealt ones.
    void setCardCollections(const Hands& hands);
    // This seat starts, whoever won the deal before (for measuring tools
    // that replay the same deals); a seat past the table is ignored.
    void setStartSeat(unsigned seat) { start_seat_ = seat; }
    // Off: seat 0 gets its dealt hand like everybody (for scripted runs
    // that must not meet a hand picked by the wall clock).
    void setDealingAid(bool on) { dealing_aid_ = on; }

    State build() const;

    // The aid's decision for game number G from its three draws (each 0..249).
    static DealingAid chooseDealingAid(std::int32_t gameNumber, unsigned b, unsigned c, unsigned d);
    // Gives seat 0 exactly `hand`, taking its cards from the other seats
    // (seat 5 down to 1) and from the unused pile, and handing back seat 0's
    // surplus cards lowest first, so every seat keeps six distinct cards.
    static void giveSeatZeroHand(Hands& hands, RokkaCardCollection& unused,
                                 RokkaCardCollection hand);

private:
    std::int32_t game_number_ = 0;
    bool has_last_state_ = false;
    State last_state_;
    Hands hands_{};
    bool has_hands_ = false;
    unsigned start_seat_ = State::kNoPlayer;
    bool dealing_aid_ = true;
};

}  // namespace engine_rokka::rokka
