// The screens around the table as a player sees them, in both languages:
// docs/images/shell-*-vi.png and -en.png (written to ROKKA_SHELL_PNG_DIR
// when it is set, else to the test's temporary folder).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "HalfSize.h"
#include "ShellTest.h"
#include "common/BackgroundSprite.h"
#include "common/BettingNode.h"
#include "interfaces/home-scene/HomeScene.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/home-scene/layer/VideoDialog.h"
#include "interfaces/launch-scene/LaunchScene.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/plugin/HouseAdsOverlay.h"
#include "platform/sprites/SpriteFrameCache.h"

using namespace platform;
using namespace rokka;

namespace {

// Poses one screen after another, renders it and saves the picture at half size, once per
// language. The few pixel checks among the pictures catch a part that was not drawn or has the
// wrong colour, which a saved file alone would not report.
class ShellGalleryTest : public ShellTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LanguageSwitcher::getInstance()->changeLanguage(GetParam());
        // Set before the first picture, because the code ends each file name and keeps the two
        // languages from overwriting each other.
        code_ = LanguageSwitcher::codeOf(GetParam());
        table();
    }
    // Clears the screen down to the table background.
    void table() {
        // The dialogs' manager goes first and the scene's children after it, so the next screen
        // starts over the bare background. At depth -10 the background stays below whatever is
        // added later.
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
        scene_->addChild(BackgroundSprite::create(1), -10);
        // The background is the only child at this moment, so front() is sure to be it.
        scene_->getChildren().front()->setPosition(240, 160);
    }
    void save(const Image& image, const std::string& name) {
        const char* folder = std::getenv("ROKKA_SHELL_PNG_DIR");
        // With the variable unset the pictures go to the temporary folder, for example as
        // shell-betting-vi.png.
        const std::filesystem::path path =
            std::filesystem::path(folder ? folder : testing::TempDir()) /
            ("shell-" + name + "-" + code_ + ".png");
        EXPECT_TRUE(halve(image).savePng(path.string())) << path;
    }
    void settle(float seconds) {
        // Small steps play an entrance through as frames would, instead of jumping over it in one
        // go.
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            director_->mainLoop(1.0f / 30);
        }
    }
    // Pixels along the row y from x0 to x1 (design points) that pass.
    int countPixels(const Image& image, int x0, int x1, float y,
                    const std::function<bool(Image::Pixel)>& test) const {
        int count = 0;
        // One sample is taken per design point and x1 itself is left out, so 200 to 280 gives at
        // most 80 hits.
        for (int x = x0; x < x1; ++x) {
            count += test(at(image, float(x), y)) ? 1 : 0;
        }
        return count;
    }
    std::string code_;
};

TEST_P(ShellGalleryTest, DailyReward) {
    auto gift = DailyRewardDialog::openNode();
    gift->show(zu::dialog::Dialog::TopLevel);
    settle(1.2f);
    // One rendered frame serves both the file and the pixel check, so both speak of the same
    // picture.
    const Image due = frame(0);
    save(due, "daily-reward");
    // The gold amount on its bar.
    EXPECT_GT(countPixels(due, 200, 280, 110,
                          [](Image::Pixel p) { return p.r > 200 && p.g > 160 && p.b < 190; }),
              10);

    table();
    zu::set<data::DailyRewardCount>(2);
    // Collected 3 h 25 min 7 s ago, which leaves 20:34:53 of the day when the dialog opens. The
    // odd figure fills all the digits in the picture.
    zu::set<data::LastDailyRewardTime>(kStart - 3 * 3600 - 25 * 60 - 7);
    auto countdown = DailyRewardDialog::openNode();
    countdown->show(zu::dialog::Dialog::TopLevel);
    settle(1.2f);
    save(frame(0), "daily-reward-countdown");
}

TEST_P(ShellGalleryTest, SettingsAndStatistics) {
    // The choices are stored before the dialog opens, so it comes up showing them.
    zu::set<data::ShowTable>(false);
    zu::set<data::Difficulty>(6u);
    zu::set<data::CardFaceStyle>(2u);
    // The previews' cards and avatar, as the game loads them at start-up.
    for (const char* sheet : {"pack-0.plist", "pack-2.plist"}) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    auto settings = SettingsDialog::openNode();
    settings->show(zu::dialog::Dialog::TopLevel);
    settle(0.6f);
    const Image shot = frame(0);
    save(shot, "settings");
    // The remaining cards are on (green), the felt table off (grey); the
    // points lie right of each button's words.
    const auto onPoint = settings->getShowRemainingCardsButton()->convertToWorldSpace({64, 13});
    // The point is given in the button's own coordinates and turned into world ones, so the check
    // still hits the button if the dialog is laid out differently.
    const auto offPoint = settings->getShowTableButton()->convertToWorldSpace({64, 13});
    const auto on = at(shot, onPoint.x, onPoint.y);
    const auto off = at(shot, offPoint.x, offPoint.y);
    // A switch that is on must be clearly greener than it is red; one that is off must have the
    // two nearly equal.
    EXPECT_GT(on.g, on.r + 30);
    EXPECT_NEAR(off.r, off.g, 20);

    table();
    zu::set<data::GamesWon>(128u);
    zu::set<data::GamesLost>(97u);
    zu::set<data::InstantWins>(3u);
    auto stats = StatisticsDialog::openNode();
    stats->show(zu::dialog::Dialog::TopLevel);
    settle(0.6f);
    save(frame(0), "statistics");
}

