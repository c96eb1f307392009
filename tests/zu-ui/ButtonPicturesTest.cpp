/*
 * Runs ButtonEx with real pictures and fonts on a GL context. One test reads three buttons from a
 * layout, taking their pictures from a sheet, from an image file and from a file that does not
 * exist. The other builds a grid of buttons in three states, steps the zoom to its middle, checks
 * a few pixels and scales, and saves the picture once for each language. Both rely on the search
 * paths set in SetUp to find files by short names.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../platform-render/GlTestContext.h"
#include "ZUButton.h"
#include "ZUNodeLoaders.h"
#include "ZUShaderManager.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/layout/LayoutReader.h"
#include "platform/sprites/Sprite.h"
#include "platform/text/Label.h"

using namespace platform;
using zu::ButtonEx;

namespace {

// The game's own pictures and fonts, through the start-up search paths.
class ButtonPicturesTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        auto* files = FileSystem::getInstance();
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                               "Resources-main", "Resources-main/iphonehd"});
        // The alias file is given without a folder, so the search paths have to be set first.
        loadFontAliases("font-aliases.plist");
        library_ = LoaderLibrary::create();
        zu::registerLoaders(*library_);
    }
    void TearDown() override {
        // The shader manager is a singleton, so its shaders are dropped while the GL fixture is
        // still up, before the base class tears it down.
        zu::ShaderManager::getInstance()->removeAll();
        GlTest::TearDown();
    }
    RefPtr<LoaderLibrary> library_;
};

TEST_F(ButtonPicturesTest, FramesOfSheetsAndImageFilesBecomeTheButtonsPictures) {
    auto loader = zu::ButtonLoader::loader();
    // Takes the place of the ButtonEx loader that registerLoaders set up, so the test holds the
    // very instance the reader uses and can question it afterwards.
    library_->registerLoader("ButtonEx", loader);
    LayoutReader reader(library_);
    auto root = reader.readText(R"({"format": 1, "root": {"class": "Widget", "children": [
        {"class": "ButtonEx", "properties": [
            {"name": "normalSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "normalSpriteFrame", "kind": "spriteFrame",
             "value": {"sheet": "pack-1.plist", "frame": "btn-green.png"}}]},
        {"class": "ButtonEx", "properties": [
            {"name": "normalSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "normalSpriteFrame", "kind": "spriteFrame",
             "value": {"image": "game-table.png"}}]},
        {"class": "ButtonEx", "properties": [
            {"name": "normalSpriteFrameEnabled", "kind": "check", "value": true},
            {"name": "normalSpriteFrame", "kind": "spriteFrame",
             "value": {"image": "no-such-picture.png"}}]}]}})");
    // A picture that can't be found does not fail the whole read: the root and all three buttons
    // exist, and the missing file appears as a problem instead.
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 3u);
    auto* framed = dynamic_cast<ButtonEx*>(root->getChildren()[0].get());
    auto* filed = dynamic_cast<ButtonEx*>(root->getChildren()[1].get());
    auto* missing = dynamic_cast<ButtonEx*>(root->getChildren()[2].get());
    ASSERT_TRUE(framed && filed && missing);
    EXPECT_TRUE(framed->isNormalTextureLoaded());
    EXPECT_TRUE(filed->isNormalTextureLoaded());
    // Neither button is given a size in the layout, so each takes its size from its picture, and
    // the table image is wider than the button frame.
    EXPECT_GT(filed->getContentSize().width, framed->getContentSize().width);
    // The loader remembers the last picture and its kind.
    EXPECT_EQ(loader->getTextureName(), "no-such-picture.png");
    EXPECT_EQ(loader->getTextureKind(), TextureResType::Local);
    EXPECT_FALSE(missing->isNormalTextureLoaded());
    // Exactly one problem also proves that the first two buttons loaded without complaint.
    ASSERT_EQ(reader.getProblems().size(), 1u);
    EXPECT_NE(reader.getProblems()[0].find("no-such-picture.png"), std::string::npos);
}

struct Sample {
    const char* frame;
    const char* vietnamese;
    const char* english;
};

// One entry for each row of the grid; the row loop below counts to 5, so the two must change
// together.
const Sample kSamples[] = {{"btn-green.png", "Đánh", "Play"},
                           {"btn-orange.png", "Thiệp", "Thiep"},
                           {"btn-blue.png", "Tiếp tục", "Continue"},
                           {"btn-red.png", "Trưng", "Trung"},
                           {"btn-grey.png", "Bỏ qua", "Skip"}};

// The three looks of a row of game buttons: normal, pressed halfway through
// its zoom, and disabled without a picture of its own (the normal one, grey),
// in both languages. ZU_BUTTONS_DIR names where the pictures go
// (docs/images for the documentation); otherwise the test's temporary folder.
TEST_F(ButtonPicturesTest, Screenshot) {
    // The buttons below name just a frame, so the sheet must already be in the cache. In the
    // layout test the sheet is named beside the frame.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack-1.plist"));
    const char* directory = std::getenv("ZU_BUTTONS_DIR");
    const std::filesystem::path folder = directory ? directory : testing::TempDir();
    // The flag doubles as an index into headings: false is 0 and picks the Vietnamese row, true is
    // 1 and picks the English one.
    for (const bool english : {false, true}) {
        scene_->removeAllChildren();
        auto table = Sprite::create("background-0.jpg");
        table->setPosition(240, 160);
        // Scales the background to a height of 320 whatever the size of the image file.
        table->setScale(320 / table->getContentSize().height);
        scene_->addChild(table, -10);

        const char* headings[2][3] = {{"Thường", "Đang nhấn", "Tắt"},
                                      {"Normal", "Pressed", "Disabled"}};
        for (int column = 0; column < 3; ++column) {
            auto heading = Label::create();
            heading->setFontFile("MyriadPro-BoldCond.ttf");
            heading->setFontSize(16);
            heading->setString(headings[english][column]);
            heading->enableOutline({40, 30, 10, 255}, 1);
            heading->setPosition(100 + 140 * column, 298);
            scene_->addChild(heading);
        }
        ButtonEx* midZoom = nullptr;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // The pressed and disabled pictures are left empty, so the other two looks come
                // from the normal picture alone, by zoom and by grey.
                auto button = ButtonEx::create(kSamples[row].frame, {}, {}, TextureResType::Plist);
                ASSERT_TRUE(button->isNormalTextureLoaded()) << kSamples[row].frame;
                button->setContentSize({126, 40});
                button->setTitleFontName("MyriadPro-BoldCond.ttf");
                button->setTitleFontSize(19);
                button->setTitleText(english ? kSamples[row].english : kSamples[row].vietnamese);
                button->getTitleRenderer()->enableOutline({60, 40, 10, 255}, 2);
                button->getTitleRenderer()->enableShadow({0, 0, 0, 110}, {0, -2}, 1);
                button->setPressedActionEnabled(true);
                button->setZoomScale(0.1f);
                // Columns land at x 100, 240 and 380, and rows at y 260, 205, 150, 95 and 40. With
                // buttons of 126 x 40 this leaves gaps of 14 across and 15 down.
                button->setPosition(100 + 140 * column, 260 - 55 * row);
                scene_->addChild(button);
                if (column == 1) {
                    // Set directly, without a touch, so that all five buttons of the column are
                    // pressed together; this starts their zoom.
                    button->setHighlighted(true);
                }
                if (column == 1 && row == 0) {
                    // A plain pointer is enough because the scene keeps the button until the next
                    // pass removes its children, and each pass starts with a new null pointer.
                    midZoom = button.get();
                }
                if (column == 2) {
                    button->setEnabled(false);
                }
                // The title fits inside the picture's rounded ends.
                EXPECT_LT(button->getTitleRenderer()->getContentSize().width, 126 - 24)
                    << kSamples[row].english;
            }
        }
        // A frame of zero length comes first, so the time the zoom has run is just the 0.025 s of
        // the next one.
        director_->mainLoop(0);
        director_->mainLoop(0.025f);  // half of the zooming duration
        const Image image = frame(0);

        // Left of the title, the normal green button is green and the disabled one grey.
        const auto normal = at(image, 50, 256);
        // Both samples sit at the same spot of their buttons. The normal one spans x 37 to 163 and
        // the disabled one 317 to 443, so 50 and 330 are each 13 in from the left edge.
        const auto disabled = at(image, 330, 256);
        EXPECT_GT(normal.g, normal.r + 30);
        // Grey means nearly equal channels; the 6 leaves room for small differences, while the
        // green button must differ by more than 30.
        EXPECT_LE(std::abs(disabled.r - disabled.g), 6);
        EXPECT_LE(std::abs(disabled.g - disabled.b), 6);
        ASSERT_NE(midZoom, nullptr);
        // Halfway from 1.0 to 1.1 is 1.05. The bounds allow 0.03 either way, yet rule out both a
        // zoom that never started and one already finished.
        EXPECT_GT(midZoom->getContainer()->getScale(), 1.02f);
        EXPECT_LT(midZoom->getContainer()->getScale(), 1.08f);

        // Each language has its own file name, so the second pass does not overwrite the first
        // picture.
        const auto path = folder / (english ? "zu-buttons-en.png" : "zu-buttons.png");
        EXPECT_TRUE(image.savePng(path.string())) << path;
    }
}

}  // namespace
