#pragma once

#include <functional>

#include "platform/ui/Layout.h"

namespace platform {

// A clipped window onto a larger inner container that the finger drags.
// Children added to the scroll view go into the inner container (and
// getChildren lists those). The inner container is anchored at its lower-left
// corner and starts with its top edge at the top of the view; it is never
// smaller than the view. Without bounce the container stays inside its
// bounds; with bounce it follows the finger past them (at half speed) and
// slides back on release. A drag that starts on a child widget is taken over
// once it moves further than a few points, and the child gets no click.
class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType { Scrolling, ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // Drag distance in points after which a drag belongs to the scroll view.
    static constexpr float kChildFocusCancelOffset = 8.0f;

    static RefPtr<ScrollView> create();
    ScrollView() = default;
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // Clamped to the bounds unless bouncing.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // Scroll over `seconds` (0: at once); attenuated eases out.
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    // 0 = top, 100 = bottom.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    // 0 = left, 100 = right.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    void jumpToTop() { scrollToTop(0); }
    void jumpToBottom() { scrollToBottom(0); }
    bool isScrolling() const { return dragging_ || autoScrolling_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    const std::vector<RefPtr<Node>>& getChildren() const override;
    std::size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    void setContentSize(Size size) override;

    bool onTouchBegan(Touch& touch, Event& event) override;
    void onTouchMoved(Touch& touch, Event& event) override;
    void onTouchEnded(Touch& touch, Event& event) override;
    void onTouchCancelled(Touch& touch, Event& event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override;
    void update(float dt) override;

protected:
    void attachChild(Node* child, int localZOrder) override;
    // Children lay out against the inner container, which does it itself.
    void onSizeChanged() override {}
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    Vec2 minPosition() const;  // the lowest allowed container position per axis
    Vec2 clamp(Vec2 p) const;
    Vec2 allowedDelta(Vec2 delta) const;
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void pressed(Vec2 location);
    void moved(Vec2 location);
    void released();
    void emit(EventType type);
    void emitEdges(Vec2 before, Vec2 after);

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool dragging_ = false;
    Vec2 lastTouch_;
    bool autoScrolling_ = false;
    Vec2 autoStart_, autoTarget_;
    float autoElapsed_ = 0, autoDuration_ = 0;
    bool autoAttenuated_ = true;
    EventCallback eventCallback_;
};

}  // namespace platform
