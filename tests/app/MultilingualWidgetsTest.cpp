/*
 * Builds small screens from inline layout text and checks that their labels and buttons take their
 * words from dictionary keys and follow a change of language, and that one button flips both sound
 * settings. The base fixture loads two dictionaries and fills a loader library; read() passes a
 * layout through that library and keeps the reader's problems for the test to check. The sound
 * fixture adds fake pictures, a recording audio engine and an audio service, so a tap can be
 * followed to the settings, the picture and the engine's calls. Much of this state sits in shared
 * singletons, which is why the order of set-up and clean-up matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakePictures.h"
#include "RecordingAudioEngine.h"
#include "TemporaryDataStore.h"
#include "UiTest.h"
#include "ZUDataHandler.h"
#include "audio/CommonAudio.h"
#include "audio/SoundButton.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"
#include "common/MultilingualLoaders.h"
#include "components/DataItems.h"
#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/WidgetLoaders.h"
#include "services/ServiceLocator.h"

namespace {

using rokka::Language;
using rokka::LanguageSwitcher;
using rokka::MultilingualLabel;
namespace data = rokka::data;

// A screen of two labels: one with a placeholder and a stand-in string that
// the key replaces, one plain.
constexpr const char* kScreen = R"({
  "format": 1,
  "root": {
    "class": "Widget",
    "children": [
      {
        "class": "MultilingualLabel",
        "properties": [
          {"name": "name", "kind": "string", "value": "amount"},
          {"name": "fontName", "kind": "fontName", "value": "DejaVuSans.ttf"},
          {"name": "fontSize", "kind": "scaledFloat", "value": 16},
          {"name": "string", "kind": "text", "value": "stand-in"}
        ],
        "customProperties": [{"name": "multilingual_key", "value": "test_amount"}]
      },
      {
        "class": "MultilingualLabel",
        "properties": [
          {"name": "name", "kind": "string", "value": "plain"},
          {"name": "fontName", "kind": "fontName", "value": "DejaVuSans.ttf"}
        ],
        "customProperties": [{"name": "multilingual_key", "value": "test_plain"}]
      }
    ]
  }
})";

// No language is chosen here, yet the tests expect Vietnamese words first and switch to English
// later, so they rely on Vietnamese being in force when a test begins.
class MultilingualWidgetsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* files = platform::FileSystem::getInstance();
        // The root points at the fixtures only while the two test dictionaries load, then moves to
        // the game's resources, where the fonts are searched for. Loading after the second call
        // would look for "test-en" and "test-vi" in the wrong place.
        files->setResourceRoot(ROKKA_TEST_FIXTURES_DIR);
        LanguageSwitcher::getInstance()->loadDictionary(Language::English, "test-en");
        LanguageSwitcher::getInstance()->loadDictionary(Language::Vietnamese, "test-vi");
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen/fonts"});
        // Layouts name plain widgets as well as the game's own classes, so all the registrations
        // must be done before the first read().
        library_ = platform::LoaderLibrary::create();
        platform::registerWidgetLoaders(*library_);
        rokka::registerMultilingualLoaders(*library_);
        rokka::registerSoundButtonLoader(*library_);
    }

    // Uses a new reader for each call. The reader ends with the call, so its problems are copied
    // into problems_, replacing those of an earlier read.
    platform::RefPtr<platform::Node> read(const std::string& json) {
        platform::LayoutReader reader(library_);
        reader.markSpriteSheetLoaded("pack-1.plist");  // fake frames stand in for the sheet
        auto root = reader.readText(json, nullptr, platform::Size{480, 320});
        problems_ = reader.getProblems();
        return root;
    }
    // Gives null when the child is of another class, and passes a null child through as null, so
    // callers assert on the result. The root is dereferenced here and must be checked beforehand.
    static MultilingualLabel* label(platform::Node* root, const std::string& name) {
        return dynamic_cast<MultilingualLabel*>(root->getChildByName(name));
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it spans
    // the whole test.
    TemporaryDataStore store_;
    platform::RefPtr<platform::LoaderLibrary> library_;
    std::vector<std::string> problems_;
};

TEST_F(MultilingualWidgetsTest, LayoutLabelsShowTheirKeyAndFollowTheLanguage) {
    // Created before read() so that an assertion raised while the labels load is counted too.
    AssertionRecorder assertions("Classes/common/MultilingualText");
    auto screen = read(kScreen);
    ASSERT_TRUE(screen);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    EXPECT_EQ(assertions.count(), 0u);
    auto* amount = label(screen.get(), "amount");
    auto* plain = label(screen.get(), "plain");
    ASSERT_NE(amount, nullptr);
    ASSERT_NE(plain, nullptr);
    // The placeholder shows nothing until code gives the amount.
    EXPECT_EQ(amount->getString(), "Bạn nhận được  chip.");
    EXPECT_EQ(plain->getString(), "Chơi ngay");
    // Copied now because the language change below alters this same label in place.
    const float vietnameseWidth = plain->getContentSize().width;

    // The amount is given once, under Vietnamese. The English sentence further down must show the
    // same "5.000" without a second call, so the label has to keep its arguments as well as its
    // key.
    amount->setFormat({"5.000"});
    EXPECT_EQ(amount->getText(), "Bạn nhận được 5.000 chip.");
    LanguageSwitcher::getInstance()->changeLanguage(Language::English);
    EXPECT_EQ(amount->getString(), "You received 5.000 chips.");
    EXPECT_EQ(plain->getString(), "Play now");
    // The widget lays out the new text at once.
    EXPECT_NE(plain->getContentSize().width, vietnameseWidth);
}

// A missing key does not stop the layout from loading: the root still comes back, and the mistake
// shows as exactly one assertion.
TEST_F(MultilingualWidgetsTest, LayoutLabelWithoutKeyIsReported) {
    AssertionRecorder assertions("Classes/common/MultilingualText");
    auto root = read(R"({"format": 1, "root": {"class": "MultilingualLabel"}})");
    ASSERT_TRUE(root);
    EXPECT_EQ(assertions.count(), 1u);
}

TEST_F(MultilingualWidgetsTest, ClonedLabelKeepsItsKeyAndFollowsTheLanguage) {
    auto original = MultilingualLabel::create();
    ASSERT_TRUE(original);
    original->setKey("test_amount", {"7"});
    auto copy = platform::dynamicRefCast<MultilingualLabel>(original->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getText(), "Bạn nhận được 7 chip.");
    // The test lets go of the original before the language changes, so the copy has to follow the
    // switch by itself and not through the label it was cloned from.
    original = nullptr;
    LanguageSwitcher::getInstance()->changeLanguage(Language::English);
    EXPECT_EQ(copy->getText(), "You received 7 chips.");
}

TEST_F(MultilingualWidgetsTest, LayoutButtonTitleFitsInBothLanguages) {
    // The layout refers to this frame by name, so it has to be in the cache before read() runs.
    // read() marks the sheet as loaded, which lets the fake frame serve in its place.
    addFakeFrame("btn-green.png", 78, 30);
    AssertionRecorder assertions("Classes/common/MultilingualText");
    auto root = read(R"({"format": 1, "root": {"class": "Widget", "children": [
        {"class": "MultilingualButton",
         "properties": [
           {"name": "name", "kind": "string", "value": "play"},
           {"name": "normalSpriteFrameEnabled", "kind": "check", "value": true},
           {"name": "normalSpriteFrame", "kind": "spriteFrame",
            "value": {"sheet": "pack-1.plist", "frame": "btn-green.png"}},
           {"name": "titleFontName", "kind": "fontName", "value": "DejaVuSans.ttf"},
           {"name": "titleFontSize", "kind": "scaledFloat", "value": 14},
           {"name": "titleText", "kind": "string", "value": "stand-in"}],
         "customProperties": [{"name": "multilingual_key", "value": "test_title"}]}]}})");
    ASSERT_TRUE(root);
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    EXPECT_EQ(assertions.count(), 0u);
    auto* button = dynamic_cast<rokka::MultilingualButton*>(root->getChildByName("play"));
    ASSERT_NE(button, nullptr);
    auto* title = button->getTitleRenderer();
    EXPECT_EQ(button->getTitleText(), "Chơi");
    // The title's box is nine tenths of the picture's width and its full height: 78 * 0.9 = 70.2
    // by 30.
    EXPECT_EQ(title->getDimensions(), (platform::Size{78 * 0.9f, 30}));
    // The short Vietnamese title fits at the size the layout asks for, so nothing is shrunk yet.
    EXPECT_EQ(title->getRenderedFontSize(), 14);

    LanguageSwitcher::getInstance()->changeLanguage(Language::English);
    EXPECT_EQ(button->getTitleText(), "Back to the lobby with every chip");
    // The longer words shrink into the same box instead of running past the picture.
    EXPECT_LT(title->getRenderedFontSize(), 14);
    EXPECT_EQ(title->getDimensions(), (platform::Size{78 * 0.9f, 30}));
    // The frame cache is shared by the whole process; emptying it keeps this fake picture out of
    // later tests.
    platform::SpriteFrameCache::getInstance()->removeAll();
}

// Extends the label fixture with what a sound button needs: its two pictures, and an audio service
// whose engine calls can be read back through player_.
class SoundButtonTest : public MultilingualWidgetsTest {
protected:
    void SetUp() override {
        MultilingualWidgetsTest::SetUp();
        addFakeFrame(rokka::SoundButton::kOnFrame, 40, 40);
        addFakeFrame(rokka::SoundButton::kOffFrame, 40, 40);
        // The recorder is installed before the service is created, and TearDown removes them in
        // the opposite order, so the service does not outlive the engine it was set up with.
        player_ = RecordingAudioEngine::install();
        rokka::ServiceLocator::registerAudio(std::make_unique<rokka::CommonAudio>());
    }
    void TearDown() override {
        rokka::ServiceLocator::deregisterAudio();
        RecordingAudioEngine::uninstall();
        platform::SpriteFrameCache::getInstance()->removeAll();
        MultilingualWidgetsTest::TearDown();
    }
    // Finds which picture is shown by comparing the drawn frame's pointer with the cached frames,
    // so it needs both frames to be in the cache still. A frame that matches neither gives "none".
    std::string picture(const rokka::SoundButton& button) const {
        auto* frame = button.getRendererNormal()->getSpriteFrame();
        auto* cache = platform::SpriteFrameCache::getInstance();
        for (const char* name : {rokka::SoundButton::kOnFrame, rokka::SoundButton::kOffFrame}) {
            if (cache->getSpriteFrameByName(name) == frame) {
                return name;
            }
        }
        return "none";
    }
    RecordingAudioEngine* player_ = nullptr;
};

TEST_F(SoundButtonTest, OneClickSwitchesEffectsAndMusicTogether) {
    // Both settings are off before the layout is read, so the button has to take its first picture
    // from the stored values.
    zu::set<data::SoundEffectEnabled>(false);
    zu::set<data::BackgroundMusicEnabled>(false);
    auto root = read(R"({"format": 1, "root": {"class": "Widget", "children": [
        {"class": "SoundButton", "properties": [
          {"name": "name", "kind": "string", "value": "sound"},
          {"name": "position", "kind": "point", "value": [100, 100]}]}]}})");
    ASSERT_TRUE(root);
    EXPECT_TRUE(problems_.empty()) << problems_.front();
    auto* button = dynamic_cast<rokka::SoundButton*>(root->getChildByName("sound"));
    ASSERT_NE(button, nullptr);
    // The button must be in the scene for tap() to reach it; the taps aim at the position given in
    // the layout.
    scene_->addChild(root);
    EXPECT_EQ(picture(*button), rokka::SoundButton::kOffFrame);

    // Its own click is silent while effects are off; both switches then turn on.
    tap({100, 100});
    EXPECT_TRUE(player_->effects.empty());
    EXPECT_TRUE(zu::get<data::SoundEffectEnabled>());
    EXPECT_TRUE(zu::get<data::BackgroundMusicEnabled>());
    EXPECT_EQ(picture(*button), rokka::SoundButton::kOnFrame);
    // Only the last recorded call is compared, so earlier engine calls do not matter as long as
    // the music starts last.
    EXPECT_EQ(player_->calls.back(), "playMusic background.mp3 loop");

    // The next click is heard, and turns both off.
    tap({100, 100});
    // Whether a click sounds depends on the setting before the flip: the first tap was silent
    // though it turned effects on, and this one is heard though it turns them off. The size is
    // asserted first because front() needs an element.
    ASSERT_EQ(player_->effects.size(), 1u);
    EXPECT_EQ(player_->effects.front().file, "button_click.mp3");
    EXPECT_FALSE(zu::get<data::SoundEffectEnabled>());
    EXPECT_FALSE(zu::get<data::BackgroundMusicEnabled>());
    EXPECT_EQ(picture(*button), rokka::SoundButton::kOffFrame);
    EXPECT_FALSE(player_->playing);
}

}  // namespace
