/*
 * Shows one row of the table editor: a hand of card sprites, a number label and two buttons. The
 * layout loader fills the member pointers through onAssignMember and binds the buttons through
 * onResolveMenuItemSelector; onNodeLoaded then sets up the card row. Changes to the hand go to the
 * sprite collection first and are then laid out by relayout. The row moves no cards itself when a
 * button is pressed, it only hands itself to the owner's callback.
 */
#include "interfaces/debug-scene/PlayerInfo.h"

#include <string>

#include "ZUBinding.h"
#include "ZUButton.h"
#include "common/CommonDialog.h"
#include "common/MultilingualLabel.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<PlayerInfo> PlayerInfo::create() {
    return platform::createInitialized<PlayerInfo>();
}

// Sorts the row with the default card comparator after each change, so the hand's order doesn't
// depend on the order cards were added in.
void PlayerInfo::relayout(float duration) {
    if (cardSpriteCollection_ != nullptr) {
        cardSpriteCollection_->rearrange(duration, CardSpriteCollection::getDefaultCardComparator(),
                                         true);
    }
}

void PlayerInfo::setPlayerIndex(unsigned index) {
    if (nameLabel_ != nullptr) {
        // The index is shown as given: 3 shows 3, with nothing added for counting from one.
        nameLabel_->setFormat({std::to_string(index)});
    }
}

void PlayerInfo::setCollection(Collection cards, float duration) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->setCardCollection(cards);
    relayout(duration);
}

void PlayerInfo::addCollection(Collection cards, float duration) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->addCollection(cards);
    relayout(duration);
}

void PlayerInfo::removeCollection(Collection cards, float duration) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->removeCollection(cards);
    relayout(duration);
}

PlayerInfo::Collection PlayerInfo::getCollection() const {
    // Without a card row the hand reads as empty, so callers need no null check of their own.
    return cardSpriteCollection_ != nullptr ? cardSpriteCollection_->getCollection() : Collection();
}

PlayerInfo::Collection PlayerInfo::getSelectedCollection() const {
    return cardSpriteCollection_ != nullptr ? cardSpriteCollection_->getSelectedCardCollection()
                                            : Collection();
}

void PlayerInfo::onAddButtonPressed() {
    CommonDialog::playClickSound();
    if (onAdd_) {
        // Passing the row along lets one callback serve several rows and read the selection from
        // the row it gets.
        onAdd_(this);
    }
}

void PlayerInfo::onRemoveButtonPressed() {
    CommonDialog::playClickSound();
    if (onRemove_) {
        onRemove_(this);
    }
}

bool PlayerInfo::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    // Names meant for another target are declined before any member is touched.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, addButton_);
    ZU_ASSIGN_MEMBER(name, node, removeButton_);
    ZU_ASSIGN_MEMBER(name, node, cardSpriteCollection_);
    ZU_ASSIGN_MEMBER(name, node, nameLabel_);
    return false;
}

platform::ClickHandler PlayerInfo::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onAddButtonPressed",
                       zu::bindClick(this, &PlayerInfo::onAddButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onRemoveButtonPressed",
                       zu::bindClick(this, &PlayerInfo::onRemoveButtonPressed));
    return {};
}

void PlayerInfo::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    // In the row's own units, drawn at a quarter size: about 20 points
    // apart, from the row's left edge on, so every hand starts in one column.
    cardSpriteCollection_->setMaxDelta(80);
    cardSpriteCollection_->setMaxWidth(kRowWidth);
    cardSpriteCollection_->setTouchEnabled(true);
    cardSpriteCollection_->setCardSelectionCallback([](CardSprite* sprite, bool selected) {
        // The move is relative: selecting adds 40 units and deselecting takes 40 away, so a card
        // returns to its place only when the two calls alternate.
        sprite->runAction(platform::MoveBy::create(0.1f, {0, selected ? kLift : -kLift}));
    });
}

}  // namespace rokka
