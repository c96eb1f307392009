/*
 * Reads small layout texts through LayoutReader with the zu loaders registered and checks the
 * nodes that come out. A node's class name selects its loader, and properties that loader does not
 * know pass on to its base loaders; what nobody knows ends up in the reader's problem list.
 * Loaders can keep state between properties and even between nodes, so the order inside the texts
 * matters in several tests. The fixture's read() wraps the given nodes in a root widget, and
 * child() fetches one by index and type.
 */
#include <gtest/gtest.h>

#include <string>

#include "../ui/FakePictures.h"
#include "../ui/UiTest.h"
#include "ZUButton.h"
#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Reads one layout text with the library's loaders (plus whatever a test adds).
class LoaderTest : public UiTest {
protected:
    // The pictures must be in the sprite frame cache before a layout refers to them. The library
    // is made anew for each test because loaders keep flags, such as an armed z order, from one
    // node to the next.
    void SetUp() override {
        UiTest::SetUp();
        addFakeFrame("btn-green.png", 120, 40);
        addFakeFrame("btn-grey.png", 120, 40);
        library_ = LoaderLibrary::create();
        zu::registerLoaders(*library_);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeAll();
        UiTest::TearDown();
    }
    // A root "Widget" of 480 x 320 holding the given nodes.
    RefPtr<Node> read(const std::string& children) {
        // The children are pasted in as raw JSON, so several nodes need commas between them, and
        // an empty string gives a root without children.
        const std::string text = R"({"format": 1, "root": {"class": "Widget", "properties": [
            {"name": "contentSize", "kind": "size", "value": [480, 320]}], "children": [)" +
                                 children + "]}}";
        LayoutReader reader(library_);
        reader.markSpriteSheetLoaded("pack-1.plist");  // its frames are faked above
        RefPtr<Node> root = reader.readText(text, nullptr, Size{480, 320});
        problems_ = reader.getProblems();
        return root;
    }
    // Gives null for an index past the end or a node of another class, so callers assert before
    // use. The raw pointer is good only as long as the caller keeps the root.
    template <class T>
    T* child(const RefPtr<Node>& root, std::size_t i) {
        EXPECT_TRUE(root);
        if (!root || i >= root->getChildrenCount()) {
            return nullptr;
        }
        return dynamic_cast<T*>(root->getChildren()[i].get());
    }

    // Shared by the reads of one test, so state left in a loader carries over from one read() to
    // the next.
    RefPtr<LoaderLibrary> library_;
    std::vector<std::string> problems_;
};

TEST_F(LoaderTest, PropertiesALoaderDoesNotKnowReachItsBases) {
    // ButtonEx -> button -> widget -> node loaders, each taking its own names.
    auto root = read(R"({"class": "ButtonEx", "properties": [
        {"name": "position", "kind": "point", "value": [120, 40]},
        {"name": "tag", "kind": "integer", "value": 7},
        {"name": "swallowTouches", "kind": "check", "value": false},
        {"name": "titleText", "kind": "text", "value": "Đánh"},
        {"name": "zoomScale", "kind": "float", "value": 0.2},
        {"name": "pressedSpriteFrameBrightness", "kind": "float", "value": 0.25},
        {"name": "noSuchThing", "kind": "float", "value": 1}]})");
    auto* button = child<zu::ButtonEx>(root, 0);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), (Vec2{120, 40}));
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_FALSE(button->isSwallowTouches());
    EXPECT_EQ(button->getTitleText(), "Đánh");
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.2f);
    EXPECT_FLOAT_EQ(button->getRendererClicked()->getBrightness(), 0.25f);
    // The end of the chain reports what nobody knew, once.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("noSuchThing"), std::string::npos);
}

