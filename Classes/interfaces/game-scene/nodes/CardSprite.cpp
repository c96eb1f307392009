/*
 * Draws one card by choosing a sprite frame from its card, state and two style indexes. The
 * setters store their value and go through updateDisplay, which alone picks the frame and the
 * selection glow. Style indexes come in two ways: the data handler reports saves while the sprite
 * lives, and resume re-reads the stored values. Sprites are lent out by getSprite, which resets
 * them first, and handed back through recycleSprite.
 */
#include "interfaces/game-scene/nodes/CardSprite.h"

#include "Utility/NodeTransform.h"
#include "ZUPool.h"
#include "components/DataItems.h"
#include "engine/core/Description.h"

namespace rokka {

namespace {

// Listens after the persisting handler, so a stored style is already saved.
constexpr int kStyleHandlerPriority = 100;
const platform::Color3B kCuppedColor{100, 100, 100};

// Never destroyed: the sprites' data handlers must not outlive the data
// store's registry at exit.
zu::Pool<CardSprite>& pool() {
    static auto* sprites = new zu::Pool<CardSprite>([] { return CardSprite::create(); }, nullptr);
    return *sprites;
}

}  // namespace

platform::RefPtr<CardSprite> CardSprite::create() {
    return platform::createInitialized<CardSprite>();
}

bool CardSprite::init() {
    if (!Sprite::init()) {
        return false;
    }
    styleHandler_ = std::make_unique<zu::DataHandler>(kStyleHandlerPriority);
    // Saves of other data items are ignored. The callback holds a plain pointer to this sprite,
    // which owns the handler.
    styleHandler_->setCallback(zu::DataHandler::SaveCallback(
        [this](unsigned id, const std::string&, const std::string& value) {
            if (id == data::CardFaceStyle::id) {
                updateCardFrontStyleIndex(zu::DataTraits<unsigned>::load(value));
            } else if (id == data::CardBackStyle::id) {
                updateCardBackStyleIndex(zu::DataTraits<unsigned>::load(value));
            }
        }));
    updateDisplay();
    return true;
}

platform::RefPtr<CardSprite> CardSprite::getSprite() {
    platform::RefPtr<CardSprite> sprite = pool().pop();
    if (sprite) {
        sprite->resetForPool();
    }
    return sprite;
}

void CardSprite::recycleSprite(CardSprite* sprite) {
    pool().push(sprite, false);
}

std::size_t CardSprite::getPoolSize() {
    return pool().size();
}

// Undoes what the last user may have left: running actions, transform, tint, z-order and both
// glows, which are children. The card value is kept, so the borrower sets its own.
void CardSprite::resetForPool() {
    stopAllActions();
    setVisible(true);
    setScale(1);
    setRotation(0);
    setOpacity(255);
    setColor(platform::Color3B{255, 255, 255});
    setLocalZOrder(0);
    setPosition(0, 0);
    removeAllChildren();
    // The frame is looked up afresh: the cache may have been reloaded while
    // the sprite was idle.
    frameName_.clear();
    // Set before updateDisplay, so the sprite comes out showing its back whatever state it was
    // returned in.
    state_ = CardState::FaceDown;
    updateDisplay();
}

void CardSprite::setCard(Card card) {
    if (*card_ == card) {
        return;
    }
    *card_ = card;
    updateDisplay();
}

void CardSprite::setState(CardState state) {
    state_ = state;
    updateDisplay();
}

void CardSprite::cupped() {
    setColor(kCuppedColor);
}

// The tint itself is the record, there is no separate flag, so any other setColor call also ends
// the cupped state.
bool CardSprite::isCupped() const {
    const platform::Color3B colour = getColor();
    return colour.r == kCuppedColor.r && colour.g == kCuppedColor.g && colour.b == kCuppedColor.b;
}

// The glow is found by its child name, which keeps a second call from adding another. The name
// differs from that of the selection glow, so updateDisplay leaves this one in place.
void CardSprite::bigHighLight() {
    if (isBigHighLighted()) {
        return;
    }
    platform::RefPtr<platform::Sprite> glow =
        platform::Sprite::createWithSpriteFrameName("card-hilight-big.png");
    if (!glow) {
        return;
    }
    glow->setNormalizedPosition({0.5f, 0.5f});
    addChild(glow, 0, kBigHilightName);
}

void CardSprite::unBigHighLight() {
    removeChildByName(kBigHilightName);
}

void CardSprite::updateCardBackStyleIndex(unsigned index) {
    if (backStyle_ == index) {
        return;
    }
    backStyle_ = index;
    updateDisplay();
}

void CardSprite::updateCardFrontStyleIndex(unsigned index) {
    if (faceStyle_ == index) {
        return;
    }
    faceStyle_ = index;
    updateDisplay();
}

void CardSprite::updateStyle() {
    updateCardFrontStyleIndex(zu::get<data::CardFaceStyle>());
    updateCardBackStyleIndex(zu::get<data::CardBackStyle>());
}

void CardSprite::resume() {
    Sprite::resume();
    updateStyle();
}

std::string CardSprite::faceFrameName(Card card, unsigned faceStyle) {
    const char* prefix = faceStyle == 1   ? "classic-icon-"
                         : faceStyle == 2 ? "four-colour-"
                                          : "big-icon-";
    // Frame names number the suits in reverse of their order: order 0 gives 4 and order 3 gives 1.
    // A card of suit order 1 in style 1 is thus "classic-icon-", the rank, then "-3.png".
    const unsigned suitDigit = 4 - card.getSuit().getOrder();
    return prefix + engine_rokka::getDescription(card.getRank()) + "-" + std::to_string(suitDigit) +
           ".png";
}

std::string CardSprite::backFrameName(unsigned backStyle) {
    return "card-back-" + std::to_string(backStyle) + ".png";
}

void CardSprite::updateDisplay() {
    const std::string name = state_ == CardState::FaceDown ? backFrameName(backStyle_)
                                                           : faceFrameName(*card_, faceStyle_);
    // The name is remembered only when the frame was really set, so a failed lookup is tried again
    // at the next update. An unchanged name skips the lookup.
    if (name != frameName_ && setSpriteFrame(name)) {
        frameName_ = name;
    }
    // The old glow goes first in every case, so selecting a selected card again does not pile up
    // glows, and leaving the selected state needs no extra step.
    removeChildByName(kHilightName);
    if (state_ != CardState::Selected) {
        return;
    }
    platform::RefPtr<platform::Sprite> glow =
        platform::Sprite::createWithSpriteFrameName("card-hilight.png");
    if (!glow) {
        return;
    }
    glow->setNormalizedPosition({0.5f, 0.5f});
    addChild(glow, 0, kHilightName);
}

engine_rokka::core::Transformation CardSprite::getTransformation() const {
    return getWorldTransformation(this);
}

}  // namespace rokka
