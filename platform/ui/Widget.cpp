/*
 * Implements the shared behaviour of controls: claiming touches, switching the pressed and
 * disabled looks, percent layout and cloning. The touch listener forwards each phase to the
 * virtual onTouch methods, which update the highlight, offer the phase to the widget ancestors and
 * then run the callbacks. The highlight both drives the look and decides whether a release counts
 * as a click. Layout runs downwards: a size change calls onSizeChanged(), which has each child
 * widget recompute its size and position from the new parent size.
 */
#include "platform/ui/Widget.h"

#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"

namespace platform {

RefPtr<Widget> Widget::create() {
    return createInitialized<Widget>();
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setBright(true);
    return true;
}

Widget::~Widget() {
    // The listener's lambdas hold a bare pointer to this widget, so the dispatcher must let go of
    // it before the widget is gone.
    if (touchListener_ && Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
    }
}

// Called from both setTouchEnabled() and onEnter(), so it has to bear repeated calls: the listener
// is built once, and the isRegistered() check keeps it from being added twice.
void Widget::registerTouchListener() {
    if (!touchListener_) {
        touchListener_ = TouchListener::create();
        touchListener_->onTouchBegan = [this](Touch& t, Event& e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch& t, Event& e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch& t, Event& e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch& t, Event& e) { onTouchCancelled(t, e); };
    }
    touchListener_->setSwallowTouches(swallowTouches_);
    if (!touchListener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
            touchListener_, this);
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (touchListener_) {
        Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_);
    }
}

void Widget::onEnter() {
    // A clean-up on an earlier removal dropped the listener; a touchable
    // widget that comes back needs it again.
    if (touchEnabled_) {
        registerTouchListener();
    }
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    // Without a listener the flag is just stored; registerTouchListener() applies it later.
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

// The enabled flag decides whether touches are accepted, the bright flag only the look. Calling
// setBright(false) alone therefore shows the disabled state while the widget still takes touches.
void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright_) {
        // The disabled look leaves brightStyle_ at its former value. Without this reset,
        // setBrightStyle() would see no change, return early and leave the disabled picture
        // showing.
        brightStyle_ = BrightStyle::None;
        setBrightStyle(highlighted_ ? BrightStyle::Highlight : BrightStyle::Normal);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) {
        return;
    }
    brightStyle_ = style;
    if (style == BrightStyle::Normal) {
        onPressStateChangedToNormal();
    } else if (style == BrightStyle::Highlight) {
        onPressStateChangedToPressed();
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    if (bright_) {
        setBrightStyle(highlighted ? BrightStyle::Highlight : BrightStyle::Normal);
    } else {
        // The highlight is remembered while the widget is not bright, and setBright(true) later
        // picks the pressed or normal look from it.
        onPressStateChangedToDisabled();
    }
}

// The custom size survives the switch: with a custom size of 200 by 50 and a text of 80 by 20,
// true gives 80 by 20 and false goes back to 200 by 50.
void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

Size Widget::parentSize() const {
    Node* parent = getParent();
    return parent ? parent->getContentSize() : Director::getInstance()->getVisibleSize();
}

void Widget::setContentSize(Size size) {
    customSize_ = size;
    if (ignoreSize_) {
        Node::setContentSize(getVirtualRendererSize());
    } else {
        Node::setContentSize(size);
    }
    // A size set from outside under a parent also updates the percent: 50 wide in a parent 200
    // wide stores 0.25. During a layout pass this must not happen, since a parent of zero width
    // would replace the stored percent with 0 and the widget could not grow back with it.
    if (!applyingLayout_ && getParent() != nullptr) {
        const Size p = parentSize();
        sizePercent_ = {p.width > 0 ? getContentSize().width / p.width : 0,
                        p.height > 0 ? getContentSize().height / p.height : 0};
    }
    onSizeChanged();
}

// Overrides must call this version, or child widgets miss the new size. Children that are not
// widgets are passed over.
void Widget::onSizeChanged() {
    const Size size = getContentSize();
    for (const auto& child : getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            w->updateSizeAndPosition(size);
        }
    }
    for (const auto& child : getProtectedChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            w->updateSizeAndPosition(size);
        }
    }
}

void Widget::setPosition(Vec2 position) {
    if (!applyingLayout_ && getParent() != nullptr) {
        const Size p = parentSize();
        positionPercent_ = {p.width > 0 ? position.x / p.width : 0,
                            p.height > 0 ? position.y / p.height : 0};
    }
    Node::setPosition(position);
}

// Only stores the type; nothing moves until the next layout, such as a parent size change or
// setSizePercent().
void Widget::setSizeType(SizeType type) {
    sizeType_ = type;
}

// With the absolute type the value is merely stored, and the next layout under a parent with a
// size overwrites it with the widget's actual share.
void Widget::setSizePercent(Vec2 percent) {
    sizePercent_ = percent;
    if (sizeType_ == SizeType::Percent && getParent() != nullptr) {
        updateSizeAndPosition(parentSize());
    }
}

void Widget::setPositionType(PositionType type) {
    positionType_ = type;
}

void Widget::setPositionPercent(Vec2 percent) {
    positionPercent_ = percent;
    if (positionType_ == PositionType::Percent && getParent() != nullptr) {
        updateSizeAndPosition(parentSize());
    }
}

