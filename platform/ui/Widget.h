#pragma once

#include <functional>

#include "platform/events/EventListener.h"
#include "platform/scene/Node.h"

namespace platform {

// A node that takes part in touch handling and percent layout; the base of
// every control.
//
// Touches: while touch is enabled the widget has a one-by-one touch listener
// at scene-graph priority. A touch begins on it when it, its ancestors and
// every clipping ancestor contain the point (hitTest) and it and its ancestors
// are visible and enabled; the widget claims it (swallowing it unless told
// not to) and is highlighted while the finger stays inside. A touch that ends
// inside is a click (touch listener Ended, then the click listener); one that
// ends outside, or is cancelled, reports Canceled. With propagation on, each
// phase is also offered to the parent widgets (interceptTouchEvent), which is
// how a scroll view takes over a drag that starts on a button.
//
// Percent layout: with a percent size or position type the widget's size or
// position is the parent's content size times the percent, re-applied
// whenever the parent's size changes and when the widget is added.
//
// Visual state: enabled, bright and highlighted combine into normal,
// pressed or disabled; every change calls the matching onPressStateChangedTo...
// hook, which controls override to swap pictures.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    enum class SizeType { Absolute, Percent };
    enum class PositionType { Absolute, Percent };
    enum class BrightStyle { None, Normal, Highlight };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static RefPtr<Widget> create();
    bool init() override;
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    void setFocused(bool focused) { focused_ = focused; }
    bool isFocused() const { return focused_; }
    void setFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    bool isFocusEnabled() const { return focusEnabled_; }

    // True: the size follows the widget's picture or text; false: the size
    // set last (the custom size) is kept.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The size the widget's own picture or text would have (zero for a plain widget).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    Size getCustomSize() const { return customSize_; }

    void setSizeType(SizeType type);
    SizeType getSizeType() const { return sizeType_; }
    void setSizePercent(Vec2 percent);
    Vec2 getSizePercent() const { return sizePercent_; }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return positionType_; }
    void setPositionPercent(Vec2 percent);
    Vec2 getPositionPercent() const { return positionPercent_; }

    void setPosition(Vec2 position) override;
    using Node::setPosition;
    void setContentSize(Size size) override;
    void onParentSizeChanged(Size parentSize) override { updateSizeAndPosition(parentSize); }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    const TouchCallback& getTouchEventListener() const { return touchCallback_; }
    const ClickCallback& getClickEventListener() const { return clickCallback_; }

    // Whether a world point is on the widget (its box by default).
    virtual bool hitTest(Vec2 worldPoint) const;
    // Whether every ancestor that clips its content contains the point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Clipping widgets (scroll views) say yes; touches outside them miss their content.
    virtual bool isClippingEnabled() const { return false; }

    virtual bool onTouchBegan(Touch& touch, Event& event);
    virtual void onTouchMoved(Touch& touch, Event& event);
    virtual void onTouchEnded(Touch& touch, Event& event);
    virtual void onTouchCancelled(Touch& touch, Event& event);
    // A touch phase on a descendant; passes it up when propagation is on.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch);
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch& touch);

    Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }
    Vec2 getTouchMovePosition() const { return touchMovePosition_; }
    Vec2 getTouchEndPosition() const { return touchEndPosition_; }

    // The closest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // A copy of the widget and its widget children.
    RefPtr<Widget> clone() const;

    void onEnter() override;

    // Prefer create(); made with new the widget has not run init().
    Widget() = default;

protected:
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged();

    virtual RefPtr<Widget> createCloneInstance() const;
    // Copies what belongs to the subclass; overrides call the base first.
    virtual void copySpecialProperties(const Widget* model);
    void copyProperties(const Widget* model);

    void attachChild(Node* child, int localZOrder) override;
    // Re-applies percent size and position for a parent of this size.
    void updateSizeAndPosition(Size parentSize);
    Size parentSize() const;

    void releaseUpEvent();
    void cancelUpEvent();

    RefPtr<TouchListener> touchListener_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool focused_ = false;
    bool focusEnabled_ = true;
    bool ignoreSize_ = false;
    bool hit_ = false;
    BrightStyle brightStyle_ = BrightStyle::None;
    Size customSize_;
    SizeType sizeType_ = SizeType::Absolute;
    Vec2 sizePercent_;
    PositionType positionType_ = PositionType::Absolute;
    Vec2 positionPercent_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;

private:
    void registerTouchListener();
    bool applyingLayout_ = false;
};

}  // namespace platform
