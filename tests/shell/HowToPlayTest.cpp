// How to play: its pages turn and jump to the glossary, every page shows its
// picture and badge, it opens from home's tutorial button and from any screen
// through HowToPlayDialog::showOnTop, and the guided deal button appears only
// while the game offers one. Its pictures (learn-howto-*.png) are written into
// ROKKA_LEARN_PNG_DIR in both languages at 960 x 640 and 1280 x 720.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "NodeBoxes.h"
#include "ShellTest.h"
#include "ZUDialogManager.h"
#include "common/BackgroundSprite.h"
#include "common/HowToPlayDialog.h"
#include "common/HowToPlayPages.h"
#include "common/SceneFlow.h"
#include "interfaces/home-scene/HomeScene.h"
#include "platform/sprites/SpriteFrameCache.h"

using namespace rokka;

namespace {

// Drives the how-to-play dialog as a player would and checks the state it then reports; a second,
// parameterised set of cases renders chosen pages to PNG files. Tests take the dialog from open()
// or look up the topmost one, find buttons by node name, press them with tapOn and let time pass
// with advance before checking what opened or closed. The guided deal opener is static and
// outlives a dialog, so both fixtures clear it in TearDown before the base class cleans up.
class HowToPlayTest : public ShellTest {
protected:
    void TearDown() override {
        HowToPlayDialog::setGuidedDealOpener({});
        ShellTest::TearDown();
    }
    // Null when the topmost dialog is of another type, so asserting on the result checks the kind
    // of dialog as well as its presence.
    HowToPlayDialog* top() {
        auto* manager = zu::dialog::DialogManager::getInstance();
        return dynamic_cast<HowToPlayDialog*>(manager->getDialog(manager->getTopDialogLevel()));
    }
    // The walk cannot be stopped from the callback, so if several nodes share the name the last
    // one visited is returned. No match gives null.
    static platform::Node* named(platform::Node* root, const std::string& name) {
        platform::Node* found = nullptr;
        zu::doRecursively(root, [&](platform::Node* node) {
            if (node->getName() == name) {
                found = node;
            }
        });
        return found;
    }
};

TEST_F(HowToPlayTest, ThePagesTurnAndTheGlossaryButtonJumpsBetweenTheParts) {
    HowToPlayDialog* dialog = open(HowToPlayDialog::openNode());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getPage(), 0u);
    EXPECT_FALSE(dynamic_cast<platform::Widget*>(named(dialog, "howto-previous"))->isEnabled());
    tapOn(named(dialog, "howto-next"));
    EXPECT_EQ(dialog->getPage(), 1u);
    EXPECT_TRUE(showsKey(dialog, "howto_beat_title"));
    tapOn(named(dialog, "howto-previous"));
    EXPECT_EQ(dialog->getPage(), 0u);

    tapOn(named(dialog, "howto-glossary"));
    EXPECT_TRUE(dialog->isGlossaryPage());
    // Either being hidden itself or failing the isActuallyVisible check is enough here, so the
    // test does not depend on which node the dialog hides.
    EXPECT_FALSE(dialog->getPicture()->isVisible() && zu::isActuallyVisible(dialog->getPicture()));
    EXPECT_EQ(dialog->getTerms().size(), kGlossaryEntriesPerPage);
    EXPECT_TRUE(showsKey(dialog, "term_thiep"));
    // The same button now carries the key for the way back, and its second press returns to page
    // 0, where the jump began.
    EXPECT_EQ(dialog->getGlossaryButton()->getKey(), "howto_pages");
    tapOn(named(dialog, "howto-glossary"));
    EXPECT_EQ(dialog->getPage(), 0u);

    // The last page ends the book: next does nothing there.
    dialog->showPage(HowToPlayDialog::getPageCount() - 1);
    EXPECT_FALSE(dynamic_cast<platform::Widget*>(named(dialog, "howto-next"))->isEnabled());
    // Calls the handler directly, since the button is disabled by now: the handler itself must
    // keep the page index from passing the page count minus one.
    dialog->onNextButtonPressed();
    EXPECT_EQ(dialog->getPage(), HowToPlayDialog::getPageCount() - 1);
}

TEST_F(HowToPlayTest, EveryPageShowsItsPictureAndBadgeAndEveryTermIsExplainedOnce) {
    HowToPlayDialog* dialog = open(HowToPlayDialog::openNode());
    ASSERT_TRUE(dialog);
    auto* frames = platform::SpriteFrameCache::getInstance();
    for (std::size_t page = 0; page < kHowToPlayPages.size(); ++page) {
        dialog->showPage(page);
        const HowToPlayPage& shown = kHowToPlayPages[page];
        // Asserted before the comparison below, because a missing frame is null and would equal a
        // picture that has no frame either.
        ASSERT_NE(frames->getSpriteFrameByName(shown.picture), nullptr) << shown.picture;
        EXPECT_EQ(dialog->getPicture()->getSpriteFrame(),
                  frames->getSpriteFrameByName(shown.picture))
            << shown.picture;
        EXPECT_TRUE(showsKey(dialog, shown.titleKey)) << shown.titleKey;
        EXPECT_TRUE(showsKey(dialog, shown.textKey)) << shown.textKey;
        // An empty badge string in the table means the page has none, so the badge node must be
        // hidden there and not keep the previous page's badge.
        EXPECT_EQ(dialog->getBadge()->isVisible(), shown.badge[0] != '\0') << page;
    }
    std::size_t explained = 0;
    // Glossary pages share one index with the rule pages and run up to the page count. Adding up
    // the terms page by page lets a page hold fewer than the full number.
    for (std::size_t page = HowToPlayDialog::getFirstGlossaryPage();
         page < HowToPlayDialog::getPageCount(); ++page) {
        dialog->showPage(page);
        explained += dialog->getTerms().size();
        for (MultilingualLabel* explanation : dialog->getExplanations()) {
            EXPECT_TRUE(zu::isActuallyVisible(explanation));
        }
    }
    EXPECT_EQ(explained, kGlossary.size());
}

