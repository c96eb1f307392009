#include "common/CommonDialog.h"

#include "ZUBackButtonComponent.h"
#include "common/WordsFit.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace {
constexpr float kPopFrom = 0.85f;
}

bool CommonDialog::init() {
    if (!Dialog::init()) {
        return false;
    }
    setFitRatio(kFitRatio);
    addComponent(zu::BackButtonComponent::create([this] { onBackButtonPressed(); }));
    return true;
}

void CommonDialog::playClickSound() {
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->playSoundEffect(SoundEffect::ButtonClick);
    }
}

void CommonDialog::onBackButtonPressed() {
    playClickSound();
    hide();
}

void CommonDialog::onDialogWillShow() {
    platform::Node* container = getContainer();
    const platform::Size window = platform::Director::getInstance()->getVisibleSize();
    if (container != nullptr && dimLayer_ == nullptr) {
        auto dim = platform::LayerColor::create({0, 0, 0, kDimOpacity}, window);
        dim->setOpacity(0);
        dim->runAction(platform::FadeTo::create(kPopSeconds, kDimOpacity));
        container->addChild(dim, -1);
        dimLayer_ = dim;
    }
    setAnchorPoint({0.5f, 0.5f});
    setPosition(window.width / 2, window.height / 2);
    if (entrance_ == Entrance::Pop && !popAdded_) {
        // The transitions are gathered after this; the pop starts from the
        // fitted scale, which is known only when it runs.
        popAdded_ = true;
        addShowingTransition(platform::Sequence::create(
            platform::CallFunc::create(
                [this] { setScale(getScaleX() * kPopFrom, getScaleY() * kPopFrom); }),
            platform::EaseAction::create(platform::ScaleBy::create(kPopSeconds, 1.0f / kPopFrom),
                                         platform::EaseCurve::BackOut)));
    }
    Dialog::onDialogWillShow();
    if (entrance_ == Entrance::Drop) {
        // From above its place, once it has its place: the drop starts when
        // the push runs, also when the push had to wait.
        const platform::Vec2 place = getPosition();
        setPosition(place.x, place.y + 2 * window.height);
        runAction(platform::EaseAction::create(platform::MoveTo::create(kDropSeconds, place),
                                               platform::EaseCurve::ElasticOut, 0.3f));
    }
}

void CommonDialog::onParentSizeChanged(platform::Size parentSize) {
    Dialog::onParentSizeChanged(parentSize);
    if (dimLayer_ != nullptr) {
        dimLayer_->setContentSize(parentSize);
    }
    // While it opens or closes its transitions own its place and scale.
    if (isActive()) {
        setPosition(parentSize.width / 2, parentSize.height / 2);
        fitToWindow();
    }
}

void CommonDialog::onDialogWillHide() {
    if (!closeAdded_) {
        closeAdded_ = true;
        addHidingTransition(platform::EaseAction::create(
            platform::ScaleBy::create(kCloseSeconds, kPopFrom), platform::EaseCurve::QuadIn));
    }
    if (dimLayer_ != nullptr) {
        dimLayer_->stopAllActions();
        dimLayer_->runAction(platform::FadeTo::create(kCloseSeconds, 0));
    }
    Dialog::onDialogWillHide();
}

void CommonDialog::onEnter() {
    Dialog::onEnter();
    const std::string screen = getScreenName();
    if (!screen.empty()) {
        if (auto* analytics = ServiceLocator::getAnalytics()) {
            analytics->trackScreen(screen);
        }
    }
}

bool CommonDialog::onAssignMember(platform::Ref*, const std::string&, platform::Node*) {
    return false;
}

platform::ClickHandler CommonDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                               const std::string& selector) {
    if (target == this && selector == "onBackButtonPressed") {
        return [this](platform::Ref*) { onBackButtonPressed(); };
    }
    return {};
}

void CommonDialog::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    fitWordsToTheirPictures(this);
}

}  // namespace rokka
