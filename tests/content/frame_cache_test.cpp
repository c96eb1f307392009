// Loads the committed sprite sheets into the platform's sprite-frame cache,
// found through the game's search paths, and draws cards into an offscreen
// GL ES context to see that the frames land on the right pixels.
#include <gtest/gtest.h>

#include <string>

#include "../platform-render/GlTestContext.h"
#include "common/MultilingualSpriteFrames.h"
#include "content_files.h"
#include "platform/files/FileSystem.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace {

using platform::FileSystem;
using platform::RefPtr;
using platform::Sprite;
using platform::SpriteFrameCache;

class FrameCache : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        FileSystem* fs = FileSystem::getInstance();
        fs->setResourceRoot(ROKKA_RESOURCES_DIR);
        fs->setSearchPaths({"Resources-gen", "Resources-main", "Resources-main/iphonehd"});
        fs->setSearchResolutionsOrder({"iphonehd", "resources-iphonehd"});
        director_->setContentScaleFactor(2.0f);
    }
    void TearDown() override {
        rokka::MultilingualSpriteFrames::getInstance()->clear();
        GlTest::TearDown();
        FileSystem::destroyInstance();
    }

    // The start-up loop: pack-0, pack-1, ... until a number is missing.
    int loadSheets() {
        int n = 0;
        for (;; ++n) {
            const std::string name = "pack-" + std::to_string(n) + ".plist";
            if (!FileSystem::getInstance()->isFileExist(name)) {
                break;
            }
            EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name)) << name;
        }
        return n;
    }

    // A card sprite with its lower-left corner at (x, y) in design points.
    RefPtr<Sprite> placeCard(const std::string& frame, float x, float y) {
        RefPtr<Sprite> card = Sprite::createWithSpriteFrameName(frame);
        card->setAnchorPoint({0, 0});
        card->setPosition(x, y);
        scene_->addChild(card);
        return card;
    }
};

TEST_F(FrameCache, ResolvesEveryFrameTheGameNames) {
    EXPECT_EQ(loadSheets(), 4);
    for (const std::string& name : content::requiredFrameNames()) {
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr) << name;
    }
    // Cards are 120 x 168 pixels at 2x: 60 x 84 points, whatever their trim.
    for (const char* name : {"big-icon-A-4.png", "classic-icon-10-1.png", "card-back-1.png"}) {
        RefPtr<Sprite> card = Sprite::createWithSpriteFrameName(name);
        EXPECT_EQ(card->getContentSize(), (platform::Size{60, 84})) << name;
    }
}

TEST_F(FrameCache, EveryPictureWithWordsHasAnEnglishFrame) {
    ASSERT_EQ(loadSheets(), 4);
    auto* frames = rokka::MultilingualSpriteFrames::getInstance();
    EXPECT_EQ(frames->loadLanguageSheets(rokka::Language::Vietnamese), 1);
    for (const content::WordedFrame& w : content::wordedFrames()) {
        EXPECT_TRUE(frames->hasWords(w.frame)) << w.frame;
        EXPECT_NE(frames->getSpriteFrame(w.frame, rokka::Language::English),
                  frames->getSpriteFrame(w.frame, rokka::Language::Vietnamese))
            << w.frame;
    }
    // The round badge the table shows, made while English is the language.
    frames->setLanguage(rokka::Language::English);
    RefPtr<Sprite> round = Sprite::createWithSpriteFrameName("ico-vong1.png");
    EXPECT_EQ(round->getSpriteFrame(),
              frames->getSpriteFrame("ico-vong1.png", rokka::Language::English));
    EXPECT_EQ(round->getContentSize(), (platform::Size{170, 60}));
}

TEST_F(FrameCache, CardsDrawWhiteFacesColouredSuitsAndRoundedCorners) {
    ASSERT_EQ(loadSheets(), 4);
    placeCard("big-icon-A-4.png", 100, 100);  // ace of spades
    placeCard("big-icon-A-1.png", 200, 100);  // ace of hearts
    placeCard("card-back-1.png", 300, 100);
    const platform::Image image = frame();
    // Points from a card's lower-left corner; the picture is 2 pixels a point.
    auto cardPixel = [&](float cardX, float px, float py) {
        return at(image, cardX + px / 2, 100 + 84 - py / 2);
    };
    // Blank face to the right of the index.
    EXPECT_TRUE(near(cardPixel(100, 105, 20), {255, 255, 255, 255}, 12));
    // The big suit in the lower right: black for spades, red for hearts.
    EXPECT_TRUE(near(cardPixel(100, 80, 124), {0x16, 0x18, 0x1D, 255}, 12));
    EXPECT_TRUE(near(cardPixel(200, 80, 124), {0xCC, 0x14, 0x24, 255}, 12));
    // The rounded corner leaves the black table colour.
    EXPECT_TRUE(near(cardPixel(100, 1, 1), {0, 0, 0, 255}, 12));
    // The back's blue field inside its white margin.
    platform::Image::Pixel back = cardPixel(300, 20, 40);
    EXPECT_GT(back.b, back.r + 40);
}

}  // namespace
