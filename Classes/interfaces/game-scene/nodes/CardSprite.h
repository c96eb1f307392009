#pragma once

#include <memory>
#include <string>

#include "ZUDataHandler.h"
#include "engine/core/Transformation.h"
#include "engine/rokka/RokkaCard.h"
#include "platform/sprites/Sprite.h"

namespace rokka {

enum class CardState { FaceUp = 0, Selected = 1, FaceDown = 2 };

// One card on the table, face up, selected (with a glow) or face down, in the
// face and back styles stored in the settings. Sprites come from one pool
// for the whole process (getSprite) and go back to it when nothing else
// holds them, so a deal creates no sprites once the pool has grown.
class CardSprite : public platform::Sprite {
public:
    using Card = engine_rokka::rokka::RokkaCard;

    static constexpr const char* kHilightName = "card-hilight";
    static constexpr const char* kBigHilightName = "Highlight-big-sprite";

    static platform::RefPtr<CardSprite> create();
    bool init() override;

    // A pooled sprite reset to face down, white, unrotated, unscaled, opaque,
    // visible, at (0, 0) and z-order 0, without glow or big highlight.
    static platform::RefPtr<CardSprite> getSprite();
    static void recycleSprite(CardSprite* sprite);
    // Sprites the pool has made so far (lent and free).
    static std::size_t getPoolSize();

    void setCard(Card card);
    Card getCard() const { return *card_; }
    void setState(CardState state);
    CardState getState() const { return state_; }
    void setSelected(bool selected) {
        setState(selected ? CardState::Selected : CardState::FaceUp);
    }
    bool isSelected() const { return state_ == CardState::Selected; }

    // The grey of a beaten card; only a pool reset makes it white again.
    void cupped();
    bool isCupped() const;
    void bigHighLight();
    void unBigHighLight();
    bool isBigHighLighted() const { return getChildByName(kBigHilightName) != nullptr; }

    void updateCardBackStyleIndex(unsigned index);
    void updateCardFrontStyleIndex(unsigned index);
    // Re-reads both stored styles; runs each time the sprite is resumed, so a
    // card takes the stored styles as it joins a running scene.
    void updateStyle();
    void resume() override;

    const std::string& getFrameName() const { return frameName_; }
    // The styles the settings offer: faces 0 big index, 1 classic, 2 four
    // colours (big index, no two suits alike); backs 0 to 3. A stored face
    // style outside them draws the big index.
    static constexpr unsigned kFaceStyleCount = 3;
    static constexpr unsigned kBackStyleCount = 4;
    // The frame a card shows face up in a face style.
    static std::string faceFrameName(Card card, unsigned faceStyle);
    static std::string backFrameName(unsigned backStyle);

    // World rotation, scale and anchor position.
    engine_rokka::core::Transformation getTransformation() const;

    CardSprite() = default;

private:
    void updateDisplay();
    void resetForPool();

    // Its own cell, as the card is kept apart from the sprite's plain fields.
    std::unique_ptr<Card> card_ = std::make_unique<Card>(0);
    CardState state_ = CardState::FaceDown;
    unsigned backStyle_ = 0;
    unsigned faceStyle_ = 0;
    std::string frameName_;
    std::unique_ptr<zu::DataHandler> styleHandler_;
};

}  // namespace rokka