TEST_F(LoaderTest, ScrollViewKeepsItsScrollingUnderBothNames) {
    auto root = read(R"({"class": "UIScrollView", "properties": [
        {"name": "contentSize", "kind": "size", "value": [100, 100]},
        {"name": "innerContainerSize", "kind": "size", "value": [100, 400]},
        {"name": "direction", "kind": "labelledInteger", "value": 1}]})");
    auto* view = child<ScrollView>(root, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getInnerContainerSize(), (Size{100, 400}));
    EXPECT_TRUE(problems_.empty());
}

TEST_F(LoaderTest, ZOrderAppliesOnlyOnceTheOverrideIsArmed) {
    auto root = read(R"(
        {"class": "Widget", "properties": [{"name": "localZOrder", "kind": "integer", "value": 5}]},
        {"class": "Widget", "properties": [
            {"name": "localZOrderOverridden", "kind": "check", "value": true},
            {"name": "localZOrder", "kind": "integer", "value": 3}]},
        {"class": "Widget", "properties": [{"name": "localZOrder", "kind": "integer", "value": 4}]},
        {"class": "Layout", "properties": [{"name": "localZOrder", "kind": "integer", "value": 9}]})");
    ASSERT_TRUE(root);
    // Joins the children's z orders, one digit each, in the order of the child list. That list is
    // sorted by z order, not by the text: the widgets get 0, 3 and 4 and the layout 0, which reads
    // 0034 rather than 0340.
    auto zOf = [&](const std::string& order) {
        std::string seen;
        for (const auto& c : root->getChildren()) {
            seen += std::to_string(c->getLocalZOrder());
        }
        return seen == order;
    };
    // The first is ignored; the flag then stays armed for the same loader's
    // next node, but the layout loader has its own, unarmed flag.
    EXPECT_TRUE(zOf("0034")) << root->getChildren()[0]->getLocalZOrder();
}

TEST_F(LoaderTest, LayoutsStartWithASolidBackground) {
    auto root = read(R"({"class": "Layout", "properties": [
        {"name": "backgroundColor", "kind": "color", "value": [10, 20, 30]},
        {"name": "backgroundColorOpacity", "kind": "byte", "value": 128}]})");
    auto* layout = child<Layout>(root, 0);
    ASSERT_NE(layout, nullptr);
    // The layout text names no background type, so Solid here is the starting value that new
    // layouts get when loaded.
    EXPECT_EQ(layout->getBackGroundColorType(), Layout::BackGroundColorType::Solid);
    EXPECT_EQ(layout->getBackGroundColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(layout->getBackGroundColorOpacity(), 128);
}

TEST_F(LoaderTest, PercentSizeIsTakenFromTheParentContainer) {
    auto root = read(R"({"class": "Widget", "properties": [
        {"name": "contentSize", "kind": "size", "value": [200, 100]}], "children": [
        {"class": "Widget", "properties": [
            {"name": "contentSize", "kind": "size", "value": [50, 50]},
            {"name": "sizeType", "kind": "labelledInteger", "value": 1}]}]})");
    auto* outer = child<Widget>(root, 0);
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<Widget*>(outer->getChildren()[0].get());
    ASSERT_NE(inner, nullptr);
    // sizeType 1 turns the size already given into a share of the parent: 50 / 200 = 0.25 and 50 /
    // 100 = 0.5. Measured against the 480 x 320 root, the figures would be 0.104 and 0.156.
    EXPECT_EQ(inner->getSizePercent(), (Vec2{0.25f, 0.5f}));
}

// One row of the effect test: JSON properties to paste into a Text node and what its style should
// then hold. The colours are compared only when their effect is expected, so rows without one
// leave them empty.
struct EffectCase {
    const char* name;
    const char* properties;
    bool shadow;
    bool outline;
    Color4B shadowColor;
    Color4B outlineColor;
};

