/*
 * Keeps a row of card sprites and works out where each one lies. Three things describe the row and
 * have to stay in step: the child nodes, sprites_ in display order, and collection_ as the set of
 * cards. Adding and removing change these but do not move the remaining cards; a rearrange call
 * afterwards does that. When touch is enabled, a finger put down or dragged over the row toggles
 * cards through setCardSelected, which also tells the selection callback.
 */
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ZUNodeUtils.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"

namespace rokka {

using platform::RefPtr;

RefPtr<CardSpriteCollection> CardSpriteCollection::create() {
    return platform::createInitialized<CardSpriteCollection>();
}

bool CardSpriteCollection::init() {
    const float width = platform::Director::getInstance()->getVisibleSize().width;
    // With both limits at the window's visible width, the width limit decides the spacing until a
    // caller sets a smaller delta.
    maxWidth_ = width;
    maxDelta_ = width;
    touchListener_ = platform::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    // The listener is registered here but starts disabled, so rows ignore touches until
    // setTouchEnabled(true).
    touchListener_->setEnabled(false);
    touchListener_->onTouchBegan = [this](platform::Touch& touch, platform::Event&) {
        return onTouchBegan(touch);
    };
    touchListener_->onTouchMoved = [this](platform::Touch& touch, platform::Event&) {
        onTouchMoved(touch);
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    return true;
}

void CardSpriteCollection::setTouchEnabled(bool enabled) {
    touchListener_->setEnabled(enabled);
}

// The returned pointer does not own the sprite; the row does. It is null, and the set unchanged,
// when the pool gives no sprite.
CardSprite* CardSpriteCollection::addCard(Card card, CardState state) {
    RefPtr<CardSprite> sprite = CardSprite::getSprite();
    if (!sprite) {
        return nullptr;
    }
    sprite->setCard(card);
    sprite->setState(state);
    addCardSprite(sprite.get());
    collection_.addCard(card);
    return sprite.get();
}

// As the set does not learn of this card, setCardCollection will not count it as already shown.
void CardSpriteCollection::addCardSprite(CardSprite* sprite) {
    addChild(sprite);
    sprites_.emplace_back(sprite);
}

void CardSpriteCollection::removeCard(Card card) {
    auto found = std::find_if(sprites_.begin(), sprites_.end(),
                              [card](const auto& sprite) { return sprite->getCard() == card; });
    if (found == sprites_.end()) {
        return;
    }
    // This reference keeps the sprite alive after the list and the parent have let go of it, until
    // it is handed to the pool.
    RefPtr<CardSprite> sprite = *found;
    sprites_.erase(found);
    removeChild(sprite.get(), false);
    collection_.removeCard(card);
    CardSprite::recycleSprite(sprite.get());
}

void CardSpriteCollection::removeCardSprite(CardSprite* sprite) {
    auto found = std::find_if(sprites_.begin(), sprites_.end(),
                              [sprite](const auto& held) { return held.get() == sprite; });
    if (found == sprites_.end()) {
        return;
    }
    // Held for the same reason as in removeCard; the card is also read from it after the erase.
    RefPtr<CardSprite> keep = *found;
    sprites_.erase(found);
    removeChild(keep.get(), false);
    collection_.removeCard(keep->getCard());
    CardSprite::recycleSprite(keep.get());
}

void CardSpriteCollection::removeAllCards() {
    removeAllChildren();
    sprites_.clear();
    collection_ = Collection();
}

void CardSpriteCollection::addCollection(Collection cards) {
    for (Card card : cards.getCards<64>()) {
        addCard(card);
    }
}

void CardSpriteCollection::removeCollection(Collection cards) {
    for (Card card : cards.getCards<64>()) {
        removeCard(card);
    }
}

// Removing comes first and updates collection_, so the second difference holds just the cards
// still lacking. From {A, B} to {B, C}, A is removed, C is added and B is not touched. New cards
// are appended at the end, face up.
void CardSpriteCollection::setCardCollection(Collection cards) {
    removeCollection(collection_ - cards);
    addCollection(cards - collection_);
}

CardSprite* CardSpriteCollection::getCard(std::size_t index) const {
    return index < sprites_.size() ? sprites_[index].get() : nullptr;
}

CardSprite* CardSpriteCollection::getCard(Card card) const {
    for (const auto& sprite : sprites_) {
        if (sprite->getCard() == card) {
            return sprite.get();
        }
    }
    return nullptr;
}

CardSprite* CardSpriteCollection::getLastCard() const {
    return sprites_.empty() ? nullptr : sprites_.back().get();
}

std::vector<CardSprite*> CardSpriteCollection::getSelectedCardSprites() const {
    std::vector<CardSprite*> selected;
    for (const auto& sprite : sprites_) {
        if (sprite->isSelected()) {
            selected.push_back(sprite.get());
        }
    }
    return selected;
}

CardSpriteCollection::Collection CardSpriteCollection::getSelectedCardCollection() const {
    Collection cards;
    for (CardSprite* sprite : getSelectedCardSprites()) {
        cards.addCard(sprite->getCard());
    }
    return cards;
}

void CardSpriteCollection::setCardSelected(CardSprite* sprite, bool selected) {
    sprite->setSelected(selected);
    if (onSelection_) {
        onSelection_(sprite, selected);
    }
}

// Computes the final places, puts the sprites there for a moment to measure the row, then returns
// them to where they were and moves them from there. The list order changes at once, even when the
// move is animated.
void CardSpriteCollection::rearrange(float duration, const Comparator& comparator, bool sort) {
    const std::size_t n = sprites_.size();
    if (n == 0) {
        return;
    }
    struct Place {
        platform::Vec2 position;
        float rotation;
    };
    std::vector<Place> before(n);
    for (std::size_t i = 0; i < n; ++i) {
        before[i] = {sprites_[i]->getPosition(), sprites_[i]->getRotation()};
    }
    // Sorting moves the sprites; their remembered places go with them.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = i;
    }

    const float w = sprites_.front()->getContentSize().width;
    std::vector<platform::Vec2> targets(n);
    if (n == 1) {
        // Same rule as for longer rows: with the shift, the right edge of a card anchored at its
        // centre lies at x = 0 before the anchor offset.
        targets[0] = halfWidthShift_ ? platform::Vec2{-w / 2, 0} : platform::Vec2{0, 0};
    } else {
        if (sort && comparator) {
            // Indexes are sorted instead of the sprites, so the same order can then be applied to
            // both the sprites and their remembered places. Equal cards keep their order.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return comparator(sprites_[a]->getCard(), sprites_[b]->getCard());
            });
            std::vector<RefPtr<CardSprite>> sorted(n);
            std::vector<Place> placed(n);
            for (std::size_t i = 0; i < n; ++i) {
                sorted[i] = sprites_[order[i]];
                placed[i] = before[order[i]];
            }
            sprites_ = std::move(sorted);
            before = std::move(placed);
        }
        for (std::size_t i = 0; i < n; ++i) {
            sprites_[i]->setLocalZOrder(static_cast<int>(i));
        }
        const float steps = static_cast<float>(n - 1);
        // The spacing is the largest delta that fits the width. With 13 cards 100 wide, a maximum
        // width of 700 and a maximum delta of 60, d = min(60, 600 / 12) = 50 and span = 700. The
        // first card is at x = -300 and the last at 300; with the half-width shift they are at
        // -650 and -50.
        const float d = std::min(maxDelta_, (maxWidth_ - w) / steps);
        const float span = w + d * steps;
        float x0 = (w - span) / 2;
        if (halfWidthShift_) {
            x0 -= span / 2;
        }
        for (std::size_t i = 0; i < n; ++i) {
            targets[i] = {x0 + static_cast<float>(i) * d, 0};
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        // The size measured below depends on where the children lie and how they are turned, so
        // the cards must be in their final places, unrotated, before it is taken.
        sprites_[i]->setPosition(targets[i]);
        sprites_[i]->setRotation(0);
    }
    const platform::Rect box = zu::getCascadeContentSize(this, std::numeric_limits<int>::max());
    const platform::Vec2 anchor = getAnchorPoint();
    // Shifts the row according to this node's anchor: none at 0.5, half the box to the right or up
    // at 0.
    const platform::Vec2 offset{box.size.width * (0.5f - anchor.x),
                                box.size.height * (0.5f - anchor.y)};

