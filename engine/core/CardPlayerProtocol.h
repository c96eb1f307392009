#pragma once

#include "engine/core/PlayerIndexProtocol.h"
#include "engine/core/Transformation.h"

namespace engine_rokka::core {

namespace detail {

// A seat as the engine sees it: an index, where its cards are drawn, and the
// dealing animation's hooks.
class CardPlayerProtocolBase : public PlayerIndexProtocol, public TransformationProtocol {
public:
    virtual void onDealingCardStarted() = 0;
    virtual void onDealingCardFinished() = 0;
};

}  // namespace detail

template <class CardT>
class CardPlayerProtocol : public detail::CardPlayerProtocolBase {
public:
    using Card = CardT;
    virtual Transformation getCardTransformation(Card card) const = 0;
    virtual void onCardDealt(unsigned seat, Card card) = 0;
};

}  // namespace engine_rokka::core