TEST_F(LoaderTest, ShadowAndOutlineReachTheTextWhenTheirLastPropertyArrives) {
    // An effect reaches the text when its closing property arrives, shadowBlurRadius for the
    // shadow and outlineSize for the outline. The first row closes both with the switches off, the
    // second with them on; the last switches both on but closes neither, so the text stays plain.
    const EffectCase cases[] = {
        {"switched off",
         R"(
            {"name": "shadowEnabled", "kind": "check", "value": false},
            {"name": "shadowColor", "kind": "color", "value": [255, 0, 0]},
            {"name": "shadowBlurRadius", "kind": "integer", "value": 2},
            {"name": "outlineEnabled", "kind": "check", "value": false},
            {"name": "outlineSize", "kind": "integer", "value": 2})",
         false,
         false,
         {},
         {}},
        {"both on",
         R"(
            {"name": "shadowEnabled", "kind": "check", "value": true},
            {"name": "shadowColor", "kind": "color", "value": [10, 20, 30]},
            {"name": "shadowOpacity", "kind": "byte", "value": 100},
            {"name": "shadowOffset", "kind": "point", "value": [3, -4]},
            {"name": "shadowBlurRadius", "kind": "integer", "value": 2},
            {"name": "outlineEnabled", "kind": "check", "value": true},
            {"name": "outlineColor", "kind": "color", "value": [90, 40, 0]},
            {"name": "outlineOpacity", "kind": "byte", "value": 200},
            {"name": "outlineSize", "kind": "integer", "value": 3})",
         true,
         true,
         {10, 20, 30, 100},
         {90, 40, 0, 200}},
        {"no closing property",
         R"(
            {"name": "shadowEnabled", "kind": "check", "value": true},
            {"name": "outlineEnabled", "kind": "check", "value": true})",
         false,
         false,
         {},
         {}},
    };
    // The rows share one library, so the last row also shows that values read for the row before
    // do not turn an effect on by themselves.
    for (const EffectCase& c : cases) {
        auto root = read(std::string(R"({"class": "Text", "properties": [
            {"name": "string", "kind": "text", "value": "Thiệp"},)") +
                         c.properties + "]}");
        auto* text = child<Text>(root, 0);
        ASSERT_NE(text, nullptr) << c.name;
        const TextStyle& style = text->getVirtualRenderer()->getStyle();
        EXPECT_EQ(style.shadow, c.shadow) << c.name;
        EXPECT_EQ(style.outline, c.outline) << c.name;
        if (c.shadow) {
            EXPECT_EQ(style.shadowColor, c.shadowColor) << c.name;
            EXPECT_EQ(style.shadowOffset, (Vec2{3, -4})) << c.name;
            EXPECT_EQ(style.shadowBlur, 2) << c.name;
        }
        if (c.outline) {
            EXPECT_EQ(style.outlineColor, c.outlineColor) << c.name;
            EXPECT_EQ(style.outlineWidth, 3) << c.name;
        }
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(problems_.empty()) << c.name << ": " << problems_.front();
    }
}

TEST_F(LoaderTest, ButtonTitlesTakeShadowAndOutlineLikeTexts) {
    auto root = read(R"({"class": "ButtonEx", "properties": [
        {"name": "titleText", "kind": "text", "value": "Tiếp tục"},
        {"name": "titleOutlineEnabled", "kind": "check", "value": true},
        {"name": "titleOutlineColor", "kind": "color", "value": [60, 40, 10]},
        {"name": "titleOutlineOpacity", "kind": "byte", "value": 255},
        {"name": "titleOutlineSize", "kind": "integer", "value": 2},
        {"name": "titleShadowEnabled", "kind": "check", "value": false},
        {"name": "titleShadowBlurRadius", "kind": "integer", "value": 1}]})");
    auto* button = child<zu::ButtonEx>(root, 0);
    ASSERT_NE(button, nullptr);
    // The title properties carry a prefix but follow the same rule: titleOutlineSize and
    // titleShadowBlurRadius close their effects, and the shadow stays off because its switch is
    // false.
    const TextStyle& style = button->getTitleRenderer()->getStyle();
    EXPECT_TRUE(style.outline);
    EXPECT_EQ(style.outlineColor, (Color4B{60, 40, 10, 255}));
    EXPECT_EQ(style.outlineWidth, 2);
    EXPECT_FALSE(style.shadow);
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

