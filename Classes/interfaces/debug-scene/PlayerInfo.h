#pragma once

#include <functional>

#include "engine/rokka/RokkaCard.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/ui/Widget.h"

namespace zu {
class ButtonEx;
}

namespace rokka {

class CardSpriteCollection;
class MultilingualLabel;

// One player's row in the table editor: the player's number, the hand, and
// buttons that take the selected cards in (add) or give them back to the
// pool (remove).
class PlayerInfo : public platform::Widget,
                   public platform::MemberAssigner,
                   public platform::SelectorResolver,
                   public platform::NodeLoadedListener {
public:
    using Collection = engine_rokka::rokka::RokkaCardCollection;
    using Callback = std::function<void(PlayerInfo*)>;
    // Cards of a row lift this far when selected, in the row's own units
    // (the editor draws its rows at a quarter of the table's size).
    static constexpr float kLift = 40.0f;
    // Hands and the pool start in one column, left-aligned, and end before
    // the buttons: at most this wide in the rows' own units.
    static constexpr float kRowWidth = 1000.0f;

    static platform::RefPtr<PlayerInfo> create();

    // The number the row's name shows ("Player 3").
    void setPlayerIndex(unsigned index);
    void setCollection(Collection cards, float duration);
    void addCollection(Collection cards, float duration);
    void removeCollection(Collection cards, float duration);
    Collection getCollection() const;
    Collection getSelectedCollection() const;
    void setAddCallback(Callback callback) { onAdd_ = std::move(callback); }
    void setRemoveCallback(Callback callback) { onRemove_ = std::move(callback); }
    CardSpriteCollection* getCardSpriteCollection() const { return cardSpriteCollection_; }
    zu::ButtonEx* getAddButton() const { return addButton_; }
    zu::ButtonEx* getRemoveButton() const { return removeButton_; }
    MultilingualLabel* getNameLabel() const { return nameLabel_; }

    void onAddButtonPressed();
    void onRemoveButtonPressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    void relayout(float duration);

    zu::ButtonEx* addButton_ = nullptr;
    zu::ButtonEx* removeButton_ = nullptr;
    CardSpriteCollection* cardSpriteCollection_ = nullptr;
    MultilingualLabel* nameLabel_ = nullptr;
    Callback onAdd_;
    Callback onRemove_;
};

}  // namespace rokka
