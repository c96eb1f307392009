/*
 * Turns taps and drags into dispatcher calls through one touch record kept between calls, so it
 * plays a single finger and gestures have to follow one another.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTest.h"
#include "platform/events/EventDispatcher.h"
#include "platform/ui/Widget.h"

// A running scene with a manual clock and synthetic touches.
class UiTest : public SceneTest {
protected:
    // Later phases take their previous location from the call before, so a gesture has to open
    // with Began, which resets the start and makes the first movement zero.
    void touch(platform::TouchPhase phase, platform::Vec2 at) {
        touch_.previousLocation = phase == platform::TouchPhase::Began ? at : touch_.location;
        if (phase == platform::TouchPhase::Began) {
            { touch_.startLocation = at; }
        }
        touch_.location = at;
        director_->getEventDispatcher().dispatchTouch(phase, touch_);
    }
    void tap(platform::Vec2 at) {
        touch(platform::TouchPhase::Began, at);
        touch(platform::TouchPhase::Ended, at);
    }
    // The moves are evenly spaced and the last one lands on the end point: from x 0 to 100 in five
    // steps they are at 20, 40, 60, 80 and 100.
    void drag(platform::Vec2 from, platform::Vec2 to, int steps = 5) {
        touch(platform::TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            { touch(platform::TouchPhase::Moved, from + (to - from) * (float(i) / steps)); }
        }
        touch(platform::TouchPhase::Ended, to);
    }
    // A touchable widget with its box at (x, y, w, h) in its parent.
    static platform::RefPtr<platform::Widget> box(float x, float y, float w, float h) {
        auto widget = platform::Widget::create();
        widget->setAnchorPoint({0, 0});
        widget->setPosition(x, y);
        widget->setContentSize({w, h});
        widget->setTouchEnabled(true);
        return widget;
    }

    platform::Touch touch_;
};
