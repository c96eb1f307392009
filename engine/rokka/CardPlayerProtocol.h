#pragma once

#include "engine/core/CardPlayerProtocol.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {

// A seat of this game: answers transformation requests for card positions
// (xform::CardPosition) with getCardTransformation; any other argument
// throws std::runtime_error("card_player_protocol").
class CardPlayerProtocol : public core::CardPlayerProtocol<RokkaCard> {
public:
    core::Transformation getTransformation(
        const core::TransformationArgumentProtocol& argument) const override;
};

}  // namespace engine_rokka::rokka
