#pragma once

#include <array>
#include <cstdint>

#include "engine/core/StateEvent.h"
#include "engine/rokka/PlayerRanking.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {

class State;

using Hands = std::array<RokkaCardCollection, 6>;

// The twelve event kinds of a deal, each with its fixed argument list.

// 0: a deal was dealt; the seat moves first.
using NewGameListener = core::StateListener<0, unsigned, const Hands&>;
// 1: a round starts (also the start of a deal); the state's next player leads.
using NewRoundListener = core::StateListener<1, const State&>;
// 2: (round, seat, its hand, last winning card): the seat is to move.
using NextTurnListener = core::StateListener<2, unsigned, unsigned, RokkaCardCollection, RokkaCard>;
// 3: (seat, card, hand after, leads): a card was played.
using PlayListener = core::StateListener<3, unsigned, RokkaCard, RokkaCardCollection, bool>;
// 4: (seat, card, hand after): a card was folded.
using ThiepListener = core::StateListener<4, unsigned, RokkaCard, RokkaCardCollection>;
// 5: (seat, card, hand after, takes lead): a card was shown in round 5.
using TrungListener = core::StateListener<5, unsigned, RokkaCard, RokkaCardCollection, bool>;
// 6: (seat, card): the last card was shown in round 6.
using XoListener = core::StateListener<6, unsigned, RokkaCard>;
// 7: (round, cupped seat, card, by seat): "by" beat the cupped seat's winning
// card; a round-5/6 card that does not beat names its mover twice.
using CupListener = core::StateListener<7, unsigned, unsigned, RokkaCard, unsigned>;
// 8: (seat, ranking, instant win, hand): a seat finished (or is spared).
using FinishListener =
    core::StateListener<8, unsigned, PlayerRanking, InstantWin, RokkaCardCollection>;
// 9: (seat, two amounts, state): points changed; no rule emits it.
using PointsChangedListener =
    core::StateListener<9, unsigned, std::int64_t, std::int64_t, const State&>;
// 10: the deal is over.
using GameOverListener = core::StateListener<10>;
// 11: the whole state is to be redrawn.
using RefreshListener = core::StateListener<11, const State&>;

}  // namespace engine_rokka::rokka