    for (std::size_t k = n; k-- > 0;) {
        CardSprite* sprite = sprites_[k].get();
        sprite->setPosition(before[k].position);
        sprite->setRotation(before[k].rotation);
        // Drops a move still running from an earlier call, which would otherwise pull the card
        // towards its old target.
        sprite->stopAllActions();
        const platform::Vec2 target = targets[k] + offset;
        if (duration > 0) {
            sprite->runAction(platform::Spawn::create(platform::MoveTo::create(duration, target),
                                                      platform::RotateTo::create(duration, 0.0f))
                                  .get());
        } else {
            sprite->setPosition(target);
            sprite->setRotation(0);
        }
    }
}

// Uses only the maximum delta; the maximum width plays no part. Three cards at delta 20 lie at 0,
// 20, 40, or from the right at -40, -20, 0, so the last card is then the one at x = 0.
void CardSpriteCollection::rearrangeX(bool fromRight) {
    const std::size_t n = sprites_.size();
    for (std::size_t i = 0; i < n; ++i) {
        float x = maxDelta_ * static_cast<float>(i);
        if (fromRight) {
            x -= static_cast<float>(n - 1) * maxDelta_;
        }
        sprites_[i]->setPositionX(x);
        sprites_[i]->setLocalZOrder(static_cast<int>(i));
    }
}

