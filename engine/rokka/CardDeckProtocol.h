#pragma once

#include <type_traits>

#include "engine/core/CardDeckProtocol.h"
#include "engine/rokka/CardPlayerProtocol.h"
#include "engine/rokka/RokkaCard.h"
#include "engine/rokka/StateEvents.h"

namespace engine_rokka::rokka {

// This game's dealer: the six hands of a deal, seats of RokkaCard.
using CardDeckProtocol = core::CardDeckProtocol<RokkaCardCollection>;

static_assert(std::is_same_v<CardDeckProtocol::Hands, Hands>);
static_assert(std::is_base_of_v<CardDeckProtocol::Player, CardPlayerProtocol>);

}  // namespace engine_rokka::rokka
