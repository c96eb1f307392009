#pragma once

#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// The place a banner will take: a background stretched over the whole box and
// a text picture kept inside two thirds of it, both centred. Follows every
// change of its size. Members "backgroundSprite" and "textSprite".
class AdsBackground : public platform::Widget,
                      public platform::MemberAssigner,
                      public platform::NodeLoadedListener {
public:
    static platform::RefPtr<AdsBackground> create();

    void setContentSize(platform::Size size) override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    platform::Sprite* getBackgroundSprite() const { return backgroundSprite_; }
    platform::Sprite* getTextSprite() const { return textSprite_; }

private:
    void layOut();

    platform::Sprite* backgroundSprite_ = nullptr;
    platform::Sprite* textSprite_ = nullptr;
};

}  // namespace rokka
