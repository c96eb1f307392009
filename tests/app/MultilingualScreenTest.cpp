/*
 * Draws one panel of labels and buttons with the game's own resources, in Vietnamese and then in
 * English, and checks both the widgets' strings and the drawn pixels. SetUp prepares search paths,
 * fonts, texts and loaders; openPanel then reads the layout, styles the buttons and adds the panel
 * to the scene. The language is switched on that same panel, so the widgets must update in place.
 * Each round also saves its picture as a PNG for people to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../platform-render/GlTestContext.h"
#include "TemporaryDataStore.h"
#include "ZUNodeLoaders.h"
#include "ZUShaderManager.h"
#include "audio/SoundButton.h"
#include "common/ButtonTitle.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualButton.h"
#include "common/MultilingualLabel.h"
#include "common/MultilingualLoaders.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/layout/LayoutReader.h"
#include "platform/sprites/Sprite.h"

namespace {

using rokka::Language;
using rokka::LanguageSwitcher;

// A small panel of the game's text widgets on the game's own content, in both
// languages, as a player sees it.
class MultilingualScreenTest : public GlTest {
protected:
    // The order matters: the base fixture provides director_, and the search paths must be set
    // before the font aliases and text tables are loaded, since those are found by name.
    void SetUp() override {
        GlTest::SetUp();
        director_->setContentScaleFactor(2);
        auto* files = platform::FileSystem::getInstance();
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                               "Resources-main", "Resources-main/iphonehd"});
        platform::loadFontAliases("font-aliases.plist");
        LanguageSwitcher::getInstance()->initialize();
        library_ = platform::LoaderLibrary::create();
        zu::registerLoaders(*library_);
        rokka::registerMultilingualLoaders(*library_);
        rokka::registerSoundButtonLoader(*library_);
    }
    // The screen and the shaders go while the base fixture is still up, because OpenGL objects can
    // only be deleted in a live context. Left alone, screen_ would hold its nodes until the
    // fixture itself is destroyed, after TearDown.
    void TearDown() override {
        screen_ = nullptr;
        zu::ShaderManager::getInstance()->removeAll();
        GlTest::TearDown();
    }

    // Builds the whole scene for a test. An ASSERT that fails in here ends this helper only, not
    // the test that called it.
    void openPanel() {
        auto table = platform::Sprite::create("background-0.jpg");
        ASSERT_TRUE(table);
        table->setPosition(240, 160);
        // Centred on the 480 by 320 screen and scaled to fill its height: a picture 640 high gets
        // a scale of 0.5. The order of -10 keeps it behind the panel.
        table->setScale(320 / table->getContentSize().height);
        scene_->addChild(table, -10);

        // Reads the whole file into one string. A file that cannot be opened gives an empty
        // string, so the trouble only shows in the reading below.
        const std::string json = [] {
            std::ifstream in(std::string(ROKKA_TEST_FIXTURES_DIR) + "/MultilingualPanel.json");
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        platform::LayoutReader reader(library_);
        screen_ = reader.readText(json, nullptr, platform::Size{480, 320});
        ASSERT_TRUE(screen_);
        for (const auto& problem : reader.getProblems()) {
            ADD_FAILURE() << problem;
        }
        panel_ = screen_->getChildByName("panel");
        ASSERT_NE(panel_, nullptr);
        // Blank buttons take the look of the drawn words, as the screens give them.
        for (const char* name : {"watch", "ok"}) {
            auto* button = dynamic_cast<rokka::MultilingualButton*>(panel_->getChildByName(name));
            ASSERT_NE(button, nullptr) << name;
            const auto style = rokka::buttonTitleStyle(button->getContentSize());
            rokka::applyButtonTitleStyle(*button->getTitleRenderer(), style);
            // The offset is added to the present position, so this must run once per button; a
            // second pass would move the title further.
            button->getTitleRenderer()->setPosition(button->getTitleRenderer()->getPosition() +
                                                    style.centreOffset);
        }
        scene_->addChild(screen_);
    }
    // Gives null both for an unknown name and for a child of another type.
    rokka::MultilingualLabel* label(const char* name) const {
        return dynamic_cast<rokka::MultilingualLabel*>(panel_->getChildByName(name));
    }

    platform::RefPtr<platform::LoaderLibrary> library_;
    platform::RefPtr<platform::Node> screen_;
    // Not owned: the panel belongs to screen_ and lives no longer than that tree.
    platform::Node* panel_ = nullptr;
    TemporaryDataStore store_;
};

TEST_F(MultilingualScreenTest, PanelInBothLanguages) {
    openPanel();
    ASSERT_NE(label("title"), nullptr);
    ASSERT_NE(label("text"), nullptr);
    struct Shot {
        Language language;
        const char* amount;
        const char* title;
    };
    // The amounts are written with each language's own separator. A change of language keeps the
    // arguments as they are, so the test gives a new amount after every switch.
    for (const auto& shot : {Shot{Language::Vietnamese, "5.000", "Quà mỗi ngày"},
                             Shot{Language::English, "5,000", "Daily reward"}}) {
        const std::string code = LanguageSwitcher::codeOf(shot.language);
        SCOPED_TRACE(code);
        LanguageSwitcher::getInstance()->changeLanguage(shot.language);
        label("text")->setFormat({shot.amount});
        EXPECT_EQ(label("title")->getString(), shot.title);
        EXPECT_NE(label("text")->getString().find(shot.amount), std::string::npos);
        // Every title stays inside its button.
        for (const char* name : {"watch", "ok"}) {
            auto* button = dynamic_cast<rokka::MultilingualButton*>(panel_->getChildByName(name));
            const auto* title = button->getTitleRenderer();
            // The title is measured after the switch, so the words of the current language have to
            // fit.
            EXPECT_LE(title->getContentSize().width, button->getContentSize().width) << name;
        }

        const platform::Image image = frame();
        // The title's words are light on the dark panel: its middle row has light pixels.
        int light = 0;
        // Half-unit steps from 200 to 280 give 160 samples along the row, centred on 240.
        for (float x = 200; x < 280; x += 0.5f) {
            const auto p = at(image, x, 150 + 70);
            // Blue is not looked at, so cream or yellow letters count as light just as white ones
            // do.
            light += (p.r > 200 && p.g > 180) ? 1 : 0;
        }
        EXPECT_GT(light, 5);

        // The variable picks the folder for the pictures; without it they go to the test's
        // temporary folder. The language code in the name keeps the second picture from replacing
        // the first.
        const char* folder = std::getenv("ROKKA_MULTILINGUAL_PNG_DIR");
        const std::filesystem::path target =
            std::filesystem::path(folder ? folder : testing::TempDir()) /
            ("multilingual-widgets-" + code + ".png");
        EXPECT_TRUE(image.savePng(target.string())) << target;
    }
}

}  // namespace
