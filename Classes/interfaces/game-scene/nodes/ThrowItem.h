#pragma once

#include <optional>
#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// One thrown item of table banter: flies in an arc to an avatar, spins,
// grows and shrinks, splats and fades, then removes itself. Read from the
// layout "common/ThrowItem". The arc bends toward the middle of the window,
// over the table, so the item leaves and reaches an avatar from the table's
// side: never over the names above the avatars, nor the buttons round them.
class ThrowItem : public platform::Widget,
                  public platform::MemberAssigner,
                  public platform::NodeLoadedListener {
public:
    enum class ThrowItemType { Tomato = 0, Egg = 1, Boom = 2, Shit = 3 };

    // Each control point of the arc lies this share of the way from its end
    // of the flight to the window's middle (at kBendHeight of its height: the
    // arcs keep above the player's buttons), moved by up to kBendRange points
    // either way, so no two throws fly quite alike.
    static constexpr float kBendPull = 0.5f;
    static constexpr float kBendHeight = 0.6f;
    // The local z-order of an item on the table's layer: over the computer
    // seats and the cards, under the player's own seat with its buttons, the
    // continue button, the badges and the panels and callouts of the table.
    static constexpr int kTableZOrder = 9999;
    static constexpr float kBendRange = 8.0f;

    static platform::RefPtr<ThrowItem> create();
    // The layout's root when it is a ThrowItem, else null.
    static platform::RefPtr<ThrowItem> openNode(const std::string& layoutPath);

    void setType(ThrowItemType type);
    ThrowItemType getType() const { return type_; }
    // From and to are world points (an avatar's middle: the splat stays on
    // the portrait). The arc reaches `to` from the table's middle, or, given
    // an approach (a world point), comes down from there: the last control
    // point stands on it.
    void action(platform::Vec2 from, platform::Vec2 to, float duration,
                std::optional<platform::Vec2> approach = std::nullopt);

    platform::Sprite* getItem() const { return item_; }
    platform::Sprite* getItemBroken() const { return itemBroken_; }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    platform::Sprite* item_ = nullptr;
    platform::Sprite* itemBroken_ = nullptr;
    ThrowItemType type_ = ThrowItemType::Tomato;
};

}  // namespace rokka
