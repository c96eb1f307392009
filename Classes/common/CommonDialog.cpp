/*
 * Gives dialogs a shared frame: an entrance and a closing motion, a dimmed window behind, back and
 * Enter keys, a glow on the default button, and screen tracking. init hooks up the keys,
 * onDialogWillShow sets the place and motion before the base class goes on, and onEnter does what
 * needs the dialog on stage. dimLayer_, popAdded_ and closeAdded_ make sure that the layer and the
 * transitions are added only once.
 */
#include "common/CommonDialog.h"

#include "ZUBackButtonComponent.h"
#include "ZUNodeUtils.h"
#include "common/WordsFit.h"
#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/scene/Director.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"
#include "services/AdsFlow.h"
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
    // At the dialog's own scene-graph priority, as the back key: the dialog
    // on top hears Enter first and keeps it.
    auto keys = platform::KeyboardListener::create();
    keys->onKeyReleased = [this](platform::KeyCode key, platform::Event& event) {
        // A dialog that is not running lets the key pass on to other listeners.
        if (key != platform::KeyCode::Enter || !isRunning()) {
            return;
        }
        event.stopPropagation();
        // The click may close the dialog, so this reference keeps it alive until the handler
        // returns.
        platform::RefPtr<CommonDialog> keep(this);
        onEnterKeyPressed();
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        keys.get(), this);
    return true;
}

// The order of the names is the order of preference, and the whole tree is searched for one name
// before the next. With both "close" and "ok" usable, "ok" wins wherever it stands in the tree.
// Hidden or disabled buttons and those without a click listener are passed over, so the result can
// always be clicked.
platform::Node* CommonDialog::findDefaultButton() const {
    static constexpr const char* kDefaultNames[] = {
        "ok", "play", "betting-play", "receive", "left", "watch", "yes", "close", "leave"};
    for (const char* name : kDefaultNames) {
        platform::Node* found = nullptr;
        zu::doRecursively(const_cast<CommonDialog*>(this), [&](platform::Node* node) {
            auto* button = dynamic_cast<platform::Widget*>(node);
            // The walk goes on after a match, so this test keeps the first one.
            if (found == nullptr && button != nullptr && node->getName() == name &&
                zu::isActuallyVisible(node) && button->isEnabled() &&
                button->getClickEventListener()) {
                found = node;
            }
        });
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// Searches again at each press, so a button hidden or disabled since the dialog opened is not
// clicked.
void CommonDialog::onEnterKeyPressed() {
    if (auto* button = dynamic_cast<platform::Widget*>(findDefaultButton())) {
        // Works on a copy, so the callback outlives a click that removes the button or replaces
        // its listener.
        platform::Widget::ClickCallback click = button->getClickEventListener();
        click(button);
    }
}

void CommonDialog::markDefaultButton() {
    platform::Node* button = findDefaultButton();
    // onEnter can run more than once; the child's name shows that the glow is already there.
    if (button == nullptr || button->getChildByName(kKeyFocusName) != nullptr) {
        return;
    }
    auto glow = platform::Sprite::createWithSpriteFrameName("glow.png");
    if (!glow || glow->getContentSize().width <= 0) {
        return;
    }
    const platform::Size size = button->getContentSize();
    glow->setName(kKeyFocusName);
    // The glow is stretched to 1.35 times the button's width and 1.9 times its height: a 50 x 50
    // picture behind a 100 x 40 button gets scales of 2.7 and 1.52.
    glow->setScaleX(size.width * 1.35f / glow->getContentSize().width);
    glow->setScaleY(size.height * 1.9f / glow->getContentSize().height);
    glow->setPosition({size.width / 2, size.height / 2});
    glow->setOpacity(150);
    glow->runAction(platform::Decoration::create(
        platform::Sequence::create(platform::FadeTo::create(0.6f, 60),
                                   platform::FadeTo::create(0.6f, 150)),
        platform::Decoration::kSoftFramesPerSecond));
    button->addChild(glow, -1);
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
        // The layer is a child of the container, not of the dialog, so the dialog's own scaling
        // and dropping do not move it.
        container->addChild(dim, -1);
        dimLayer_ = dim;
    }
    setAnchorPoint({0.5f, 0.5f});
    setPosition(window.width / 2, window.height / 2);
    if (entrance_ == Entrance::Pop && !popAdded_) {
        // The transitions are gathered after this; the pop starts from the
        // fitted scale, which is known only when it runs.
        popAdded_ = true;
        // With a fitted scale of 1.2 the pop starts at 1.02 and, growing by 1 / 0.85, ends at 1.2
        // again. A second copy of this transition would shrink the dialog twice, hence popAdded_.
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
        // In a window 640 high the dialog's middle starts at 320 + 1280 = 1600 and falls to 320.
        // The tag lets onParentSizeChanged find the drop while it runs.
        setPosition(place.x, place.y + 2 * window.height);
        auto drop = platform::EaseAction::create(platform::MoveTo::create(kDropSeconds, place),
                                                 platform::EaseCurve::ElasticOut, 0.3f);
        drop->setTag(kDropTag);
        runAction(drop.get());
    }
}

void CommonDialog::onParentSizeChanged(platform::Size parentSize) {
    Dialog::onParentSizeChanged(parentSize);
    if (dimLayer_ != nullptr) {
        dimLayer_->setContentSize(parentSize);
    }
    // While it opens or closes its transitions own its scale; a drop still
    // falling to the old middle falls no further and stands at the new one.
    if (isActive() || getActionByTag(kDropTag) != nullptr) {
        // The drop aims at a fixed point, so left running it would pull the dialog back to the old
        // middle.
        stopActionByTag(kDropTag);
        setPosition(parentSize.width / 2, parentSize.height / 2);
    }
    if (isActive()) {
        fitToWindow();
    }
}

void CommonDialog::onDialogWillHide() {
    if (!closeAdded_) {
        closeAdded_ = true;
        // ScaleBy is relative, so the dialog shrinks to 0.85 of whatever scale it was fitted to.
        addHidingTransition(platform::EaseAction::create(
            platform::ScaleBy::create(kCloseSeconds, kPopFrom), platform::EaseCurve::QuadIn));
    }
    if (dimLayer_ != nullptr) {
        // A fade-in still running would work against the fade-out, so it is stopped first.
        dimLayer_->stopAllActions();
        dimLayer_->runAction(platform::FadeTo::create(kCloseSeconds, 0));
    }
    Dialog::onDialogWillHide();
}

// Covering the banners here is paired with uncovering them in onExit; a subclass that overrides
// either must call this one to keep the pair. An empty screen name is not tracked.
void CommonDialog::onEnter() {
    Dialog::onEnter();
    coverBannersForDialog();
    markDefaultButton();
    const std::string screen = getScreenName();
    if (!screen.empty()) {
        if (auto* analytics = ServiceLocator::getAnalytics()) {
            analytics->trackScreen(screen);
        }
    }
}

void CommonDialog::onExit() {
    uncoverBannersAfterDialog();
    Dialog::onExit();
}

bool CommonDialog::onAssignMember(platform::Ref*, const std::string&, platform::Node*) {
    return false;
}

// Lets a layout's button close the dialog the same way as the back key, click sound included. Any
// other selector gets an empty handler, so a subclass with its own buttons resolves them in its
// override.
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
