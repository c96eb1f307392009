#pragma once

#include "engine/core/Transformation.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka::xform {

// Asks a seat where one of its cards is drawn.
class CardPosition final : public core::TransformationArgumentProtocol {
public:
    explicit CardPosition(RokkaCard card) : card_(card) {}
    RokkaCard getCard() const { return card_; }

private:
    RokkaCard card_;
};

}  // namespace engine_rokka::rokka::xform
