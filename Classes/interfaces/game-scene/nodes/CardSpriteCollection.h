#pragma once

#include <functional>
#include <vector>

#include "engine/rokka/RokkaCard.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "platform/events/EventListener.h"
#include "platform/scene/Node.h"

namespace rokka {

// A row of cards that belong together (a hand, a seat's laid cards): owns
// their sprites in display order, left to right, and the set they show;
// lays them side by side with an animated move, sorts, and (in the table
// editor) toggles cards under a finger.
class CardSpriteCollection : public platform::Node {
public:
    using Card = engine_rokka::rokka::RokkaCard;
    using Collection = engine_rokka::rokka::RokkaCardCollection;
    using Comparator = std::function<bool(Card, Card)>;
    using SelectionCallback = std::function<void(CardSprite*, bool selected)>;

    static platform::RefPtr<CardSpriteCollection> create();
    bool init() override;

    void setMaxWidth(float width) { maxWidth_ = width; }
    float getMaxWidth() const { return maxWidth_; }
    void setMaxDelta(float delta) { maxDelta_ = delta; }
    float getMaxDelta() const { return maxDelta_; }
    // Moves the row half its span to the left (the human's hand, face-up rows).
    void setHalfWidthShift(bool shift) { halfWidthShift_ = shift; }
    void setTouchEnabled(bool enabled);
    void setCardSelectionCallback(SelectionCallback callback) {
        onSelection_ = std::move(callback);
    }

    // A pooled sprite for the card (face up unless told), appended; the
    // layout is not changed.
    CardSprite* addCard(Card card, CardState state = CardState::FaceUp);
    // Appends a prepared sprite; the set is not touched.
    void addCardSprite(CardSprite* sprite);
    // The first sprite showing the card goes back to the pool; unknown cards
    // change nothing.
    void removeCard(Card card);
    void removeCardSprite(CardSprite* sprite);
    void removeAllCards();
    void addCollection(Collection cards);
    void removeCollection(Collection cards);
    // Shows exactly the set; cards in both keep their sprites and states.
    void setCardCollection(Collection cards);

    CardSprite* getCard(std::size_t index) const;
    CardSprite* getCard(Card card) const;
    CardSprite* getLastCard() const;
    const std::vector<platform::RefPtr<CardSprite>>& getCardSprites() const { return sprites_; }
    Collection getCollection() const { return collection_; }
    std::vector<CardSprite*> getSelectedCardSprites() const;
    Collection getSelectedCardCollection() const;
    void setCardSelected(CardSprite* sprite, bool selected);

    // Lays the row out side by side (sorted first when `sort`), moving there
    // over `duration` seconds, at once for 0.
    void rearrange(float duration, const Comparator& comparator, bool sort);
    // Max delta apart from x = 0, leftwards from x = 0 when `fromRight`.
    void rearrangeX(bool fromRight);
    // Orders the sprites as the list orders their cards (others after).
    void rearrangeByCollection(const std::vector<Card>& cards);
    void setTopCard(Card card);
    void playWavingAnimation();

    static const Comparator& getDefaultCardComparator();

private:
    bool hitsSprite(const CardSprite* sprite, platform::Vec2 worldPoint) const;
    bool onTouchBegan(platform::Touch& touch);
    void onTouchMoved(platform::Touch& touch);

    std::vector<platform::RefPtr<CardSprite>> sprites_;
    Collection collection_;
    float maxWidth_ = 0;
    float maxDelta_ = 0;
    bool halfWidthShift_ = false;
    std::vector<bool> touched_;
    platform::RefPtr<platform::TouchListener> touchListener_;
    SelectionCallback onSelection_;
};

}  // namespace rokka
