/*
 * Checks what widgets share: hit testing, touch delivery between nested widgets, visual states,
 * percent layout, cloning, and loading from layout text. The touch and state tests build probes
 * that write each event to a common log, clear the log once the widgets are set up, act, and
 * compare the entries, so the order of callbacks is tested as well as their number. The layout
 * tests change a parent's or window's size and read the children's geometry back. The loader tests
 * read layouts from strings in the code and look at the resulting nodes or the reported problems.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/Layout.h"
#include "platform/ui/WidgetLoaders.h"

using namespace platform;

namespace {

using WidgetTest = UiTest;
using Type = Widget::TouchEventType;

// Gives the word used for an event in the logs. The expected sequences below spell these words
// out, so they have to change together.
std::string name(Type t) {
    switch (t) {
        case Type::Began:
            return "began";
        case Type::Moved:
            return "moved";
        case Type::Ended:
            return "ended";
        case Type::Canceled:
            return "canceled";
    }
    return "";
}

// Records its touch events, clicks and the touch phases its children pass up.
class Probe : public Widget {
public:
    // The probe and its listeners keep a reference to the log, while the id is copied. The log
    // therefore has to exist for as long as touches or state changes can reach the probe.
    static RefPtr<Probe> make(const std::string& id, std::vector<std::string>& log, Rect r) {
        RefPtr<Probe> p(new Probe(log));
        p->init();
        p->setName(id);
        p->setAnchorPoint({0, 0});
        p->setPosition(r.origin);
        p->setContentSize(r.size);
        p->setTouchEnabled(true);
        p->addTouchEventListener([&log, id](Ref*, Type t) { log.push_back(id + " " + name(t)); });
        p->addClickEventListener([&log, id](Ref*) { log.push_back(id + " click"); });
        return p;
    }
    // Logs first and then runs the base version, so the entry comes before anything the base does
    // and the normal handling still takes place.
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch& touch) override {
        log_.push_back(getName() + " saw " + sender->getName() + " " + name(type));
        Widget::interceptTouchEvent(type, sender, touch);
    }
    // These three hooks replace the base versions and only record, so the log shows each time the
    // widget asks for a new look, including repeats of the same one.
    void onPressStateChangedToNormal() override { log_.push_back(getName() + " looks normal"); }
    void onPressStateChangedToPressed() override { log_.push_back(getName() + " looks pressed"); }
    void onPressStateChangedToDisabled() override { log_.push_back(getName() + " looks disabled"); }

private:
    // Private, so that other code gets a probe only through make(), which runs init() and attaches
    // the listeners.
    explicit Probe(std::vector<std::string>& log) : log_(log) {}
    std::vector<std::string>& log_;
};

TEST_F(WidgetTest, HitTestFollowsTheTransform) {
    auto w = Widget::create();
    w->setContentSize({100, 50});
    w->setPosition(200, 100);  // anchored at the centre: box 150..250 x 75..125
    w->setRotation(90);        // now 175..225 x 50..150
    scene_->addChild(w);
    // Each point lies in just one of the two boxes: y = 140 is beyond the unrotated top edge at
    // 125, and x = 240 is beyond the rotated right edge at 225.
    EXPECT_TRUE(w->hitTest({200, 140}));
    EXPECT_FALSE(w->hitTest({240, 100}));
    w->setRotation(0);
    EXPECT_TRUE(w->hitTest({240, 100}));
    EXPECT_TRUE(w->hitTest({150, 75}));  // edges count
}

TEST_F(WidgetTest, SwallowingAndPropagationBetweenNestedWidgets) {
    struct Case {
        bool childSwallows;
        bool childPropagates;
        std::vector<std::string> expected;
    };
    // The child covers 50 to 100 on both axes inside the 200 x 200 parent, so the tap at (60, 60)
    // is over both. With propagation the parent sees each phase before the child's own listener
    // runs, yet gets no press or click itself. Without swallowing, the parent handles the touch as
    // a second target, after the child in each phase.
    const Case cases[] = {
        {true,
         true,
         {"child looks pressed", "parent saw child began", "child began", "parent saw child ended",
          "child looks normal", "child ended", "child click"}},
        {true,
         false,
         {"child looks pressed", "child began", "child looks normal", "child ended",
          "child click"}},
        // Not swallowing: the parent under it claims the same touch.
        {false,
         false,
         {"child looks pressed", "child began", "parent looks pressed", "parent began",
          "child looks normal", "child ended", "child click", "parent looks normal", "parent ended",
          "parent click"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        auto parent = Probe::make("parent", log, {0, 0, 200, 200});
        auto child = Probe::make("child", log, {50, 50, 50, 50});
        child->setSwallowTouches(c.childSwallows);
        child->setPropagateTouchEvents(c.childPropagates);
        parent->addChild(child);
        scene_->addChild(parent);
        log.clear();
        tap({60, 60});
        EXPECT_EQ(log, c.expected);
        // Without this the parent would stay in the scene under the next row's widgets and receive
        // their tap too.
        parent->removeFromParent();
    }
}

TEST_F(WidgetTest, ClickOnlyWhenTheTouchEndsInside) {
    std::vector<std::string> log;
    auto w = Probe::make("w", log, {0, 0, 100, 100});
    scene_->addChild(w);
    log.clear();
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Moved, {150, 50});  // out: no longer highlighted
    touch(TouchPhase::Ended, {150, 50});
    // The highlight is dropped as soon as the finger leaves, so "looks normal" comes before
    // "moved". Ending outside gives "canceled" in place of "ended" and no click.
    EXPECT_EQ(log, (std::vector<std::string>{"w looks pressed", "w began", "w looks normal",
                                             "w moved", "w canceled"}));

    log.clear();
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Moved, {150, 50});
    // Only the place where the touch ends decides, so a finger that left and returned still
    // clicks.
    touch(TouchPhase::Moved, {60, 50});  // back in
    touch(TouchPhase::Ended, {60, 50});
    EXPECT_EQ(log.back(), "w click");

    log.clear();
    tap({150, 150});  // misses entirely
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, HiddenDisabledOrClippedWidgetsAreNotHit) {
    std::vector<std::string> log;
    auto parent = Layout::create();
    parent->setAnchorPoint({0, 0});
    parent->setContentSize({100, 100});
    parent->setClippingEnabled(true);
    auto inside = Probe::make("inside", log, {50, 50, 100, 100});  // sticks out of the clip
    parent->addChild(inside);
    scene_->addChild(parent);
    log.clear();
    // The point is inside the probe's own box, 50 to 150, but outside the parent's 100 x 100 clip.
    tap({120, 120});
    EXPECT_TRUE(log.empty());
    // This hit shows that the probe does react when nothing stands in the way, which gives the
    // empty logs around it their meaning.
    tap({60, 60});
    EXPECT_EQ(log.back(), "inside click");

    log.clear();
    // Both switches are set on the parent and must hold for the probe inside it. Visibility is
    // restored before the parent is disabled, so each tap tests one condition alone.
    parent->setVisible(false);
    tap({60, 60});
    parent->setVisible(true);
    parent->setEnabled(false);
    tap({60, 60});
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, VisualHookFollowsEnabledBrightAndHighlighted) {
    std::vector<std::string> log;
    auto w = Probe::make("w", log, {0, 0, 10, 10});
    log.clear();
    w->setEnabled(false);
    w->setEnabled(true);
    w->setHighlighted(true);
    w->setHighlighted(true);  // no change, no call
    // Not being bright outranks the highlight, so the look becomes disabled while the widget is
    // still highlighted. Dropping the highlight afterwards is a change and calls the hook again,
    // with the same look; hence two "disabled" entries at the end.
    w->setBright(false);
    w->setHighlighted(false);
    EXPECT_EQ(log,
              (std::vector<std::string>{"w looks disabled", "w looks normal", "w looks pressed",
                                        "w looks disabled", "w looks disabled"}));
}

TEST_F(WidgetTest, PercentSizeAndPositionFollowTheParent) {
    auto parent = Widget::create();
    parent->setContentSize({200, 100});
    auto child = Widget::create();
    child->setSizeType(Widget::SizeType::Percent);
    child->setSizePercent({0.25f, 0.5f});
    child->setPositionType(Widget::PositionType::Percent);
    child->setPositionPercent({0.5f, 1.0f});
    // The percentages were set while the child had no parent and are worked out once it has one:
    // 0.25 * 200 = 50 by 0.5 * 100 = 50, placed at (0.5 * 200, 1.0 * 100).
    parent->addChild(child);
    EXPECT_EQ(child->getContentSize(), (Size{50, 50}));
    EXPECT_EQ(child->getPosition(), (Vec2{100, 100}));
    // Resizing the parent is enough to update the child: its size becomes 0.25 * 400 = 100 by 0.5
    // * 300 = 150.
    parent->setContentSize({400, 300});
    EXPECT_EQ(child->getContentSize(), (Size{100, 150}));
    EXPECT_EQ(child->getPosition(), (Vec2{200, 300}));

    // Absolute children keep their numbers.
    auto fixed = Widget::create();
    fixed->setContentSize({10, 10});
    fixed->setPosition(5, 5);
    parent->addChild(fixed);
    parent->setContentSize({100, 100});
    EXPECT_EQ(fixed->getContentSize(), (Size{10, 10}));
    EXPECT_EQ(fixed->getPosition(), (Vec2{5, 5}));
}

TEST_F(WidgetTest, APercentRootFollowsAWindowResize) {
    director_->setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
    director_->setFrameSize({960, 640});
    auto root = Layout::create();
    root->setAnchorPoint({0, 0});
    root->setSizeType(Widget::SizeType::Percent);
    root->setSizePercent({1, 1});
    auto corner = Widget::create();
    corner->setPositionType(Widget::PositionType::Percent);
    // Sits at the root's top right corner, so its position shows whether a resize gets through to
    // the second level of widgets.
    corner->setPositionPercent({1, 1});
    root->addChild(corner);
    scene_->addChild(root);
    EXPECT_EQ(root->getContentSize(), (Size{480, 320}));
    // The height stays fixed at 320, which makes the scale 640 / 320 = 2 and the visible width
    // 1280 / 2 = 640.
    director_->setFrameSize({1280, 640});  // wider window: the visible width grows
    EXPECT_EQ(scene_->getContentSize(), (Size{640, 320}));
    EXPECT_EQ(root->getContentSize(), (Size{640, 320}));
    EXPECT_EQ(corner->getPosition(), (Vec2{640, 320}));
}

TEST_F(WidgetTest, CloneCopiesPropertiesAndWidgetChildren) {
    auto w = Layout::create();
    w->setContentSize({30, 40});
    w->setPosition(7, 8);
    w->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    w->setBackGroundColor({1, 2, 3});
    w->setTouchEnabled(true);
    w->setName("model");
    auto child = Widget::create();
    // The tag identifies the child in the copy, where it is a different object.
    child->setTag(9);
    w->addChild(child);
    // The cast gives null if the clone is not a Layout, so the check after it also tests that the
    // class was kept.
    auto copy = dynamicRefCast<Layout>(w->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getContentSize(), (Size{30, 40}));
    EXPECT_EQ(copy->getPosition(), (Vec2{7, 8}));
    EXPECT_EQ(copy->getBackGroundColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getName(), "model");
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    EXPECT_EQ(copy->getChildren()[0]->getTag(), 9);
}

TEST_F(WidgetTest, TouchListenerComesBackAfterACleanRemoval) {
    std::vector<std::string> log;
    auto w = Probe::make("w", log, {0, 0, 100, 100});
    scene_->addChild(w);
    // The local reference keeps the widget alive while it has no parent. The click at the end
    // shows that it receives touches again after its second entry into the scene.
    w->removeFromParent();
    scene_->addChild(w);
    log.clear();
    tap({10, 10});
    EXPECT_EQ(log.back(), "w click");
}

TEST_F(WidgetTest, LoadersApplyWidgetPropertiesFromALayout) {
    auto library = LoaderLibrary::create();
    registerWidgetLoaders(*library);
    int clicks = 0;
    struct Owner : Ref, SelectorResolver {
        // A local struct cannot use the test's local variables, so the counter comes in as a
        // pointer, which has to be set before a handler runs.
        int* clicks;
        ClickHandler onResolveMenuItemSelector(Ref*, const std::string& s) override {
            if (s != "onPlay") {
                return {};
            }
            return [this](Ref*) { ++*clicks; };
        }
    };
    auto owner = makeRef<Owner>();
    owner->clicks = &clicks;
    LayoutReader reader(library);
    auto root = reader.readText(R"({"root": {"class": "Layout", "properties": [
        {"name": "contentSize", "kind": "size", "value": [200, 100]},
        {"name": "anchorPoint", "kind": "point", "value": [0, 0]},
        {"name": "backgroundColorType", "kind": "labelledInteger", "value": 1},
        {"name": "backgroundColor", "kind": "color", "value": [9, 8, 7]}],
      "children": [{"class": "Widget", "properties": [
        {"name": "contentSize", "kind": "size", "value": [50, 50]},
        {"name": "sizeType", "kind": "labelledInteger", "value": 1},
        {"name": "position", "kind": "point", "value": [100, 50]},
        {"name": "positionType", "kind": "labelledInteger", "value": 1},
        {"name": "touchEnabled", "kind": "check", "value": true},
        {"name": "block", "kind": "block", "value": {"selector": "onPlay", "target": "owner"}}]}]}})",
                                owner);
    ASSERT_TRUE(root);
    EXPECT_TRUE(reader.getProblems().empty()) << reader.getProblems().front();
    auto* layout = dynamic_cast<Layout*>(root.get());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getBackGroundColorType(), Layout::BackGroundColorType::Solid);
    auto* button = dynamic_cast<Widget*>(root->getChildren()[0].get());
    ASSERT_NE(button, nullptr);
    // The text gives size and position in points together with the percent types. Measured against
    // the 200 x 100 parent, 50 x 50 becomes (0.25, 0.5) and (100, 50) becomes (0.5, 0.5).
    EXPECT_EQ(button->getSizePercent(), (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(button->getPositionPercent(), (Vec2{0.5f, 0.5f}));
    scene_->addChild(root);
    tap({100, 50});
    EXPECT_EQ(clicks, 1);
    // The loaded percentages stay in force after loading: 0.5 * 400 = 200 and 0.5 * 200 = 100.
    layout->setContentSize({400, 200});
    EXPECT_EQ(button->getPosition(), (Vec2{200, 100}));
}

}  // namespace

namespace {

TEST_F(WidgetTest, PicturesAndSheetsALayoutNamesStayInsideTheResources) {
    auto library = LoaderLibrary::create();
    registerWidgetLoaders(*library);
    // Each row pairs the path expected in the report with the property value that names it.
    // Pictures and sheets are both tried with a path that climbs out through ".." and with an
    // absolute one.
    const std::pair<const char*, const char*> values[] = {
        {"../../outside.png", R"({"image": "../../outside.png"})"},
        {"/etc/hostname", R"({"image": "/etc/hostname"})"},
        {"../pack-0.plist", R"({"sheet": "../pack-0.plist", "frame": "a.png"})"},
        {"/tmp/pack-0.plist", R"({"sheet": "/tmp/pack-0.plist", "frame": "a.png"})"},
    };
    for (const auto& [file, value] : values) {
        // Problems collect in the reader, so each row needs a new one for the count of exactly one
        // to hold.
        LayoutReader reader(library);
        auto root = reader.readText(
            std::string(R"({"root": {"class": "Sprite", "properties": [)") +
                R"({"name": "spriteFrame", "kind": "spriteFrame", "value": )" + value + "}]}}",
            nullptr, {480, 320});
        // A refused path does not fail the whole layout: the root still comes back, and the
        // refusal appears as a problem.
        ASSERT_TRUE(root) << file;
        ASSERT_EQ(reader.getProblems().size(), 1u) << file;
        // The quote after the file name ties the match to the end of the path, so a report that
        // cuts the name short or adds to it does not pass.
        EXPECT_NE(reader.getProblems()[0].find(std::string(file) + "\" leads outside"),
                  std::string::npos)
            << reader.getProblems()[0];
    }
}

}  // namespace