TEST_F(HowToPlayTest, TheGuidedDealButtonShowsOnlyWhileTheGameOffersOne) {
    HowToPlayDialog* plain = open(HowToPlayDialog::openNode());
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->getGuidedButton()->isVisible());
    plain->hide();
    // Gives the first dialog time to close, so that it cannot be counted among the open ones at
    // the end.
    advance(0.3f);

    int guided = 0;
    // The opener holds a reference to a local, so it must not stay registered past this test;
    // TearDown replaces it.
    HowToPlayDialog::setGuidedDealOpener([&guided] { ++guided; });
    HowToPlayDialog* offered = open(HowToPlayDialog::openNode());
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->getGuidedButton()->isVisible());
    tapOn(offered->getGuidedButton());
    advance(0.3f);
    EXPECT_EQ(guided, 1);
    // One press does two things: it runs the opener exactly once and closes the dialog.
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(HowToPlayTest, HomesTutorialButtonAndAnyScreenOpenIt) {
    // Seeds the daily reward as already opened, last at kStart. A reward dialog over home would
    // get in the way of the tap and of the count of open dialogs below.
    zu::set<data::DailyRewardNeverOpened>(false);
    zu::set<data::DailyRewardCount>(1);
    zu::set<data::LastDailyRewardTime>(kStart);
    ASSERT_TRUE(HomeScene::openScene());
    // Twenty steps of 0.05 make one second for home to come up. The button is then looked up in
    // the running scene, as scene_ is not what openScene shows.
    for (int i = 0; i < 20; ++i) {
        director_->mainLoop(0.05f);
    }
    platform::Node* button = named(director_->getRunningScene(), "how-to-play");
    ASSERT_TRUE(button);
    tapOn(button);
    advance(0.4f);
    ASSERT_TRUE(top());
    back();
    advance(0.3f);
    EXPECT_EQ(openDialogs(), 0u);

    EXPECT_TRUE(HowToPlayDialog::showOnTop());
    advance(0.4f);
    EXPECT_TRUE(top());
}

// The pictures of the book as a newcomer sees them.
class HowToPlayGalleryTest
    : public ShellTest,
      public ::testing::WithParamInterface<std::tuple<Language, std::pair<int, int>>> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const auto [language, size] = GetParam();
        const auto [width, height] = size;
        if (width != width_ || height != height_) {
            closeWindow();
            openWindow(width, height);
            director_->setContentScaleFactor(2);
            // A fatal assertion inside openWindow only leaves that function, so the failure has to
            // be checked here to stop the set-up.
            if (HasFatalFailure()) {
                return;
            }
        }
        LanguageSwitcher::getInstance()->changeLanguage(language);
        name_ = std::string(LanguageSwitcher::codeOf(language)) + "-" + std::to_string(width) +
                "x" + std::to_string(height);
        auto background = BackgroundSprite::create(1);
        background->setPosition(director_->getVisibleSize().width / 2, 160);
        scene_->addChild(background, -10);
        // An opener that does nothing still counts as set, so the guided deal button appears in
        // the pictures.
        HowToPlayDialog::setGuidedDealOpener([] {});
    }
    void TearDown() override {
        HowToPlayDialog::setGuidedDealOpener({});
        ShellTest::TearDown();
    }
    // Without the environment variable the picture goes to the test temp folder. The name joins
    // page, language code and window size, as in learn-howto-beat, the code, then 960x640.
    void save(const platform::Image& image, const std::string& page) {
        const char* folder = std::getenv("ROKKA_LEARN_PNG_DIR");
        const std::filesystem::path path =
            std::filesystem::path(folder ? folder : testing::TempDir()) /
            ("learn-howto-" + page + "-" + name_ + ".png");
        EXPECT_TRUE(image.savePng(path.string())) << path;
    }
    std::string name_;
};

TEST_P(HowToPlayGalleryTest, Pages) {
    HowToPlayDialog* dialog = open(HowToPlayDialog::openNode());
    ASSERT_TRUE(dialog);
    const platform::Size visible = director_->getVisibleSize();
    const platform::Rect window{0, 0, visible.width, visible.height};
    // The first four are fixed positions in the page table, and the names serve only the file
    // names, so reordering the pages means changing the numbers here.
    const struct {
        std::size_t page;
        const char* name;
    } shots[] = {{1, "beat"},
                 {5, "den-lang"},
                 {6, "round5"},
                 {9, "chips"},
                 {HowToPlayDialog::getFirstGlossaryPage(), "glossary"}};
    for (const auto& shot : shots) {
        dialog->showPage(shot.page);
        advance(0.1f);
        EXPECT_TRUE(inside(worldBox(*dialog), window, 0.5f)) << describe(worldBox(*dialog));
        save(frame(0), shot.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndWindows, HowToPlayGalleryTest,
    ::testing::Combine(::testing::Values(Language::Vietnamese, Language::English),
                       ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720))),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, hence the underscore where the
        // file name has a hyphen.
        return std::string(LanguageSwitcher::codeOf(std::get<0>(info.param))) + "_" +
               std::to_string(std::get<1>(info.param).first) + "x" +
               std::to_string(std::get<1>(info.param).second);
    });

}  // namespace
