/*
 * Fits two sprites, assigned by name from a layout, to the widget's box. The layout step runs on
 * each size set and again once the node is loaded, and it passes over a sprite not yet assigned,
 * so size and sprites may arrive in either order.
 */
#include "common/AdsBackground.h"

#include <algorithm>

#include "ZUBinding.h"

namespace rokka {

platform::RefPtr<AdsBackground> AdsBackground::create() {
    return platform::createInitialized<AdsBackground>();
}

void AdsBackground::setContentSize(platform::Size size) {
    // The base class takes the size first, since layOut reads it back through getContentSize.
    Widget::setContentSize(size);
    layOut();
}

bool AdsBackground::onAssignMember(platform::Ref* target, const std::string& name,
                                   platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, backgroundSprite_);
    ZU_ASSIGN_MEMBER(name, node, textSprite_);
    return false;
}

void AdsBackground::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    layOut();
}

void AdsBackground::layOut() {
    const platform::Size size = getContentSize();
    const platform::Vec2 centre{size.width / 2, size.height / 2};
    if (backgroundSprite_ != nullptr) {
        const platform::Size own = backgroundSprite_->getContentSize();
        if (own.width > 0 && own.height > 0) {
            backgroundSprite_->setScale(size.width / own.width, size.height / own.height);
        }
        backgroundSprite_->setPosition(centre);
    }
    if (textSprite_ != nullptr) {
        const platform::Size own = textSprite_->getContentSize();
        if (own.width > 0 && own.height > 0) {
            // The smaller ratio keeps the picture's proportions: a 100 x 80 picture in a 300 x 60
            // box gets min(2, 0.5) = 0.5.
            textSprite_->setScale(
                std::min(size.width / 1.5f / own.width, size.height / 1.5f / own.height));
        }
        textSprite_->setPosition(centre);
    }
}

}  // namespace rokka
