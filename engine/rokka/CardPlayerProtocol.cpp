/*
 * Answers a transformation request by checking the argument's dynamic type and handing the card it
 * carries to the seat's own card lookup.
 */
#include "engine/rokka/CardPlayerProtocol.h"

#include <stdexcept>

#include "engine/rokka/CardPosition.h"

namespace engine_rokka::rokka {

core::Transformation CardPlayerProtocol::getTransformation(
    const core::TransformationArgumentProtocol& argument) const {
    if (const auto* position = dynamic_cast<const xform::CardPosition*>(&argument)) {
        return getCardTransformation(position->getCard());
    }
    throw std::runtime_error("card_player_protocol");
}

}  // namespace engine_rokka::rokka
