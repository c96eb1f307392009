/*
 * Moves an inner container behind a clipped view, by finger, by timed scroll or by direct call.
 * The container's position is the scroll state: on each axis it runs from minPosition, which shows
 * the top or right edge, up to 0, which shows the bottom or left edge. Touches reach pressed,
 * moved and released from the view's own handlers, or from interceptTouchEvent when they began on
 * a child. A press stops a timed scroll, and a release past the bounds starts one, which update
 * then advances. init has to run before any scrolling call, since those use inner_ unchecked.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

RefPtr<ScrollView> ScrollView::create() {
    return createInitialized<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    inner_->setAnchorPoint({0, 0});
    inner_->setPropagateTouchEvents(true);
    // Added as a protected child because attachChild, now that inner_ is set, would add the
    // container to itself.
    addProtectedChild(inner_, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Timed scrolls advance only in update.
    scheduleUpdate();
    return true;
}

void ScrollView::attachChild(Node* child, int localZOrder) {
    // Until init has made the container, children go to the view itself.
    if (inner_) {
        inner_->addChild(child, localZOrder);
    } else {
        Layout::attachChild(child, localZOrder);
    }
}

const std::vector<RefPtr<Node>>& ScrollView::getChildren() const {
    return inner_ ? inner_->getChildren() : Layout::getChildren();
}
std::size_t ScrollView::getChildrenCount() const {
    return inner_ ? inner_->getChildrenCount() : Layout::getChildrenCount();
}
Node* ScrollView::getChildByTag(int tag) const {
    return inner_ ? inner_->getChildByTag(tag) : Layout::getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_ ? inner_->getChildByName(name) : Layout::getChildByName(name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
    // Only direct children of the container are removed from it. Any other node, the container
    // included, is left to Layout.
    if (inner_ && child != nullptr && child->getParent() == inner_.get()) {
        inner_->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}
void ScrollView::removeAllChildren(bool cleanup) {
    // Empties the container but keeps the container itself in place.
    if (inner_) {
        inner_->removeAllChildren(cleanup);
    }
}

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (!inner_) {
        return;
    }
    const Size view = getContentSize();
    const Size innerSize = inner_->getContentSize();
    // Keep the top edge where it was relative to the view's top.
    const float top = inner_->getPosition().y + innerSize.height;
    // The container only grows here, to cover a larger view; a smaller view leaves its size alone.
    inner_->setContentSize(
        {std::max(innerSize.width, view.width), std::max(innerSize.height, view.height)});
    // A container that had no height yet is placed with its top at the view's top. clamp runs
    // after the resize because its limits depend on the new size.
    inner_->setPosition(
        clamp({inner_->getPosition().x, innerSize.height > 0
                                            ? top - inner_->getContentSize().height
                                            : view.height - inner_->getContentSize().height}));
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(fitted);
    // The same top-left corner stays in view.
    Vec2 p = inner_->getPosition();
    // The origin is the lower-left corner, so extra height has to push it down. In a view 100
    // high, a container 300 high at y -200 shows its top; grown to 500 it moves to -400 and still
    // does.
    p.y -= fitted.height - old.height;
    inner_->setPosition(clamp(p));
}

Size ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

// A view 100 high over a container 300 high gives -200, where the container's top edge meets the
// view's. The min with 0 keeps the lower limit from exceeding the upper one, as std::clamp
// requires.
Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size innerSize = inner_->getContentSize();
    return {std::min(0.0f, view.width - innerSize.width),
            std::min(0.0f, view.height - innerSize.height)};
}

Vec2 ScrollView::clamp(Vec2 p) const {
    const Vec2 lo = minPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

// Scrolling is reported even if the position stays the same. The edge events compare the positions
// really held, after any clamping, and direction_ is not consulted.
void ScrollView::setInnerContainerPosition(Vec2 position) {
    const Vec2 before = inner_->getPosition();
    inner_->setPosition(bounce_ ? position : clamp(position));
    emit(EventType::Scrolling);
    emitEdges(before, inner_->getPosition());
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// Zeroes the axes that the direction does not allow, so a slanted drag in a vertical view moves it
// only up or down.
Vec2 ScrollView::allowedDelta(Vec2 d) const {
    switch (direction_) {
        case Direction::Vertical:
            return {0, d.y};
        case Direction::Horizontal:
            return {d.x, 0};
        case Direction::Both:
            return d;
        case Direction::None:
            break;
    }
    return {};
}

void ScrollView::emit(EventType type) {
    if (eventCallback_) {
        eventCallback_(this, type);
    }
}

// Reports an edge when it is reached, not while the container rests on it or moves further past
// it. With a lower limit of -200, going from -150 to -200 reports the top, but -200 to -210 does
// not.
void ScrollView::emitEdges(Vec2 before, Vec2 after) {
    const Vec2 lo = minPosition();
    if (after.y <= lo.y && before.y > lo.y) {
        emit(EventType::ScrollToTop);
    }
    if (after.y >= 0 && before.y < 0) {
        emit(EventType::ScrollToBottom);
    }
    if (after.x >= 0 && before.x < 0) {
        emit(EventType::ScrollToLeft);
    }
    if (after.x <= lo.x && before.x > lo.x) {
        emit(EventType::ScrollToRight);
    }
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    // Keeps the end point within bounds even with bounce on.
    target = clamp(target);
    if (seconds <= 0) {
        // Cleared before the jump, so listeners called from it no longer see a timed scroll
        // running.
        autoScrolling_ = false;
        setInnerContainerPosition(target);
        return;
    }
    autoScrolling_ = true;
    // Starting from the current position lets a new scroll replace a running one without a jump.
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoElapsed_ = 0;
    autoDuration_ = seconds;
    autoAttenuated_ = attenuated;
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll({inner_->getPosition().x, minPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll({inner_->getPosition().x, 0}, seconds, attenuated);
}
void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll({0, inner_->getPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll({minPosition().x, inner_->getPosition().y}, seconds, attenuated);
}
void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // The top is the lowest y, so the percentage is inverted: with a minimum of -200, 25 percent
    // gives -150. The horizontal version needs no inversion, since its left edge is at 0.
    startAutoScroll({inner_->getPosition().x, minPosition().y * (1 - t)}, seconds, attenuated);
}
void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const float t = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll({minPosition().x * t, inner_->getPosition().y}, seconds, attenuated);
}

void ScrollView::update(float dt) {
    if (!autoScrolling_ || dragging_) {
        return;
    }
    autoElapsed_ += dt;
    float t = autoDuration_ > 0 ? std::min(1.0f, autoElapsed_ / autoDuration_) : 1.0f;
    if (autoAttenuated_) {
        // Cubic ease-out: half of the time covers 0.875 of the distance.
        t = 1 - (1 - t) * (1 - t) * (1 - t);
    }
    const Vec2 before = inner_->getPosition();
    inner_->setPosition(autoStart_ + (autoTarget_ - autoStart_) * t);
    emit(EventType::Scrolling);
    emitEdges(before, inner_->getPosition());
    // Read after the callbacks on purpose of order: a listener that started a new timed scroll has
    // reset the elapsed time to 0, so that scroll is not ended here.
    if (autoElapsed_ >= autoDuration_) {
        autoScrolling_ = false;
    }
}

void ScrollView::pressed(Vec2 location) {
    dragging_ = true;
    // The finger takes hold of the container wherever the timed scroll had brought it.
    autoScrolling_ = false;
    lastTouch_ = location;
}

void ScrollView::moved(Vec2 location) {
    if (!dragging_ || direction_ == Direction::None) {
        return;
    }
    // The finger moves in world space; the container moves in ours.
    const Vec2 from = convertToNodeSpace(lastTouch_);
    const Vec2 to = convertToNodeSpace(location);
    lastTouch_ = location;
    Vec2 delta = allowedDelta(to - from);
    const Vec2 current = inner_->getPosition();
    Vec2 next = current + delta;
    if (bounce_) {
        // Past the edge the container follows at half speed.
        const Vec2 clamped = clamp(next);
        // Each axis is tested on its own, and the whole step is halved if it would end outside.
        // From y -4, a drag of 10 would reach 6, so the container goes to 1.
        if (clamped.x != next.x) {
            next.x = current.x + delta.x / 2;
        }
        if (clamped.y != next.y) {
            next.y = current.y + delta.y / 2;
        }
        inner_->setPosition(next);
    } else {
        inner_->setPosition(clamp(next));
    }
    emit(EventType::Scrolling);
    emitEdges(current, inner_->getPosition());
}

void ScrollView::released() {
    // Does nothing without a matching press, so a repeated release is harmless.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    const Vec2 p = inner_->getPosition();
    // Only a container left out of bounds slides back; otherwise it stays where the finger let go.
    if (clamp(p) != p) {
        startAutoScroll(clamp(p), 0.3f, true);
    }
}

bool ScrollView::onTouchBegan(Touch& touch, Event& event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    // An unclaimed touch never sets dragging_, so moved ignores what follows.
    if (claimed) {
        pressed(touch.location);
    }
    return claimed;
}

void ScrollView::onTouchMoved(Touch& touch, Event& event) {
    Layout::onTouchMoved(touch, event);
    moved(touch.location);
}

void ScrollView::onTouchEnded(Touch& touch, Event& event) {
    Layout::onTouchEnded(touch, event);
    released();
}

void ScrollView::onTouchCancelled(Touch& touch, Event& event) {
    Layout::onTouchCancelled(touch, event);
    released();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) {
    if (!isTouchEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    // The view's own touches already come through the onTouch handlers and would otherwise be
    // handled twice.
    if (direction_ == Direction::None || sender == this) {
        return;
    }
    switch (type) {
        case TouchEventType::Began:
            pressed(touch.location);
            break;
        case TouchEventType::Moved:
            // Within the offset only lastTouch_ follows the finger, so the container does not leap
            // when the drag takes over. A child pressed at 100 and dragged to 106, then 110, moves
            // the container by 4.
            if (sender->getTouchBeganPosition().distance(touch.location) >
                kChildFocusCancelOffset) {
                // The drag is ours now: the child must not click.
                sender->setHighlighted(false);
                moved(touch.location);
            } else {
                lastTouch_ = touch.location;
            }
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled:
            released();
            break;
    }
}

RefPtr<Widget> ScrollView::createCloneInstance() const {
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    if (const auto* view = dynamic_cast<const ScrollView*>(model)) {
        direction_ = view->direction_;
        bounce_ = view->bounce_;
        // Resizing shifts and clamps the position, so the model's position is set afterwards,
        // directly and without events.
        setInnerContainerSize(view->getInnerContainerSize());
        inner_->setPosition(view->inner_->getPosition());
    }
}

}  // namespace platform
