/*
 * Drives one ButtonEx with simulated touches and hand-stepped frames, and checks its zoom, touch
 * area, pictures, children and callbacks. The zoom is applied to an inner container, so most
 * checks read the container's scale while the button's own box stays put. With the fixture's zoom
 * scale of 0.1, the container rests at 1.0 and reaches 1.1 when pressed. Several tests pause the
 * screen, by hand or through a real dialog, to show that a zoom under way still finishes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../ui/FakePictures.h"
#include "../ui/UiTest.h"
#include "ZUButton.h"
#include "ZUDialog.h"
#include "ZUDialogComponent.h"
#include "ZUDialogManager.h"
#include "ZUNodeUtils.h"
#include "platform/render/NullRenderer.h"

using namespace platform;
using zu::ButtonEx;

namespace {

// A 120 x 40 button centred at (240, 160), so its box is x 180..300, y 140..180.
class ButtonExTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The frames have to be in the cache before the button loads one by name as a Plist
        // texture.
        addFakeFrame("btn-green.png", 120, 40);
        addFakeFrame("btn-green-pressed.png", 120, 40);
        button_ = ButtonEx::create();
        button_->loadTextureNormal("btn-green.png", TextureResType::Plist);
        button_->setPosition(240, 160);
        button_->setPressedActionEnabled(true);
        button_->setZoomScale(0.1f);
        scene_->addChild(button_);
    }
    void TearDown() override {
        // The dialog manager and the frame cache are singletons that outlive a test, so both are
        // emptied here to keep one test's dialogs and frames out of the next.
        zu::dialog::DialogManager::destroyInstance();
        button_ = nullptr;
        SpriteFrameCache::getInstance()->removeAll();
        UiTest::TearDown();
    }
    float zoom() const { return button_->getContainer()->getScale(); }
    // The small tolerance absorbs rounding in the summed steps. For 0.02 s, t takes the values 0
    // and 0.01, giving two frames; without the tolerance, a sum landing just under the limit would
    // add another frame.
    void run(float seconds, float step = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            director_->mainLoop(step);
        }
    }
    // What a dialog does to the screen below it: every node is paused, except
    // that one carrying the dialog component is left to the component. The
    // dialogs walk the listed children; a walk into every protected part too
    // must not stop the zoom either.
    static void pauseNode(Node* node) {
        if (auto* c = dynamic_cast<zu::dialog::DialogComponent*>(
                node->getComponent(zu::dialog::DialogComponent::DefaultName))) {
            c->pause(nullptr);
        } else {
            node->pause();
        }
    }
    static void pauseEveryPart(Node* node) {
        // Children come before the node itself, and the draw-order walk also reaches parts that
        // the button does not list as its children.
        node->forEachChildInDrawOrder([](Node* child) { pauseEveryPart(child); });
        pauseNode(node);
    }
    static void pauseListedChildren(Node* node) { zu::doRecursively(node, pauseNode); }

    RefPtr<ButtonEx> button_;
};

TEST_F(ButtonExTest, PressZoomsTheContainerInTheZoomingDurationAndBack) {
    ASSERT_FLOAT_EQ(button_->getZoomingDuration(), 0.05f);
    touch(TouchPhase::Began, {240, 160});
    // 0.02 s is inside the 0.05 s zoom, so the scale lies strictly between its ends. The next 0.04
    // s brings the total to 0.06 s, past the end, where the scale must be exactly 1.1.
    run(0.02f);
    EXPECT_GT(zoom(), 1.0f);
    EXPECT_LT(zoom(), 1.1f);
    run(0.04f);
    EXPECT_FLOAT_EQ(zoom(), 1.1f);
    EXPECT_FLOAT_EQ(button_->getScale(), 1.0f);  // only the inside grows

    touch(TouchPhase::Ended, {240, 160});
    run(0.02f);
    EXPECT_LT(zoom(), 1.1f);
    run(0.04f);
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
}

TEST_F(ButtonExTest, TheTouchAreaStaysTheButtonsBoxWhileZoomed) {
    touch(TouchPhase::Began, {240, 160});
    run(0.1f);
    ASSERT_FLOAT_EQ(zoom(), 1.1f);
    // Inside the zoomed picture (it reaches x 174..306) but off the button.
    EXPECT_FALSE(button_->hitTest({303, 160}));
    EXPECT_TRUE(button_->hitTest({297, 160}));
    // The finger is still over the enlarged picture, which reaches 306, but 303 is beyond the
    // box's edge at 300, so the highlight goes.
    touch(TouchPhase::Moved, {303, 160});
    EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(ButtonExTest, ZoomKeepsRunningWhileADialogPausesTheScreen) {
    for (auto* pauseScreen : {&pauseListedChildren, &pauseEveryPart}) {
        touch(TouchPhase::Began, {240, 160});
        pauseScreen(scene_);
        // Without this check the test could pass merely because the walk had missed the button.
        ASSERT_TRUE(button_->isPaused());
        run(0.1f);
        EXPECT_FLOAT_EQ(zoom(), 1.1f);
        // Released just as the dialog opens: the zoom-back still finishes.
        button_->setHighlighted(false);
        run(0.1f);
        EXPECT_FLOAT_EQ(zoom(), 1.0f);
        // Resuming the nodes and cancelling the touch puts the button back to its starting state,
        // so the second kind of walk begins with a fresh press.
        zu::doRecursively(scene_, &Node::resume);
        touch(TouchPhase::Cancelled, {240, 160});
    }
}

TEST_F(ButtonExTest, ADialogOpenedJustAfterThePressLetsTheZoomFinish) {
    touch(TouchPhase::Began, {240, 160});
    auto dialog = zu::dialog::Dialog::create();
    dialog->setContentSize({100, 100});
    // No frame runs between the press and this call, so the zoom has made no progress yet when the
    // dialog appears.
    dialog->show(zu::dialog::Dialog::TopLevel);
    run(0.1f);
    ASSERT_TRUE(button_->isPaused());
    EXPECT_FLOAT_EQ(zoom(), 1.1f);
    button_->setHighlighted(false);
    run(0.1f);
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
    dialog->hide();
    // The button is expected to be running again after these frames, not at the moment hide
    // returns.
    run(0.1f);
    EXPECT_FALSE(button_->isPaused());
}

TEST_F(ButtonExTest, WithoutThePressActionTheScaleChangesAtOnce) {
    button_->setPressedActionEnabled(false);
    touch(TouchPhase::Began, {240, 160});
    // No frame has run since the touch: the zoom scale still applies, but without an animation.
    EXPECT_FLOAT_EQ(zoom(), 1.1f);
    touch(TouchPhase::Ended, {240, 160});
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
}

TEST_F(ButtonExTest, DisabledShowsTheNormalPictureInGreyUntilEnabledAgain) {
    button_->setSaturation(0.6f);
    button_->setEnabled(false);
    EXPECT_TRUE(button_->getRendererNormal()->isVisible());
    EXPECT_FALSE(button_->getRendererDisabled()->isVisible());
    // No disabled picture was loaded, so the normal one stands in with its saturation forced to 0.
    // The 0.6 set earlier is remembered and comes back on enabling.
    EXPECT_FLOAT_EQ(button_->getRendererNormal()->getSaturation(), 0.0f);
    button_->setEnabled(true);
    EXPECT_FLOAT_EQ(button_->getRendererNormal()->getSaturation(), 0.6f);
}

TEST_F(ButtonExTest, DisablingMidZoomSnapsBackAtOnce) {
    touch(TouchPhase::Began, {240, 160});
    run(0.02f);
    button_->setEnabled(false);
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
    // More frames than the zoom needs, to show that the interrupted animation does not pick up
    // again and move the scale.
    run(0.1f);
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
}

TEST_F(ButtonExTest, PressedShowsItsOwnPictureOnceLoaded) {
    touch(TouchPhase::Began, {240, 160});
    EXPECT_TRUE(button_->getRendererNormal()->isVisible());  // no pressed picture yet
    button_->loadTexturePressed("btn-green-pressed.png", TextureResType::Plist);
    NullRenderer renderer;  // the look is brought up to date as the button is drawn
    director_->setRenderer(&renderer);
    // A frame of zero length draws without advancing time. The renderer lives on the stack, so the
    // director must let go of it before the test returns.
    director_->mainLoop(0);
    director_->setRenderer(nullptr);
    EXPECT_TRUE(button_->getRendererClicked()->isVisible());
    EXPECT_FALSE(button_->getRendererNormal()->isVisible());
}

TEST_F(ButtonExTest, ChildrenLiveInTheZoomingContainer) {
    auto badge = Node::create();
    badge->setName("badge");
    button_->addChild(badge);
    // The parent is the container, not the button, so code climbing up from a child meets the
    // container first. The button's own child calls still answer for the badge, and its count of 1
    // leaves the container out.
    EXPECT_EQ(badge->getParent(), button_->getContainer());
    EXPECT_EQ(button_->getChildrenCount(), 1u);
    EXPECT_EQ(button_->getChildByName("badge"), badge.get());
    button_->removeChild(badge);
    EXPECT_EQ(button_->getChildrenCount(), 0u);
    EXPECT_EQ(badge->getParent(), nullptr);
}

TEST_F(ButtonExTest, OneTouchCallbackAtATimeHearsItsPhaseWithTheTouch) {
    std::vector<Vec2> began, ended;
    button_->setTouchBeganCallback([&](Touch* t, Event*) { began.push_back(t->getLocation()); });
    tap({250, 150});
    button_->setTouchEndedCallback([&](Touch* t, Event*) { ended.push_back(t->getLocation()); });
    tap({260, 150});
    // The second tap at (260, 150) is absent here: setting the ended callback replaced the began
    // one.
    EXPECT_EQ(began, (std::vector<Vec2>{{250, 150}}));
    EXPECT_EQ(ended, (std::vector<Vec2>{{260, 150}}));
}

TEST_F(ButtonExTest, CloneKeepsTheZoomingDuration) {
    // Differs from the default of 0.05, so a clone that merely started with defaults would fail.
    button_->setZoomingDuration(0.2f);
    RefPtr<Widget> clone = button_->clone();
    auto* copy = dynamic_cast<ButtonEx*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getZoomingDuration(), 0.2f);
    EXPECT_TRUE(copy->isNormalTextureLoaded());
}

}  // namespace
