#pragma once

#include <cstdint>

#include "components/PlayerProfile.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace rokka {

class MultilingualLabel;

// A seat's portrait with its name, turn border and (when "has_money" is set)
// chips; a layout of its own ("game-scene/AvatarSprite").
class AvatarSprite : public platform::Widget,
                     public platform::MemberAssigner,
                     public platform::SelectorResolver,
                     public platform::CustomPropertyReceiver,
                     public platform::NodeLoadedListener {
public:
    static constexpr float kBorderBreathSeconds = 0.45f;
    static platform::RefPtr<AvatarSprite> create();

    void setProfile(const PlayerProfile& profile);
    // Written only when the layout sets "has_money".
    void setMoney(std::int64_t chips);
    // A computer seat's border breathes so the eye finds it on a full table;
    // the player's own stays still, so a table waiting for the player draws
    // nothing.
    enum class BorderGlow { Still, Breathing };
    void showBorder(BorderGlow glow);
    void hideBorder();
    bool isBorderShown() const;

    platform::Sprite* getAvatarSprite() const { return avatarSprite_; }
    platform::Text* getMoneyLabel() const { return moneyLabel_; }
    MultilingualLabel* getNameLabel() const { return nameLabel_; }
    // The label that shows the name: the multilingual one, or the plain one
    // of a player whose name does not follow the language.
    platform::Text* getShownNameLabel() const;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    bool onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                const platform::Value& value) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    platform::Sprite* avatarSprite_ = nullptr;
    MultilingualLabel* nameLabel_ = nullptr;
    platform::RefPtr<platform::Text> plainNameLabel_;
    platform::Node* borderSprite_ = nullptr;
    platform::Text* moneyLabel_ = nullptr;
    bool hasMoney_ = false;
};

}  // namespace rokka