// Percent parts are computed from the parent size, while absolute parts keep their value and have
// their percent refreshed. A size percent of (0.5, 0.1) in a 400 by 300 parent gives 200 by 30.
void Widget::updateSizeAndPosition(Size p) {
    applyingLayout_ = true;
    if (sizeType_ == SizeType::Percent) {
        const Size size{p.width * sizePercent_.x, p.height * sizePercent_.y};
        if (ignoreSize_) {
            // The picture or text still sets the visible size here; the computed one waits as the
            // custom size until content adaptation is no longer ignored.
            customSize_ = size;
        } else {
            setContentSize(size);
        }
    } else if (p.width > 0 && p.height > 0) {
        sizePercent_ = {getContentSize().width / p.width, getContentSize().height / p.height};
    }
    if (positionType_ == PositionType::Percent) {
        Node::setPosition(Vec2{p.width * positionPercent_.x, p.height * positionPercent_.y});
    } else if (p.width > 0 && p.height > 0) {
        positionPercent_ = {getPosition().x / p.width, getPosition().y / p.height};
    }
    applyingLayout_ = false;
}

void Widget::attachChild(Node* child, int localZOrder) {
    // The node tells the child our size (onParentSizeChanged).
    Node::attachChild(child, localZOrder);
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes in between are skipped, so a widget nested in ordinary nodes still finds its
    // widget ancestor.
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            return w;
        }
    }
    return nullptr;
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // In the widget's own space the box starts at (0, 0), so scale and rotation need no handling
    // here.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size s = getContentSize();
    return Rect{0, 0, s.width, s.height}.containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w != nullptr && w->isClippingEnabled() && !w->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

namespace {
// Starts at the parent, as the caller checks the node itself. Plain nodes count for visibility
// only, having no enabled flag.
bool ancestorsVisibleAndEnabled(const Node* node) {
    for (const Node* n = node->getParent(); n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
        if (auto* w = dynamic_cast<const Widget*>(n); w != nullptr && !w->isEnabled()) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool Widget::onTouchBegan(Touch& touch, Event&) {
    hit_ = false;
    if (isVisible() && isEnabled() && ancestorsVisibleAndEnabled(this)) {
        touchBeganPosition_ = touch.location;
        hit_ = hitTest(touchBeganPosition_) && isClippingParentContainsPoint(touchBeganPosition_);
    }
    if (!hit_) {
        // Returning false leaves the touch unclaimed, so its later phases do not come to this
        // widget.
        return false;
    }
    // A callback may remove the widget from its parent; this reference keeps it alive until the
    // method returns.
    RefPtr<Widget> keep(this);
    setHighlighted(true);
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::Began, this, touch);
    }
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::Began);
    }
    return true;
}

void Widget::onTouchMoved(Touch& touch, Event&) {
    RefPtr<Widget> keep(this);
    touchMovePosition_ = touch.location;
    // Follows the finger both ways: sliding off clears the highlight, and sliding back on restores
    // it.
    setHighlighted(hitTest(touchMovePosition_));
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::Moved, this, touch);
    }
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::Moved);
    }
}

void Widget::onTouchEnded(Touch& touch, Event&) {
    RefPtr<Widget> keep(this);
    touchEndPosition_ = touch.location;
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::Ended, this, touch);
    }
    // Read after the ancestors have seen the phase and before the highlight is cleared. An
    // ancestor that calls setHighlighted(false) on the sender thus turns the click into a cancel.
    // The end position itself is not tested; the last move or the beginning of the touch decides.
    const bool inside = highlighted_;
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch& touch, Event&) {
    RefPtr<Widget> keep(this);
    if (propagateTouchEvents_) {
        propagateTouchEvent(TouchEventType::Canceled, this, touch);
    }
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::releaseUpEvent() {
    // The touch callback may drop the last outside reference, yet the click callback is still read
    // afterwards.
    RefPtr<Widget> keep(this);
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::Ended);
    }
    if (clickCallback_) {
        clickCallback_(this);
    }
}

void Widget::cancelUpEvent() {
    RefPtr<Widget> keep(this);
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::Canceled);
    }
}

// Does not run this widget's own touch callback. With propagation off here, the phase stops and
// higher ancestors do not see it; the sender stays the widget that was touched.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (propagateTouchEvents_) {
        propagateTouchEvent(type, sender, touch);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

// Subclasses return their own type here, as Text does; otherwise a clone would be a plain widget.
RefPtr<Widget> Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyProperties(const Widget* model) {
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    // Must follow setEnabled(), which sets the bright flag too; a model that is enabled but not
    // bright would otherwise lose its look.
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setTag(model->getTag());
    setName(model->getName());
    setFocusEnabled(model->isFocusEnabled());
    ignoreSize_ = model->ignoreSize_;
    customSize_ = model->customSize_;
    sizeType_ = model->sizeType_;
    sizePercent_ = model->sizePercent_;
    positionType_ = model->positionType_;
    positionPercent_ = model->positionPercent_;
    // A fresh copy from clone() has no parent, so this call leaves the percents copied above as
    // they are.
    setContentSize(model->customSize_);
    Node::setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setLocalZOrder(model->getLocalZOrder());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    // The copied listeners receive the copy as sender, but pointers they captured still lead to
    // the same objects as the model's.
    touchCallback_ = model->touchCallback_;
    clickCallback_ = model->clickCallback_;
    copySpecialProperties(model);
}

RefPtr<Widget> Widget::clone() const {
    RefPtr<Widget> copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    copy->copyProperties(this);
    // Copies ordinary children that are widgets, depth first. Plain nodes and protected children
    // are left out; a control makes its protected parts in init() and fills them in
    // copySpecialProperties().
    for (const auto& child : getChildren()) {
        if (auto* w = dynamic_cast<Widget*>(child.get())) {
            if (RefPtr<Widget> c = w->clone()) {
                copy->addChild(c, c->getLocalZOrder());
            }
        }
    }
    return copy;
}

}  // namespace platform