TEST_P(ShellGalleryTest, BettingAndFreeChips) {
    // This balance covers the chosen level 3 at 100'000 but not the top levels, so one picture
    // holds a chosen button, open ones and grey ones.
    setChips(1'234'567);
    zu::set<data::BettingLevel>(3u);
    auto betting = BettingDialog::openNode(false);
    betting->show(zu::dialog::Dialog::TopLevel);
    settle(0.75f);
    const Image shot = frame(0);
    save(shot, "betting");
    // Level 6 (20M) is beyond the balance: its button is grey.
    const Vec2 grey = betting->getLevelButton(6)->convertToWorldSpace({10, 18});
    const auto p = at(shot, grey.x, grey.y);
    EXPECT_NEAR(p.r, p.g, 25);

    table();
    auto node = BettingNode::openNode();
    // The slider node is no dialog and nothing centres it, so it is placed and added to the scene
    // here.
    node->setPosition(240, 160);
    scene_->addChild(node);
    settle(0.3f);
    save(frame(0), "betting-node");

    table();
    // Below the lowest stake of 2'000, the state in which pressing play brings up this dialog.
    setChips(800);
    auto money = MoneyDialog::openNode();
    money->show(zu::dialog::Dialog::TopLevel);
    settle(0.6f);
    save(frame(0), "money");

    table();
    auto video = VideoDialog::openNode();
    video->show(zu::dialog::Dialog::TopLevel);
    settle(0.6f);
    save(frame(0), "video");
}

TEST_P(ShellGalleryTest, LaunchAndHome) {
    scene_->removeAllChildren();
    // The launch screen is put into the test's scene as a plain child. 1.5 s lets it appear and
    // stays short of the 2 s after which it gives way to home.
    scene_->addChild(LaunchScene::create());
    settle(1.5f);
    const Image launch = frame(0);
    save(launch, "launch");
    // The logo's gold letters in the upper middle.
    EXPECT_GT(countPixels(launch, 150, 330, 178,
                          [](Image::Pixel p) { return p.r > 180 && p.g > 110 && p.r > p.b + 60; }),
              20);

    // A returning player: no gift due, so home shows as it is.
    zu::set<data::DailyRewardNeverOpened>(false);
    zu::set<data::DailyRewardCount>(1);
    zu::set<data::LastDailyRewardTime>(kStart);
    setChips(1'234'567);
    scene_->removeAllChildren();
    auto home = HomeScene::openNode();
    ASSERT_TRUE(home);
    scene_->addChild(home);
    settle(1.0f);
    const Image shot = frame(0);
    save(shot, "home");
    EXPECT_EQ(home->getMoneyLabel()->getString(), formatMoney(1'234'567, false));
    // The green play capsule under the slider.
    const auto play = at(shot, 200, 82);
    // Grey or plain background would have green and red close together, so a lead of 30 shows that
    // the capsule is there.
    EXPECT_GT(play.g, play.r + 30);
}

TEST_P(ShellGalleryTest, ARewardedHouseAd) {
    auto video = VideoDialog::openNode();
    video->show(zu::dialog::Dialog::TopLevel);
    settle(0.5f);
    auto& texts = *LanguageSwitcher::getInstance();
    const Language language = GetParam();
    platform::plugin::HouseAdsOverlay::Content content;
    content.fontFile = "MyriadPro-BoldCond.ttf";
    content.bannerText = texts.getText(language, "house_ad_banner");
    content.rewardedTitle = texts.getText(language, "house_ad_rewarded");
    // The placeholder is filled with "%d" itself, which leaves a format in the finished text for
    // the overlay to put the number into.
    content.countdownFormat = texts.getText(language, "house_ad_countdown", {"%d"});
    content.rewardedDoneText = texts.getText(language, "house_ad_done");
    auto overlay = platform::plugin::HouseAdsOverlay::create(content);
    ASSERT_TRUE(overlay);
    // The overlay hangs on the director and not on the scene, so clearing the scene does not
    // remove it. It has to be taken off again at the end of the test.
    director_->setOverlay(overlay);
    overlay->showRewarded(
        5, [] {}, [] {});
    settle(1.5f);
    save(frame(0), "rewarded-ad");
    EXPECT_TRUE(overlay->isShowingCard());
    director_->setOverlay(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellGalleryTest,
                         ::testing::Values(Language::Vietnamese, Language::English),
                         [](const auto& info) {
                             return std::string(LanguageSwitcher::codeOf(info.param));
                         });

}  // namespace
