/*
 * Opens the spinner's layout and starts an endless rotation on entering the stage. The started_
 * flag limits it to one action when onEnter runs again without a cleanup between; cleanup() clears
 * the flag, so the next entry starts the turning anew.
 */
#include "common/WaitingSprite.h"

#include "ZUBinding.h"
#include "common/GameLoaders.h"
#include "platform/actions/Actions.h"

namespace rokka {

platform::RefPtr<WaitingSprite> WaitingSprite::create() {
    return platform::createInitialized<WaitingSprite>();
}

platform::RefPtr<WaitingSprite> WaitingSprite::openNode() {
    return openLayout<WaitingSprite>(kLayout);
}

bool WaitingSprite::onAssignMember(platform::Ref* target, const std::string& name,
                                   platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, waitingRun_);
    return false;
}

void WaitingSprite::onEnter() {
    Widget::onEnter();
    if (started_ || waitingRun_ == nullptr) {
        return;
    }
    started_ = true;
    waitingRun_->runAction(
        platform::RepeatForever::create(platform::RotateBy::create(kTurnSeconds, 360)));
}

void WaitingSprite::cleanup() {
    Widget::cleanup();
    started_ = false;
}

}  // namespace rokka
