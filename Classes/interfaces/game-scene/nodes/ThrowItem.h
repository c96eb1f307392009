#pragma once

#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// One thrown item of table banter: flies in an arc to an avatar, spins,
// grows and shrinks, splats and fades, then removes itself. Read from the
// layout "common/ThrowItem".
class ThrowItem : public platform::Widget,
                  public platform::MemberAssigner,
                  public platform::NodeLoadedListener {
public:
    enum class ThrowItemType { Tomato = 0, Egg = 1, Boom = 2, Shit = 3 };

    // Control points of the arc lie within this many points of the start.
    static constexpr float kBendRange = 40.0f;

    static platform::RefPtr<ThrowItem> create();
    // The layout's root when it is a ThrowItem, else null.
    static platform::RefPtr<ThrowItem> openNode(const std::string& layoutPath);

    void setType(ThrowItemType type);
    ThrowItemType getType() const { return type_; }
    // From and to are world points.
    void action(platform::Vec2 from, platform::Vec2 to, float duration);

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
