// Frames with words per language: a numbered sheet with the Vietnamese
// pictures and a language sheet with the same names, written into a
// temporary resource folder and drawn offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform-render/GlTestContext.h"
#include "TemporaryDataStore.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualSpriteFrames.h"
#include "platform/files/FileSystem.h"
#include "platform/sprites/Scale9Sprite.h"
#include "platform/sprites/Sprite.h"
#include "platform/sprites/SpriteFrameCache.h"

namespace {

using platform::FileSystem;
using platform::Image;
using platform::RefPtr;
using platform::Sprite;
using platform::SpriteFrameCache;
using rokka::Language;
using rokka::MultilingualSpriteFrames;

// Each colour has a different dominant channel, so a sampled pixel tells which sheet the picture
// came from.
const Image::Pixel kRed{220, 30, 30, 255}, kBlue{30, 30, 220, 255}, kGreen{30, 200, 30, 255};

// There is no y, because every frame starts at the top edge of its sheet.
struct SheetFrame {
    const char* name;
    int x, w, h;
};

// One texture of solid 32-pixel columns and its description.
void writeSheet(const std::filesystem::path& dir, const std::string& base,
                const std::vector<std::pair<SheetFrame, Image::Pixel>>& frames) {
    // Wide enough for three 32-pixel columns; a frame reaching beyond x 96 would not fit.
    Image texture(96, 32);
    std::string entries;
    for (const auto& [f, colour] : frames) {
        for (int y = 0; y < f.h; ++y) {
            for (int x = f.x; x < f.x + f.w; ++x) {
                texture.set(x, y, colour);
            }
        }
        auto n = [](int v) { return "<integer>" + std::to_string(v) + "</integer>"; };
        // The source size equals the frame size, so the frames count as untrimmed and cover their
        // whole area.
        entries += std::string("<key>") + f.name + "</key><dict><key>x</key>" + n(f.x) +
                   "<key>y</key>" + n(0) + "<key>w</key>" + n(f.w) + "<key>h</key>" + n(f.h) +
                   "<key>sourceW</key>" + n(f.w) + "<key>sourceH</key>" + n(f.h) + "</dict>";
    }
    ASSERT_TRUE(texture.savePng((dir / (base + ".png")).string()));
    // The stream is a temporary that closes at the end of this statement, so the description is
    // complete on disk before anything loads it.
    std::ofstream((dir / (base + ".plist")).string())
        << "<plist><dict><key>format</key><integer>1</integer><key>texture</key><string>" << base
        << ".png</string><key>frames</key><dict>" << entries << "</dict></dict></plist>";
}

class MultilingualFrames : public GlTest {
protected:
    void SetUp() override {
        // The base sets up the GL context and the scene, which the sheets and sprites below rely
        // on.
        GlTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("rokka-multilingual-frames-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // Vietnamese pictures red, the plain one green; English ones blue.
        writeSheet(dir_, "pack-0",
                   {{{"word.png", 0, 32, 32}, kRed},
                    {{"plain.png", 32, 32, 32}, kGreen},
                    {{"sized.png", 64, 32, 32}, kRed}});
        // Each entry covers one rule: "word.png" matches in name and size, "stray.png" has no
        // Vietnamese twin, and "sized.png" is 16 high instead of 32. "plain.png" is left out, so
        // it has no English picture.
        writeSheet(dir_, "pack-0-en",
                   {{{"word.png", 0, 32, 32}, kBlue},
                    {{"stray.png", 32, 32, 32}, kBlue},
                    {{"sized.png", 64, 32, 16}, kBlue}});
        FileSystem::getInstance()->setSearchPaths({dir_.string()});
        // Only the numbered sheet is loaded here. The tests load the language sheet themselves, as
        // some first change the language or damage the file.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack-0.plist"));
        frames_ = MultilingualSpriteFrames::getInstance();
    }
    void TearDown() override {
        // The object is shared between tests, so its frames are dropped here, while the GL context
        // still exists. The folder goes last, once nothing searches it.
        frames_->clear();
        GlTest::TearDown();
        FileSystem::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(dir_);
    }

    // With the anchor in the corner the picture covers x to x + 32 and 100 to 132. Tests sample 8
    // pixels inside: place(100) is read at 108, 108.
    RefPtr<Sprite> place(float x) {
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("word.png");
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, 100);
        scene_->addChild(sprite);
        return sprite;
    }

    // Changing the language through the switcher stores it, so each test needs its own store.
    TemporaryDataStore store_;
    std::filesystem::path dir_;
    MultilingualSpriteFrames* frames_ = nullptr;
};

TEST_F(MultilingualFrames, LanguageSheetsAddOnlyNamesOfTheNumberedSheetsOfTheSameSize) {
    // Kept to compare by identity: the same frame object must come back for Vietnamese, not just
    // an equal one.
    platform::SpriteFrame* vietnamese =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("word.png");
    EXPECT_EQ(frames_->loadLanguageSheets(Language::Vietnamese), 1);
    EXPECT_TRUE(frames_->hasWords("word.png"));
    EXPECT_FALSE(frames_->hasWords("plain.png"));
    EXPECT_FALSE(frames_->hasWords("stray.png")) << "no Vietnamese picture to stand for";
    EXPECT_FALSE(frames_->hasWords("sized.png")) << "a swap would change the layout";
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("stray.png"), nullptr);

