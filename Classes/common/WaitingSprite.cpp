#include "common/WaitingSprite.h"

#include "ZUAssert.h"
#include "common/GameLoaders.h"
#include "platform/actions/Actions.h"

namespace rokka {

namespace {
constexpr const char* kSource = "Classes/common/WaitingSprite";
}

platform::RefPtr<WaitingSprite> WaitingSprite::create() {
    return platform::createInitialized<WaitingSprite>();
}

platform::RefPtr<WaitingSprite> WaitingSprite::openNode() {
    return openLayout<WaitingSprite>(kLayout);
}

bool WaitingSprite::onAssignMember(platform::Ref* target, const std::string& name,
                                   platform::Node* node) {
    if (target != this || name != "waitingRun")
        return false;
    waitingRun_ = dynamic_cast<platform::Sprite*>(node);
    if (waitingRun_ == nullptr)
        ZU_LOG_ASSERTION(kSource);
    return true;
}

void WaitingSprite::onEnter() {
    Widget::onEnter();
    if (started_ || waitingRun_ == nullptr)
        return;
    started_ = true;
    waitingRun_->runAction(
        platform::RepeatForever::create(platform::RotateBy::create(kTurnSeconds, 360)));
}

void WaitingSprite::cleanup() {
    Widget::cleanup();
    started_ = false;
}

}  // namespace rokka
