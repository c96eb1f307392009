/*
 * Fills a portrait layout with a player's picture, name, chips and turn border. The layout loader
 * hands over the child nodes through onAssignMember and the chip switch through
 * onAssignCustomProperty, then onNodeLoaded puts them into their empty starting look. After that,
 * setProfile, setMoney and the border methods only change those nodes. Each of them checks for
 * null first, so a layout may leave a node out.
 */
#include "interfaces/game-scene/nodes/AvatarSprite.h"

#include "ZUBinding.h"
#include "common/Money.h"
#include "common/MultilingualLabel.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<AvatarSprite> AvatarSprite::create() {
    return platform::createInitialized<AvatarSprite>();
}

// Without a portrait node nothing is set, the name included. The key "null" marks a name that does
// not follow the language.
void AvatarSprite::setProfile(const PlayerProfile& profile) {
    if (avatarSprite_ == nullptr) {
        return;
    }
    avatarSprite_->setSpriteFrame(profile.getSpriteFrameName());
    avatarSprite_->setVisible(true);
    if (nameLabel_ == nullptr) {
        return;
    }
    // Named players follow the language; the others keep their own name, in
    // a plain label of the same look (a language change re-renders keys).
    const std::string key = getMultilingualNameKey(profile);
    const bool multilingual = key != "null";
    if (multilingual) {
        nameLabel_->setKey(key);
    }
    nameLabel_->setVisible(multilingual);
    // Made once, for the first profile that needs it, then reused with a new string. It becomes a
    // sibling of the multilingual label at the same position and z-order, which is why that label
    // must already have a parent.
    if (!plainNameLabel_ && !multilingual && nameLabel_->getParent() != nullptr) {
        plainNameLabel_ = platform::Text::create(profile.getName(), nameLabel_->getFontName(),
                                                 nameLabel_->getFontSize());
        plainNameLabel_->setTextColor(nameLabel_->getTextColor());
        plainNameLabel_->enableOutline(platform::Color4B{0, 0, 0, 160}, 1);
        plainNameLabel_->setPosition(nameLabel_->getPosition());
        nameLabel_->getParent()->addChild(plainNameLabel_, nameLabel_->getLocalZOrder());
    }
    if (plainNameLabel_) {
        plainNameLabel_->setString(profile.getName());
        plainNameLabel_->setVisible(!multilingual);
    }
}

void AvatarSprite::setMoney(std::int64_t chips) {
    if (hasMoney_ && moneyLabel_ != nullptr) {
        moneyLabel_->setString(formatMoney(chips, false));
    }
}

void AvatarSprite::showBorder(BorderGlow glow) {
    // Visibility doubles as the "already shown" flag, so repeated calls do not stack breathing
    // actions. It also means the glow cannot change while the border is up: Still followed by
    // Breathing stays still until hideBorder.
    if (borderSprite_ == nullptr || borderSprite_->isVisible()) {
        return;
    }
    borderSprite_->setVisible(true);
    borderSprite_->setOpacity(255);
    if (glow == BorderGlow::Still) {
        return;
    }
    // One breath fades from 255 to 110 and back, 0.45 s each way, so 0.9 s in all, and repeats
    // until hideBorder stops it.
    borderSprite_->runAction(platform::RepeatForever::create(
        platform::Sequence::create(platform::FadeTo::create(kBorderBreathSeconds, 110),
                                   platform::FadeTo::create(kBorderBreathSeconds, 255))));
}

void AvatarSprite::hideBorder() {
    if (borderSprite_ != nullptr) {
        borderSprite_->stopAllActions();
        // Stopping in mid-breath leaves the opacity somewhere between 110 and 255, so it is put
        // back to full.
        borderSprite_->setOpacity(255);
        borderSprite_->setVisible(false);
    }
}

platform::Text* AvatarSprite::getShownNameLabel() const {
    if (plainNameLabel_ && plainNameLabel_->isVisible()) {
        return plainNameLabel_.get();
    }
    return nameLabel_;
}

bool AvatarSprite::isBorderShown() const {
    return borderSprite_ != nullptr && borderSprite_->isVisible();
}

bool AvatarSprite::onAssignMember(platform::Ref* target, const std::string& name,
                                  platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, avatarSprite_);
    ZU_ASSIGN_MEMBER(name, node, nameLabel_);
    ZU_ASSIGN_MEMBER(name, node, borderSprite_);
    ZU_ASSIGN_MEMBER(name, node, moneyLabel_);
    return false;
}

platform::ClickHandler AvatarSprite::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onAvatarButtonPressed", [](platform::Ref*) {});
    return {};
}

bool AvatarSprite::onAssignCustomProperty(platform::Ref* target, const std::string& name,
                                          const platform::Value& value) {
    // Until this property arrives hasMoney_ is false and setMoney writes nothing.
    if (target != this || name != "has_money") {
        return false;
    }
    hasMoney_ = value.asBool();
    return true;
}

void AvatarSprite::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (avatarSprite_ != nullptr) {
        avatarSprite_->setVisible(false);
    }
    hideBorder();
    if (moneyLabel_ != nullptr) {
        moneyLabel_->setString("");
    }
}

}  // namespace rokka