TEST_F(LoaderTest, ButtonPicturesLoadOnlyWhileTheirFlagIsSet) {
    // Each flag stands before its picture in the text, since it decides whether the frame that
    // follows is loaded.
    auto root = read(R"(
        {"class": "ButtonEx", "properties": [
            {"name": "normalSpriteFrameEnabled", "kind": "check", "value": false},
            {"name": "normalSpriteFrame", "kind": "spriteFrame",
             "value": {"sheet": "pack-1.plist", "frame": "btn-green.png"}}]},
        {"class": "ButtonEx", "properties": [
            {"name": "normalSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "normalSpriteFrame", "kind": "spriteFrame",
             "value": {"sheet": "pack-1.plist", "frame": "btn-green.png"}},
            {"name": "pressedSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "pressedSpriteFrame", "kind": "spriteFrame",
             "value": {"sheet": "pack-1.plist", "frame": ""}},
            {"name": "disabledSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "disabledSpriteFrame", "kind": "spriteFrame",
             "value": {"sheet": "pack-1.plist", "frame": "btn-grey.png"}},
            {"name": "scale9Enabled", "kind": "check", "value": true},
            {"name": "capInsetsOrigin", "kind": "point", "value": [20, 10]},
            {"name": "capInsetsSize", "kind": "size", "value": [80, 20]},
            {"name": "contentSize", "kind": "size", "value": [200, 40]}]})");
    auto* off = child<zu::ButtonEx>(root, 0);
    auto* on = child<zu::ButtonEx>(root, 1);
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(off->isNormalTextureLoaded());
    EXPECT_TRUE(on->isNormalTextureLoaded());
    EXPECT_FALSE(on->isPressedTextureLoaded());  // an empty frame is no picture
    EXPECT_TRUE(on->isDisabledTextureLoaded());
    EXPECT_EQ(on->getRendererNormal()->getSpriteFrame(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("btn-green.png"));
    // Cap insets are given as a rectangle inside the 120 x 40 picture and turned into borders:
    // right is 120 - 20 - 80 = 20 and bottom 40 - 10 - 20 = 10. The content size of 200 x 40 plays
    // no part in them.
    const Scale9Sprite::Insets insets = on->getRendererNormal()->getInsets();
    EXPECT_FLOAT_EQ(insets.left, 20);
    EXPECT_FLOAT_EQ(insets.top, 10);
    EXPECT_FLOAT_EQ(insets.right, 20);
    EXPECT_FLOAT_EQ(insets.bottom, 10);
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

// A custom widget whose factory takes the seat it stands for.
class SeatBadge : public Widget {
public:
    // GenericLoader calls a create() like this one with its stored arguments, so the parameter
    // list has to match what the test hands to loader().
    static RefPtr<SeatBadge> create(int seat) {
        auto badge = createInitialized<SeatBadge>();
        badge->seat = seat;
        return badge;
    }
    int seat = -1;
};

TEST_F(LoaderTest, GenericLoaderMakesTheCustomClassWithItsArguments) {
    // The 3 is kept in the loader and used for each node it makes, which is why both badges below
    // carry it. The second template argument is the base loader that handles the widget
    // properties.
    auto loader = zu::GenericLoader<SeatBadge, zu::UiWidgetLoader>::loader(3);
    ASSERT_TRUE(loader);
    library_->registerLoader("SeatBadge", loader);
    auto root = read(R"(
        {"class": "SeatBadge", "properties": [{"name": "touchEnabled", "kind": "check", "value": true}]},
        {"class": "SeatBadge"})");
    auto* first = child<SeatBadge>(root, 0);
    auto* second = child<SeatBadge>(root, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->seat, 3);
    EXPECT_EQ(second->seat, 3);
    EXPECT_TRUE(first->isTouchEnabled());  // the base loader's property
}

}  // namespace
