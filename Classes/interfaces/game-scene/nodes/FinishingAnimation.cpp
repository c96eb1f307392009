/*
 * Shows how a seat's deal ended by swapping the picture on one sprite and, for Won and ToiTrang,
 * spinning a second sprite as a light. Both sprites are assigned while the layout loads, then
 * hidden until setRanking picks a picture. Each use of them checks for null, so a layout without
 * one still works.
 */
#include "interfaces/game-scene/nodes/FinishingAnimation.h"

#include "ZUBinding.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<FinishingAnimation> FinishingAnimation::create() {
    return platform::createInitialized<FinishingAnimation>();
}

void FinishingAnimation::setRanking(PlayerRanking ranking, InstantWin) {
    if (sprStatus_ == nullptr) {
        return;
    }
    sprStatus_->removeAllChildren();
    // Spared sets no picture and leaves shownRanking_ alone, so after Won the getter still answers
    // Won.
    if (ranking != PlayerRanking::Spared) {
        shownRanking_ = ranking;
    }
    bool turning = false;
    switch (ranking) {
        case PlayerRanking::Won:
            sprStatus_->setSpriteFrame("Thang.png");
            turning = true;
            break;
        case PlayerRanking::GucTung:
            sprStatus_->setSpriteFrame("ico-guctung.png");
            break;
        case PlayerRanking::ToiTrang:
            sprStatus_->setSpriteFrame("Toitrang.png");
            turning = true;
            break;
        case PlayerRanking::DenLang:
            sprStatus_->setSpriteFrame("ico-denlang.png");
            break;
        case PlayerRanking::Spared:
            sprStatus_->setVisible(false);
            break;
        default:
            sprStatus_->setSpriteFrame("Thua.png");
            break;
    }
    if (turning) {
        runRoundingWin();
    } else {
        unRoundingWin();
    }
    // The action runs on the sprite it captures, so the raw pointer is used only while that sprite
    // lives. For Spared it also undoes the hiding above, which makes the old badge blink off and
    // on.
    platform::Sprite* status = sprStatus_;
    status->runAction(platform::CallFunc::create([status] { status->setVisible(true); }).get());
}

void FinishingAnimation::runRoundingWin() {
    if (sprRoungingWin_ == nullptr) {
        return;
    }
    // A repeated win would otherwise stack a second endless rotation on the first. One full turn
    // takes 4 seconds, 180 degrees every 2.
    sprRoungingWin_->stopAllActions();
    sprRoungingWin_->setVisible(true);
    sprRoungingWin_->runAction(
        platform::RepeatForever::create(platform::RotateBy::create(2.0f, 180.0f).get()).get());
}

void FinishingAnimation::unRoundingWin() {
    if (sprRoungingWin_ == nullptr) {
        return;
    }
    sprRoungingWin_->stopAllActions();
    sprRoungingWin_->setVisible(false);
}

bool FinishingAnimation::onAssignMember(platform::Ref* target, const std::string& name,
                                        platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, sprStatus_);
    ZU_ASSIGN_MEMBER(name, node, sprRoungingWin_);
    return false;
}

void FinishingAnimation::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (sprStatus_ != nullptr) {
        sprStatus_->setVisible(false);
    }
    if (sprRoungingWin_ != nullptr) {
        sprRoungingWin_->setVisible(false);
    }
}

}  // namespace rokka