    EXPECT_EQ(frames_->getSpriteFrame("word.png", Language::Vietnamese), vietnamese);
    platform::SpriteFrame* english = frames_->getSpriteFrame("word.png", Language::English);
    ASSERT_NE(english, nullptr);
    EXPECT_NE(english, vietnamese);
    // A name without words gives one and the same frame for both languages, so callers need not
    // ask hasWords first.
    EXPECT_EQ(frames_->getSpriteFrame("plain.png", Language::English),
              frames_->getSpriteFrame("plain.png", Language::Vietnamese));
    EXPECT_EQ(frames_->getSpriteFrame("unknown.png", Language::English), nullptr);
    // Loading leaves the language as it was: the cache still gives Vietnamese.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("word.png"), vietnamese);
}

TEST_F(MultilingualFrames, LanguageChangeSwapsPicturesOnScreenAndLaterLookUps) {
    ASSERT_EQ(frames_->loadLanguageSheets(Language::Vietnamese), 1);
    RefPtr<Sprite> onScene = place(100);
    // Deeper and inside a node's own make-up: a nine-slice sprite as a protected child.
    RefPtr<platform::Node> holder = platform::Node::create();
    scene_->addChild(holder);
    // It sits two levels down and among the protected children, so a swap that walked only
    // ordinary children would miss it and leave it red.
    RefPtr<platform::Scale9Sprite> sliced =
        platform::Scale9Sprite::createWithSpriteFrameName("word.png");
    sliced->setAnchorPoint({0, 0});
    sliced->setPosition(200, 100);
    holder->addProtectedChild(sliced);
    RefPtr<Sprite> plain = Sprite::createWithSpriteFrameName("plain.png");
    scene_->addChild(plain);

    Image image = frame();
    EXPECT_TRUE(near(at(image, 108, 108), kRed));
    EXPECT_TRUE(near(at(image, 208, 108), kRed));

    frames_->setLanguage(Language::English);
    EXPECT_EQ(frames_->getLanguage(), Language::English);
    image = frame();
    EXPECT_TRUE(near(at(image, 108, 108), kBlue));
    EXPECT_TRUE(near(at(image, 208, 108), kBlue));
    // The picture without words keeps its very frame through the change.
    EXPECT_EQ(plain->getSpriteFrame(), frames_->getSpriteFrame("plain.png", Language::Vietnamese));
    // A sprite made after the change asks the cache by name and gets English.
    place(300);
    EXPECT_TRUE(near(at(frame(), 308, 108), kBlue));
    // The late sprite already took the English frame from the cache, so a second pass over the
    // scene finds nothing to swap.
    EXPECT_EQ(frames_->swapFrames(scene_.get()), 0) << "everything already shows English";

    frames_->setLanguage(Language::Vietnamese);
    image = frame();
    // This includes the sprite at 300, which was made in English and has never shown Vietnamese
    // before.
    for (float x : {108.0f, 208.0f, 308.0f}) {
        EXPECT_TRUE(near(at(image, x, 108), kRed)) << x;
    }
}

TEST_F(MultilingualFrames, FollowTheSwitchersLanguageFromStartUpToEveryChange) {
    // The change comes before the sheets are loaded, as at a launch with a stored choice. The
    // first sprite must then be blue without any further change.
    rokka::LanguageSwitcher::getInstance()->changeLanguage(Language::English);
    // The language chosen at an earlier launch holds from the start.
    auto* switcher = rokka::LanguageSwitcher::getInstance();
    ASSERT_EQ(frames_->loadLanguageSheets(switcher->getCurrentLanguage()), 1);
    RefPtr<Sprite> badge = place(100);
    EXPECT_TRUE(near(at(frame(), 108, 108), kBlue));
    // Only the switcher is told. The frames object hears of the change by itself and swaps the
    // badge already on screen.
    switcher->changeLanguage(Language::Vietnamese);
    EXPECT_EQ(frames_->getLanguage(), Language::Vietnamese);
    EXPECT_TRUE(near(at(frame(), 108, 108), kRed));
}

TEST_F(MultilingualFrames, BrokenLanguageSheetChangesNothing) {
    // This overwrites the good description written by SetUp; its picture file stays in place.
    std::ofstream((dir_ / "pack-0-en.plist").string()) << "not a property list";
    platform::SpriteFrame* vietnamese =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("word.png");
    EXPECT_EQ(frames_->loadLanguageSheets(Language::Vietnamese), 0);
    // A sheet that does not exist is refused with false and leaves the known names as they were.
    EXPECT_FALSE(frames_->addSheet(Language::English, "no-such.plist"));
    EXPECT_FALSE(frames_->hasWords("word.png"));
    // With no English frames known, the change must leave the cache's entry alone and not blank
    // it.
    frames_->setLanguage(Language::English);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("word.png"), vietnamese);
}

}  // namespace
