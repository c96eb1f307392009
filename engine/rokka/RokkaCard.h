#pragma once

#include "engine/core/Card.h"
#include "engine/core/CardCollection.h"
#include "engine/core/CardOrder.h"

namespace engine_rokka::core {

// Ranks by natural index A, 2, ..., K; the ace is the highest card.
using RankOrder = CardOrder<13, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11>;
// Suits by natural index ♠, ♣, ♦, ♥.
using SuitOrder = CardOrder<4, 0, 1, 2, 3>;

using RokkaCard = Card<RankOrder, SuitOrder>;
using RokkaCardCollection = CardCollection<RankOrder, SuitOrder>;

}  // namespace engine_rokka::core

namespace engine_rokka::rokka {

using core::RokkaCard;
using core::RokkaCardCollection;

// Masks the rules test most.
inline constexpr std::uint64_t kTwosMask = RokkaCardCollection::getRankMask(0);
inline constexpr std::uint64_t kThreesMask = RokkaCardCollection::getRankMask(1);
inline constexpr std::uint64_t kAcesMask = RokkaCardCollection::getRankMask(12);
// Ranks 2 to 5: card values below 16.
inline constexpr std::uint64_t kTwoToFiveMask = 0xFFFF;

}  // namespace engine_rokka::rokka
