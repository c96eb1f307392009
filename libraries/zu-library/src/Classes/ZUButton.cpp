/*
 * Builds a button whose pictures, title and children sit in one centred container, and switches
 * the look as the press state changes. Child lookups, removals and additions go to that container
 * once it exists, and to the base class before then. Each press state handler hides the three
 * pictures, shows at most one and sets the container's scale; drawing runs the matching handler
 * again when the set of loaded pictures has changed. The touch handlers store the touch and event
 * in two fields while the base class works, and the installed listener reads them there.
 */
#include "ZUButton.h"

#include <climits>

#include "ZUAssert.h"
#include "ZUDialogComponent.h"
#include "platform/actions/CompositeActions.h"
#include "platform/actions/TransformActions.h"

namespace zu {

using platform::Node;
using platform::RefPtr;

namespace {

constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUButton";

// Sets the current touch and event for the length of one handler and puts
// back what was there, so a nested call cannot leave them dangling.
class CurrentTouch {
public:
    // Holds references to the button's own fields, so the destructor writes into the button. The
    // button must therefore outlive this object.
    CurrentTouch(platform::Touch*& touch, platform::Event*& event, platform::Touch& t,
                 platform::Event& e)
        : touch_(touch), event_(event), previousTouch_(touch), previousEvent_(event) {
        // A filled slot means one handler is running inside another. That is logged, and the inner
        // touch still takes over until its handler returns.
        if (touch_ != nullptr || event_ != nullptr) {
            ZU_LOG_ASSERTION(kSource);
        }
        touch_ = &t;
        event_ = &e;
    }
    ~CurrentTouch() {
        touch_ = previousTouch_;
        event_ = previousEvent_;
    }
    CurrentTouch(const CurrentTouch&) = delete;
    CurrentTouch& operator=(const CurrentTouch&) = delete;

private:
    platform::Touch*& touch_;
    platform::Event*& event_;
    platform::Touch* previousTouch_;
    platform::Event* previousEvent_;
};

}  // namespace

RefPtr<ButtonEx> ButtonEx::create() {
    return platform::createInitialized<ButtonEx>();
}

RefPtr<ButtonEx> ButtonEx::create(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, platform::TextureResType type) {
    RefPtr<ButtonEx> button = create();
    if (!button) {
        return nullptr;
    }
    button->setScale9Enabled(true);
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

// The container comes first because the pictures, title and action node are all added to it. Its
// centre anchor makes the press zoom grow evenly to all sides.
void ButtonEx::initRenderer() {
    container_ = platform::Widget::create();
    container_->setAnchorPoint({0.5f, 0.5f});
    container_->setPositionType(PositionType::Percent);
    container_->setPositionPercent({0.5f, 0.5f});
    container_->setSizeType(SizeType::Percent);
    container_->setSizePercent({1, 1});
    container_->setSwallowTouches(false);
    container_->setPropagateTouchEvents(true);
    container_->setFocusEnabled(false);
    container_->ignoreContentAdaptWithSize(false);
    container_->setCascadeColorEnabled(true);
    container_->setCascadeOpacityEnabled(true);
    addProtectedChild(container_, INT_MIN);

    // Fills the three picture fields inherited from the base class. Every one gets a
    // Scale9SpriteWithHsv, which is what makes the static casts in the getRenderer methods valid.
    for (auto* renderer : {&normal_, &pressed_, &disabled_}) {
        auto sprite = Scale9SpriteWithHsv::create();
        sprite->setRenderMode(platform::Scale9Sprite::RenderMode::Simple);
        *renderer = sprite;
        container_->addProtectedChild(sprite, -2, -1);
    }
    title_ = platform::Label::create();
    title_->setAnchorPoint({0.5f, 0.5f});
    title_->setAlignment(platform::TextHAlignment::Center, platform::TextVAlignment::Center);
    // Order -1 draws the title over the pictures, which sit at -2.
    container_->addProtectedChild(title_, -1);

    actionNode_ = Node::create();
    actionNode_->setVisible(false);
    actionNode_->addComponent(dialog::DialogComponent::create());
    container_->addProtectedChild(actionNode_);
}

Scale9SpriteWithHsv* ButtonEx::getRendererNormal() const {
    return static_cast<Scale9SpriteWithHsv*>(normal_.get());
}
Scale9SpriteWithHsv* ButtonEx::getRendererClicked() const {
    return static_cast<Scale9SpriteWithHsv*>(pressed_.get());
}
Scale9SpriteWithHsv* ButtonEx::getRendererDisabled() const {
    return static_cast<Scale9SpriteWithHsv*>(disabled_.get());
}

// Lookup, removal and attachChild must all pick the same parent. If one of them stopped going
// through the container, children added by the others could no longer be found or removed.
const std::vector<RefPtr<Node>>& ButtonEx::getChildren() const {
    return container_ ? container_->getChildren() : Button::getChildren();
}
std::size_t ButtonEx::getChildrenCount() const {
    return container_ ? container_->getChildrenCount() : Button::getChildrenCount();
}
Node* ButtonEx::getChildByTag(int tag) const {
    return container_ ? container_->getChildByTag(tag) : Button::getChildByTag(tag);
}
Node* ButtonEx::getChildByName(const std::string& name) const {
    return container_ ? container_->getChildByName(name) : Button::getChildByName(name);
}
void ButtonEx::removeChild(Node* child, bool cleanup) {
    if (container_) {
        return container_->removeChild(child, cleanup);
    }
    Button::removeChild(child, cleanup);
}
void ButtonEx::removeAllChildren(bool cleanup) {
    if (container_) {
        return container_->removeAllChildren(cleanup);
    }
    Button::removeAllChildren(cleanup);
}
void ButtonEx::attachChild(Node* child, int localZOrder) {
    if (container_) {
        return container_->addChild(child, localZOrder);
    }
    Button::attachChild(child, localZOrder);
}

void ButtonEx::onSizeChanged() {
    Button::onSizeChanged();
    if (!container_) {
        return;
    }
    // The container covers the button exactly, so pictures laid out in the
    // button's space land in the same place inside it.
    const platform::Size size = getContentSize();
    container_->setContentSize(size);
    // Half the size, because the container is anchored at its centre: a 200 by 80 button puts it
    // at (100, 40). The qualified call runs Node's version directly, bypassing any override in
    // Widget.
    container_->Node::setPosition(platform::Vec2{size.width / 2, size.height / 2});
}

// Leaves brightness_ alone, so a later setBrightness with a new value overwrites what was set
// here.
void ButtonEx::pressedStateBrightness(float brightness) {
    if (pressed_) {
        getRendererClicked()->setBrightness(brightness);
    }
}

void ButtonEx::setSaturation(float saturation) {
    if (saturation_ == saturation) {
        return;
    }
    saturation_ = saturation;
    if (!normal_) {
        return;
    }
    // While disabled, the normal picture may be standing in as grey with saturation 0, so it is
    // left alone. The stored value reaches it when the button next turns normal, or pressed
    // without a pressed picture.
    if (isEnabled()) {
        getRendererNormal()->setSaturation(saturation);
    }
    getRendererClicked()->setSaturation(saturation);
}

void ButtonEx::setBrightness(float brightness) {
    if (brightness_ == brightness) {
        return;
    }
    brightness_ = brightness;
    if (!normal_) {
        return;
    }
    getRendererNormal()->setBrightness(brightness);
    getRendererClicked()->setBrightness(brightness);
}

// First step of each press state handler, which then shows at most one picture. Recording the mask
// here tells visit that the look is up to date.
void ButtonEx::hideRenderers() {
    normal_->setVisible(false);
    pressed_->setVisible(false);
    disabled_->setVisible(false);
    appliedPictures_ = loadedPictures();
}

std::uint8_t ButtonEx::loadedPictures() const {
    // One bit for each picture: normal and disabled loaded without pressed gives 1 + 4 = 5.
    return static_cast<std::uint8_t>((normalLoaded_ ? 1 : 0) | (pressedLoaded_ ? 2 : 0) |
                                     (disabledLoaded_ ? 4 : 0));
}

void ButtonEx::zoomTo(float scale) {
    // Ends a zoom still under way, so a quick release does not leave two actions scaling the
    // container against each other.
    actionNode_->stopAllActions();
    if (pressedActionEnabled_) {
        // The action runs on actionNode_ but scales the container, so its progress follows the
        // action node's state and not the container's.
        actionNode_->runAction(platform::TargetedAction::create(
            container_, platform::ScaleTo::create(zoomingDuration_, scale)));
    } else {
        container_->setScale(scale);
    }
}

void ButtonEx::onPressStateChangedToNormal() {
    if (!container_) {
        return;
    }
    hideRenderers();
    if (normalLoaded_) {
        normal_->setVisible(true);
        // Set again each time because the disabled look may have left this picture at saturation
        // 0.
        getRendererNormal()->setSaturation(saturation_);
    }
    zoomTo(1.0f);
}

// Without a pressed picture the normal one stays up, and the zoom alone marks the press. With
// zoomScale_ at 0.1 the container grows to 1.1.
void ButtonEx::onPressStateChangedToPressed() {
    if (!container_) {
        return;
    }
    hideRenderers();
    if (pressedLoaded_) {
        pressed_->setVisible(true);
    } else if (normalLoaded_) {
        normal_->setVisible(true);
        getRendererNormal()->setSaturation(saturation_);
    }
    zoomTo(1.0f + zoomScale_);
}

void ButtonEx::onPressStateChangedToDisabled() {
    if (!container_) {
        return;
    }
    hideRenderers();
    if (disabledLoaded_) {
        disabled_->setVisible(true);
    } else if (normalLoaded_) {
        normal_->setVisible(true);
        getRendererNormal()->setSaturation(0);
    }
    // The disabled look snaps to full size. Zooms live on the action node, and actions started
    // directly on the container are stopped too, so that nothing changes the scale after it is
    // reset.
    actionNode_->stopAllActions();
    container_->stopAllActions();
    container_->setScale(1.0f);
}

void ButtonEx::visit(platform::Renderer& renderer, const platform::Affine& parentTransform) {
    // A picture loaded since the look was applied may change which one shows.
    if (container_ && appliedPictures_ != loadedPictures()) {
        if (!isBright()) {
            onPressStateChangedToDisabled();
        } else if (isHighlighted()) {
            onPressStateChangedToPressed();
        } else {
            onPressStateChangedToNormal();
        }
    }
    Button::visit(renderer, parentTransform);
}

bool ButtonEx::onTouchBegan(platform::Touch& touch, platform::Event& event) {
    // A callback may drop the last outside reference to the button. Locals are destroyed in
    // reverse order, so keep must be declared before current: the button is then still alive when
    // the old touch is put back.
    RefPtr<ButtonEx> keep(this);
    CurrentTouch current(currentTouch_, currentEvent_, touch, event);
    return Button::onTouchBegan(touch, event);
}

void ButtonEx::onTouchMoved(platform::Touch& touch, platform::Event& event) {
    // A move with no distance is dropped whole: the base class does not see it and no Moved
    // callback runs.
    if (touch.getDelta() == platform::Vec2{}) {
        return;
    }
    RefPtr<ButtonEx> keep(this);
    CurrentTouch current(currentTouch_, currentEvent_, touch, event);
    Button::onTouchMoved(touch, event);
}

void ButtonEx::onTouchEnded(platform::Touch& touch, platform::Event& event) {
    RefPtr<ButtonEx> keep(this);
    CurrentTouch current(currentTouch_, currentEvent_, touch, event);
    Button::onTouchEnded(touch, event);
}

void ButtonEx::installTouchCallback(TouchEventType phase, TouchCallback callback) {
    addTouchEventListener(
        [this, phase, callback = std::move(callback)](platform::Ref*, TouchEventType type) {
            // The touch is set only while one of the three handlers above runs, so an event raised
            // at another time is ignored instead of passing null pointers on.
            if (type == phase && callback && currentTouch_ != nullptr) {
                callback(currentTouch_, currentEvent_);
            }
        });
}

void ButtonEx::setTouchBeganCallback(TouchCallback callback) {
    installTouchCallback(TouchEventType::Began, std::move(callback));
}
void ButtonEx::setTouchMovedCallback(TouchCallback callback) {
    installTouchCallback(TouchEventType::Moved, std::move(callback));
}
void ButtonEx::setTouchEndedCallback(TouchCallback callback) {
    installTouchCallback(TouchEventType::Ended, std::move(callback));
}

const ButtonEx::HitTester& ButtonEx::getDefaultHitTester() {
    static const HitTester tester = [](const Node& node, const platform::Touch& touch) {
        const platform::Vec2 p = node.convertToNodeSpace(touch.getLocation());
        const platform::Size s = node.getContentSize();
        // Both edges count as inside: on a node 100 wide, x = 0 and x = 100 hit and x = 100.5
        // misses. The point is in the node's own space, so its scale and rotation are already
        // accounted for.
        return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
    };
    return tester;
}

RefPtr<platform::Widget> ButtonEx::createCloneInstance() const {
    return ButtonEx::create();
}

// A model that is not a ButtonEx gives only the base properties. The setters are used so that the
// sprites change along with the fields. The pressed brightness must come last, as setBrightness
// would overwrite it. The model's pressed sprite is read without a check, so the model must
// already have its renderers.
void ButtonEx::copySpecialProperties(const platform::Widget* model) {
    Button::copySpecialProperties(model);
    const auto* button = dynamic_cast<const ButtonEx*>(model);
    if (button == nullptr) {
        return;
    }
    zoomingDuration_ = button->zoomingDuration_;
    setSaturation(button->saturation_);
    setBrightness(button->brightness_);
    pressedStateBrightness(button->getRendererClicked()->getBrightness());
}

}  // namespace zu
