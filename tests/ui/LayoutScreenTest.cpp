/*
 * Loads a complete screen from a layout file and plays it with synthetic touches. While the file
 * is read, the owner is asked by name for members and click handlers; the tests then check the
 * pointers it received and the clicks its handlers recorded. The fake frames have to be in the
 * cache, and their sheet marked as loaded, before the reader runs.
 */
#include <gtest/gtest.h>

#include "FakePictures.h"
#include "UiTest.h"
#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetLoaders.h"

using namespace platform;

namespace {

// The owner of the screen: binds its members and handlers by name.
struct ScreenOwner : Ref, MemberAssigner, SelectorResolver {
    // Returns true only if the target is this owner, the name is known and the node has the
    // expected type. A node of the wrong type leaves the member null and counts as not assigned.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this) {
            return false;
        }
        if (name == "playButton") {
            return (playButton = dynamic_cast<Button*>(node)) != nullptr;
        }
        if (name == "volumeSlider") {
            return (volumeSlider = dynamic_cast<Slider*>(node)) != nullptr;
        }
        if (name == "list") {
            return (list = dynamic_cast<ScrollView*>(node)) != nullptr;
        }
        return false;
    }
    // An empty handler means that the target or selector is not known here. The handlers capture a
    // plain this, so the owner has to live as long as the screen can be clicked; the fixture's
    // owner_ sees to that.
    ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
        if (target != this) {
            return {};
        }
        if (selector == "onPlayPressed") {
            return [this](Ref*) { ++plays; };
        }
        if (selector == "onItemPressed") {
            return [this](Ref* sender) { items.push_back(static_cast<Node*>(sender)->getName()); };
        }
        return {};
    }
    // Plain pointers that do not keep the widgets alive; they are good only while the loaded
    // screen exists.
    Button* playButton = nullptr;
    Slider* volumeSlider = nullptr;
    ScrollView* list = nullptr;
    int plays = 0;
    std::vector<std::string> items;
};

class LayoutScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        addFakeFrame("button-normal.png", 120, 40);
        addFakeFrame("slider-bar.png", 200, 10);
        addFakeFrame("slider-ball.png", 20, 20);
        FileSystem::getInstance()->setResourceRoot("fixtures");
        auto library = LoaderLibrary::create();
        registerWidgetLoaders(*library);
        LayoutReader reader(library);
        reader.markSpriteSheetLoaded("test-sheet.plist");  // its frames are already in the cache
        owner_ = makeRef<ScreenOwner>();
        screen_ = reader.readFile("WidgetScreen", owner_);
        ASSERT_TRUE(screen_);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(reader.getProblems().empty()) << reader.getProblems().front();
        scene_->addChild(screen_);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeAll();
        FileSystem::destroyInstance();
        UiTest::TearDown();
    }
    RefPtr<ScreenOwner> owner_;
    RefPtr<Node> screen_;
};

TEST_F(LayoutScreenTest, MembersAreBoundFromTheFile) {
    ASSERT_NE(owner_->playButton, nullptr);
    ASSERT_NE(owner_->volumeSlider, nullptr);
    ASSERT_NE(owner_->list, nullptr);
    EXPECT_EQ(owner_->playButton->getContentSize(), (Size{120, 40}));
    EXPECT_EQ(owner_->volumeSlider->getPercent(), 50);
    EXPECT_EQ(owner_->list->getChildrenCount(), 3u);
}

TEST_F(LayoutScreenTest, SyntheticTouchesDriveTheScreen) {
    tap({80, 280});
    EXPECT_EQ(owner_->plays, 1);

    // The bar starts at x = 240, so the drag ends at 60 / 200 = 30 %, down from the 50 % in the
    // file.
    drag({240 + 150, 280}, {240 + 60, 280});
    EXPECT_EQ(owner_->volumeSlider->getPercent(), 30);

    // The list shows the top of its 400-point container: item0 at 360 is at
    // world y 20 + 360 - 200 = 180.
    tap({90, 180});
    EXPECT_EQ(owner_->items, std::vector<std::string>{"item0"});
    // Item5 lies below the window of the list until it scrolls up.
    tap({90, 20 + 40 - 200});
    EXPECT_EQ(owner_->items.size(), 1u);
    // Dragging up by 200 moves the container from y -200 to 0, which brings item5 to world y 20 +
    // 40 = 60, where the next tap lands.
    drag({90, 60}, {90, 260});
    EXPECT_EQ(owner_->list->getInnerContainerPosition(), (Vec2{0, 0}));
    EXPECT_EQ(owner_->items.size(), 1u);  // the drag clicked nothing
    tap({90, 60});
    EXPECT_EQ(owner_->items, (std::vector<std::string>{"item0", "item5"}));
}

}  // namespace
