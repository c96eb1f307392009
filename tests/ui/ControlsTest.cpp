/*
 * Checks a button, a slider and a text label, the first two without real pictures: the fixture
 * registers frames that have only a size, and the controls find them by name in the sprite-frame
 * cache. Where touches matter, the control joins the running scene, receives synthetic touches and
 * is advanced by stepping the main loop. Tear-down empties the cache and destroys the file system
 * instance, so frames and search paths do not reach the next test.
 */
#include <gtest/gtest.h>

#include "FakePictures.h"
#include "UiTest.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        addFakeFrame("button-normal.png", 120, 40);
        addFakeFrame("button-pressed.png", 120, 40);
        addFakeFrame("button-disabled.png", 120, 40);
        addFakeFrame("slider-bar.png", 200, 10);
        addFakeFrame("slider-ball.png", 20, 20);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeAll();
        FileSystem::destroyInstance();
        UiTest::TearDown();
    }
};

TEST_F(ControlsTest, ButtonSizeFollowsItsPictureAndShowsTheRightOne) {
    auto b = Button::create("button-normal.png", "button-pressed.png", "", TextureResType::Plist);
    EXPECT_EQ(b->getContentSize(), (Size{120, 40}));
    EXPECT_TRUE(b->isPressedTextureLoaded());
    EXPECT_FALSE(b->isDisabledTextureLoaded());
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    b->setHighlighted(true);
    EXPECT_TRUE(b->getRendererClicked()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    b->setHighlighted(false);
    // Without a disabled picture, disabled shows the normal one.
    b->setEnabled(false);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    EXPECT_FALSE(b->getRendererDisabled()->isVisible());
    // The button is already disabled here, so loading the picture has to switch the visible
    // renderer at once, without another state change.
    b->loadTextureDisabled("button-disabled.png", TextureResType::Plist);
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());

    b->setScale9Enabled(true);
    b->setContentSize({300, 50});
    EXPECT_EQ(b->getRendererNormal()->getContentSize(), (Size{300, 50}));
}

TEST_F(ControlsTest, PressActionZoomsOverItsDurationAndTouchAreaStays) {
    auto b = Button::create("button-normal.png", "", "", TextureResType::Plist);
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.1f);
    b->setAnchorPoint({0, 0});
    scene_->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](Ref*) { ++clicks; });
    touch(TouchPhase::Began, {60, 20});
    // The zoom is sampled after 0.025 s and again after 0.055 s in total. It must still be running
    // at the first sample and have reached 1 + 0.1 by the second.
    director_->mainLoop(0.025f);
    const float halfway = b->getRendererNormal()->getScale();
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 1.1f);
    director_->mainLoop(0.03f);
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1.1f);
    // The picture is now 120 * 1.1 = 132 wide, so x = 125, just past the unscaled edge, tells the
    // button's size from the picture's.
    EXPECT_EQ(b->getContentSize(), (Size{120, 40}));
    EXPECT_FALSE(b->hitTest({125, 20}));  // the zoom does not grow the touch area
    touch(TouchPhase::Ended, {60, 20});
    for (int i = 0; i < 5; ++i) {
        director_->mainLoop(0.02f);
    }
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, SliderSnapsToWholePercentsAndReportsEvents) {
    auto s = Slider::create("slider-bar.png", "slider-ball.png", TextureResType::Plist);
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    scene_->addChild(s);
    EXPECT_EQ(s->getContentSize(), (Size{200, 10}));
    std::vector<std::string> events;
    s->addEventListener([&](Ref*, Slider::EventType e) {
        // Indexed by the numeric value of the event, so the order must match Slider::EventType or
        // the log gets wrong names.
        static const char* names[] = {"changed", "down", "up", "cancel"};
        events.push_back(std::string(names[static_cast<int>(e)]) + " " +
                         std::to_string(static_cast<Slider*>(s.get())->getPercent()));
    });
    struct Case {
        float x;
        int percent;
    };
    // The bar covers x 100 to 300, so an offset of 50.9 is 25.45 % and rounds to 25, while 51.1 is
    // 25.55 % and rounds to 26. The last row leaves the slider at 0 for the event check below.
    const Case cases[] = {
        {100 + 50.9f, 25}, {100 + 51.1f, 26}, {100 + 199.5f, 100}, {100 + 0.4f, 0}};
    for (const Case& c : cases) {
        touch(TouchPhase::Began, {c.x, 105});
        touch(TouchPhase::Ended, {c.x, 105});
        EXPECT_EQ(s->getPercent(), c.percent) << c.x;
    }
    events.clear();
    // "down" is reported before the value changes, hence "down 0" followed by "changed 25". The
    // small move gives 50.2 / 200 = 25.1 %, which still rounds to 25.
    touch(TouchPhase::Began, {150, 105});
    touch(TouchPhase::Moved, {150.2f, 105});  // same percent: no event
    touch(TouchPhase::Moved, {400, 150});     // past the end: clamped, still dragging
    touch(TouchPhase::Ended, {400, 150});
    EXPECT_EQ(events, (std::vector<std::string>{"down 0", "changed 25", "changed 100", "up 100"}));
    EXPECT_FLOAT_EQ(s->getSlidBallRenderer()->getPositionX(), 200);

    // The current value of 100 is clamped to the new maximum. The touch after it gives 65 / 200 *
    // 10 = 3.25, rounded to 3.
    s->setMaxPercent(10);
    EXPECT_EQ(s->getPercent(), 10);
    touch(TouchPhase::Began, {100 + 65, 105});
    touch(TouchPhase::Ended, {100 + 65, 105});
    EXPECT_EQ(s->getPercent(), 3);
}

TEST_F(ControlsTest, TextSizeFollowsVietnameseTextUnlessItHasItsOwn) {
    auto* files = FileSystem::getInstance();
    files->setResourceRoot("../../Resources");
    files->setSearchPaths({"Resources-gen/fonts"});
    auto t = Text::create("Chơi ngay", "DejaVuSans.ttf", 20);
    const Size small = t->getContentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_GT(small.height, 0);
    t->setFontSize(40);
    EXPECT_GT(t->getContentSize().width, small.width * 1.5f);
    // Up to here the size is measured from the text. From now on the label keeps the size it is
    // given and passes it to its renderer as dimensions.
    t->ignoreContentAdaptWithSize(false);
    t->setContentSize({300, 100});
    EXPECT_EQ(t->getContentSize(), (Size{300, 100}));
    EXPECT_EQ(t->getVirtualRenderer()->getDimensions(), (Size{300, 100}));
    t->setShadowColor({10, 20, 30});
    t->setShadowEnabled(true);
    EXPECT_TRUE(t->getVirtualRenderer()->getStyle().shadow);
    EXPECT_EQ(t->getVirtualRenderer()->getStyle().shadowColor, (Color4B{10, 20, 30, 255}));
}

}  // namespace