void CardSpriteCollection::rearrangeByCollection(const std::vector<Card>& cards) {
    if (sprites_.size() < 2) {
        return;
    }
    auto rank = [&cards](Card card) {
        // A card missing from the list gets the list's length as its rank, which is above that of
        // any listed card. The stable sort keeps such cards in their present order at the end.
        auto found = std::find(cards.begin(), cards.end(), card);
        return static_cast<std::size_t>(found - cards.begin());
    };
    std::stable_sort(sprites_.begin(), sprites_.end(), [&](const auto& a, const auto& b) {
        return rank(a->getCard()) < rank(b->getCard());
    });
    rearrangeX(false);
}

// Lifts the card above the orders 0 to n - 1 that the rearranging methods hand out. Only the
// drawing changes: its place in sprites_, and so the order of touch tests, stays the same.
void CardSpriteCollection::setTopCard(Card card) {
    if (CardSprite* sprite = getCard(card)) {
        sprite->setLocalZOrder(static_cast<int>(sprites_.size()) + 1);
    }
}

void CardSpriteCollection::playWavingAnimation() {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        using platform::EaseAction;
        using platform::EaseCurve;
        // Each card starts 0.05 s after the one before and takes 0.21 s, so with 13 cards the last
        // starts at 0.6 s and ends at 0.81 s. The two moves are relative and cancel out, bringing
        // the card back to its starting height.
        sprites_[i]->runAction(
            platform::Sequence::create(
                platform::DelayTime::create(0.05f * static_cast<float>(i)),
                EaseAction::create(platform::MoveBy::create(0.1f, {0, 20}).get(),
                                   EaseCurve::BackIn),
                platform::DelayTime::create(0.01f),
                EaseAction::create(platform::MoveBy::create(0.1f, {0, -20}).get(),
                                   EaseCurve::BackIn))
                .get());
    }
}

const CardSpriteCollection::Comparator& CardSpriteCollection::getDefaultCardComparator() {
    static const Comparator byValue = [](Card a, Card b) { return a.getValue() < b.getValue(); };
    return byValue;
}

bool CardSpriteCollection::hitsSprite(const CardSprite* sprite, platform::Vec2 worldPoint) const {
    // Testing in the sprite's own space takes its rotation and scale into account.
    const platform::Vec2 local = sprite->convertToNodeSpace(worldPoint);
    const platform::Size size = sprite->getContentSize();
    return platform::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool CardSpriteCollection::onTouchBegan(platform::Touch& touch) {
    if (!isVisible()) {
        return false;
    }
    touched_.assign(sprites_.size(), false);
    // Runs from the last sprite back, because later cards are drawn over earlier ones after a
    // rearrange. Only the topmost card under the finger is toggled. A touch that hits no card
    // returns false and is not claimed.
    for (std::size_t k = sprites_.size(); k-- > 0;) {
        if (!hitsSprite(sprites_[k].get(), touch.getLocation())) {
            continue;
        }
        touched_[k] = true;
        setCardSelected(sprites_[k].get(), !sprites_[k]->isSelected());
        return true;
    }
    return false;
}

void CardSpriteCollection::onTouchMoved(platform::Touch& touch) {
    const platform::Vec2 delta = touch.getDelta();
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    if (!isVisible() || (std::fabs(delta.x) < kEpsilon && std::fabs(delta.y) < kEpsilon)) {
        return;
    }
    // The number of cards may have changed since the touch began.
    touched_.resize(sprites_.size(), false);
    bool hit = false;
    for (std::size_t k = sprites_.size(); k-- > 0;) {
        if (!hit && hitsSprite(sprites_[k].get(), touch.getLocation())) {
            hit = true;
            // A card toggles when the finger enters it, not while it stays there. Going from card
            // 3 to card 4 toggles 4 and clears the mark on 3, so coming back toggles 3 again.
            if (!touched_[k]) {
                setCardSelected(sprites_[k].get(), !sprites_[k]->isSelected());
            }
            touched_[k] = true;
        } else {
            touched_[k] = false;
        }
    }
}

}  // namespace rokka
