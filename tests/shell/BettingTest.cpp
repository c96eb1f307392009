/*
 * Drives the screens where a stake is chosen, a dialog with twelve level buttons and a slider
 * node, along with the two dialogs that hand out free chips. A test first stores a balance and
 * usually a level, then opens a screen and reads back both its widgets and the stored level, since
 * the two have to agree. Starting a game is replaced by a counter installed through SceneFlow, and
 * videos by a scripted plugin whose result codes the test sends itself. Both replacements outlive
 * a single call, so the fixture takes them out again when a test ends.
 */
#include <gtest/gtest.h>

#include "ScriptedAdsPlugin.h"
#include "ShellTest.h"
#include "common/BettingNode.h"
#include "common/InfoDialog.h"
#include "common/LanguageSwitcher.h"
#include "common/SceneFlow.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/VideoDialog.h"
#include "services/AdsFlow.h"
#include "services/GoogleAds.h"

using namespace rokka;

namespace {

using rokka_test::dropAds;
using rokka_test::ScriptedAdsPlugin;
using rokka_test::useScriptedAds;

class BettingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Counting starts instead of opening a table lets a test tell one start from two.
        // Returning true tells the caller that the game opened.
        SceneFlow::setNewGameOpener([this] {
            ++newGames_;
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it has to be replaced before the fixture
        // is destroyed; a later call would otherwise write through a dead pointer.
        SceneFlow::setNewGameOpener({});
        dropAds();
        ShellTest::TearDown();
    }
    zu::dialog::Dialog* top() {
        // The manager is looked up on every call because tests destroy its instance between
        // rounds, and a kept pointer would go stale.
        auto* manager = zu::dialog::DialogManager::getInstance();
        return manager->getDialog(manager->getTopDialogLevel());
    }

    int newGames_ = 0;
};

TEST_F(BettingTest, TheBalanceDecidesWhichLevelsArePlayable) {
    struct Case {
        std::int64_t balance;
        unsigned storedLevel;
        int highest;
        unsigned level;
    };
    // With 4'999 chips level 1 is one chip too dear, so the highest level is 0 and the stored 3
    // comes back as 0. With 1'000'000 level 5 is in reach, but the stored 2 is lower and stays.
    const Case cases[] = {
        {4'999, 3, 0, 0},      // a stored level above the balance is lowered
        {5'000, 3, 1, 1},      // exactly the stake of level 1
        {1'000'000, 2, 5, 2},  // a level below the highest is kept
        {1'000'000'000'000, 11, 11, 11},
    };
    for (const Case& c : cases) {
        setChips(c.balance);
        // The level is stored before the dialog opens, so the value read back further down shows
        // what opening made of it.
        zu::set<data::BettingLevel>(c.storedLevel);
        BettingDialog* dialog = open(BettingDialog::openNode(false));
        for (int n = 0; n < 12; ++n) {
            const bool affordable = n <= c.highest;
            EXPECT_EQ(dialog->getLevelButton(n)->isEnabled(), affordable) << c.balance << " " << n;
            EXPECT_EQ(
                dialog->getLevelLabel(n)->getColor(),
                affordable ? BettingDialog::kAffordableColor : BettingDialog::kUnaffordableColor);
        }
        EXPECT_EQ(zu::get<data::BettingLevel>(), c.level) << c.balance;
        EXPECT_EQ(dialog->getSelectedLevel(), static_cast<int>(c.level));
        EXPECT_TRUE(dialog->getPlayButton()->isEnabled());
        EXPECT_TRUE(dialog->getCircle()->isVisible());
        // The dialog needs time to leave before the slider node is tried with the same balance. By
        // then the stored level has already been lowered, so the node starts from a level it can
        // show.
        back();
        advance(0.4f);

        auto node = BettingNode::openNode();
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getHighestAffordableLevel(), c.highest) << c.balance;
        // The slider's percent is the level number itself, not a share of a hundred: level 5
        // stands at percent 5.
        EXPECT_EQ(node->getSlider()->getPercent(), static_cast<int>(c.level));
        EXPECT_TRUE(node->getContainer()->isVisible());
        EXPECT_FALSE(node->getNotifyText()->isVisible());
    }
}

TEST_F(BettingTest, WithoutTheLowestStakeNothingCanBePlayed) {
    // One chip below the lowest stake of 2'000.
    setChips(1'999);
    BettingDialog* dialog = open(BettingDialog::openNode(false));
    EXPECT_FALSE(dialog->getPlayButton()->isEnabled());
    EXPECT_FALSE(dialog->getCircle()->isVisible());
    auto node = BettingNode::openNode();
    EXPECT_FALSE(node->getContainer()->isVisible());
    EXPECT_TRUE(node->getNotifyText()->isVisible());
    // Chips arriving show the slider again at once.
    setChips(25'000);
    EXPECT_TRUE(node->getContainer()->isVisible());
    // 25'000 chips pay for level 2 at 20'000 but not for level 3 at 100'000.
    EXPECT_EQ(node->getHighestAffordableLevel(), 2);
}

TEST_F(BettingTest, TheSliderStopsAtTheHighestAffordableLevel) {
    setChips(100'000);
    zu::set<data::BettingLevel>(0u);
    auto node = BettingNode::openNode();
    // -1 is no level, so a callback that was not called cannot pass for one that reported level 0.
    int told = -1;
    node->SetPercentageChangeCallback([&](int level) { told = level; });
    // The test moves the slider and then calls its handler, as a drag would. 100'000 chips pay for
    // level 3 at most, so the 9 has to be cut to 3 in three places: the slider, the stored level
    // and the value given to the callback.
    node->getSlider()->setPercent(9);
    node->sliderEvent(node->getSlider(), platform::Slider::EventType::OnPercentageChanged);
    EXPECT_EQ(node->getSlider()->getPercent(), 3);
    EXPECT_EQ(zu::get<data::BettingLevel>(), 3u);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(node->getBettingText()->getString(), "100K");
    EXPECT_EQ(node->getCurrentMoney(), 100'000);
}

TEST_F(BettingTest, SelectingALevelMovesTheCircleAndKeepsOneHighlight) {
    setChips(1'000'000);
    BettingDialog* dialog = open(BettingDialog::openNode(false));
    // Level 4 is chosen first so that the second tap has to move the circle and the highlight, not
    // just create them.
    tapOn(dialog->getLevelButton(4));
    tapOn(dialog->getLevelButton(2));
    EXPECT_EQ(zu::get<data::BettingLevel>(), 2u);
    // The highlight is found as a child of the button, so its parent is the button itself. The
    // circle must therefore hang two steps below the button of level 2.
    EXPECT_EQ(dialog->getCircle()->getParent()->getParent(),
              dialog->getLevelButton(2)->getChildByName("yellow-button.png")->getParent());
    int highlights = 0;
    // Every button is searched, so a highlight left behind on level 4 would raise the count to
    // two.
    for (int n = 0; n < 12; ++n) {
        if (platform::Node* clip = dialog->getLevelButton(n)->getChildByName("yellow-button.png")) {
            ++highlights;
            EXPECT_EQ(n, 2);
            EXPECT_EQ(clip->getChildren().size(), 3u) << "three light strips";
        }
    }
    EXPECT_EQ(highlights, 1);
    // A balance of 1'000'000 reaches level 5, which leaves the button of level 7 disabled.
    tapOn(dialog->getLevelButton(7));
    EXPECT_EQ(zu::get<data::BettingLevel>(), 2u) << "a disabled level cannot be chosen";
}

TEST_F(BettingTest, PlayStartsOneTableFromHomeAndOnlyClosesFromTheTable) {
    setChips(50'000);
    BettingDialog* home = open(BettingDialog::openNode(false));
    // Two presses in a row, as from an impatient player, may start only one game.
    tapOn(home->getPlayButton());
    tapOn(home->getPlayButton());
    EXPECT_EQ(newGames_, 1);
    zu::dialog::DialogManager::destroyInstance();
    scene_->removeAllChildren();

    // Opened with true, the dialog belongs to a running table: play stores the choice and closes,
    // and the counter stays at the 1 left from home.
    BettingDialog* table = open(BettingDialog::openNode(true));
    tapOn(table->getLevelButton(1));
    tapOn(table->getPlayButton());
    advance(0.4f);
    EXPECT_EQ(newGames_, 1);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(zu::get<data::BettingLevel>(), 1u);
}

TEST_F(BettingTest, TheMoneyDialogGivesTheBonusAndPlaysAtTheLowestStake) {
    setChips(1'000);
    zu::set<data::BettingLevel>(5u);
    LanguageSwitcher::getInstance()->changeLanguage(Language::English);
    MoneyDialog* english = open(MoneyDialog::openNode());
    EXPECT_EQ(english->getFreeLabel()->getString(), "+5,000 chips");
    EXPECT_EQ(english->getRewardLabel()->getString(), "+50,000 chips");
    english->hide();
    advance(0.4f);
    LanguageSwitcher::getInstance()->changeLanguage(Language::Vietnamese);
    MoneyDialog* dialog = open(MoneyDialog::openNode());
    EXPECT_EQ(dialog->getFreeLabel()->getString(), "+5.000 chip");
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+50.000 chip");
    // The second press must neither pay nor start again: 1'000 + 5'000 gives 6'000, not 11'000.
    // Those 6'000 chips would also cover level 1 at 5'000, so the stored 0 shows that the lowest
    // stake is taken, not the highest affordable one.
    dialog->onPlayButtonPressed();
    dialog->onPlayButtonPressed();
    EXPECT_EQ(chips(), 6'000);
    EXPECT_EQ(zu::get<data::BettingLevel>(), 0u);
    EXPECT_EQ(newGames_, 1);
}

TEST_F(BettingTest, RewardedVideosCreditOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::int64_t credit;
        const char* notice;
    };
    // The credit hangs on the first code: earned and then closed turns 10'000 into 60'000, while
    // closed alone leaves the balance as it was and brings the cancelled notice.
    const Case cases[] = {
        {"75 then 74",
         {GoogleAds::kRewardEarned, GoogleAds::kRewardedClosed},
         50'000,
         "received_money_with_amount"},
        {"74 alone", {GoogleAds::kRewardedClosed}, 0, "info_dialog_ads_cancelled"},
    };
    for (const Case& c : cases) {
        ScriptedAdsPlugin* plugin = useScriptedAds(true);
        ASSERT_TRUE(plugin);
        setChips(10'000);
        VideoDialog* dialog = open(VideoDialog::openNode());
        dialog->onWatchAdsButtonPressed();
        advance(0.3f);
        EXPECT_EQ(plugin->shown, 1) << c.name;
        EXPECT_EQ(top(), dialog->getWaitingDialog()) << c.name << ": waiting while it plays";
        for (int code : c.codes) {
            plugin->send(code);
        }
        advance(0.5f);
        EXPECT_EQ(chips(), 10'000 + c.credit) << c.name;
        EXPECT_TRUE(showsKey(scene_, c.notice)) << c.name;
        EXPECT_EQ(openDialogs(), 1u) << c.name << ": only the notice is left";
        // The notice is still open here, and the next round counts on finding no dialog but its
        // own.
        zu::dialog::DialogManager::destroyInstance();
        scene_->removeAllChildren();
    }
}

TEST_F(BettingTest, WithHouseAdsOffThePlayerIsToldThereIsNoVideo) {
    // With house ads off there is no plugin to script, so the result is null and the dialog meets
    // a shell without videos.
    EXPECT_EQ(useScriptedAds(false), nullptr);
    setChips(1'000);
    MoneyDialog* dialog = open(MoneyDialog::openNode());
    dialog->onWatchAdsButtonPressed();
    advance(0.4f);
    EXPECT_TRUE(showsKey(scene_, "info_dialog_no_ads"));
    EXPECT_EQ(chips(), 1'000);
    EXPECT_EQ(openDialogs(), 2u) << "the money dialog stays for another choice";
}

}  // namespace

namespace {

// The ad banner is drawn over the whole window: while a dialog is on the
// screen it is down, and it comes back when the last one has gone.
TEST_F(BettingTest, DialogsCoverTheBannerUntilTheLastHasGone) {
    ScriptedAdsPlugin* plugin = useScriptedAds(true);
    ASSERT_TRUE(plugin);
    rokka::showFirstBannerAd();
    EXPECT_TRUE(plugin->bannerShown);
    rokka::InfoDialog* first = open(rokka::InfoDialog::openNode());
    advance(0.5f);
    EXPECT_FALSE(plugin->bannerShown) << "over the first dialog";
    rokka::InfoDialog* second = open(rokka::InfoDialog::openNode());
    advance(0.5f);
    // The newer dialog goes first while the older one stays, so hiding a dialog is not by itself
    // enough to bring the banner back.
    second->hide();
    advance(0.5f);
    EXPECT_FALSE(plugin->bannerShown) << "over the dialog still open";
    // Asked for while a dialog is open, it waits for the dialog to go.
    rokka::showFirstBannerAd();
    EXPECT_FALSE(plugin->bannerShown);
    // No further request follows: closing the last dialog has to bring the banner back on its own.
    first->hide();
    advance(0.5f);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_TRUE(plugin->bannerShown) << "back once the dialogs have gone";
    rokka::hideAllBannerAds();
}

}  // namespace
