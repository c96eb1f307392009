/*
 * Checks the daily gift: how its size grows, when it may be shown, and how its dialog changes
 * between a gift to collect and a countdown. Three stored values decide the state: whether the
 * dialog was ever opened, how many gifts were collected, and when the last one was. Time runs on
 * two tracks that a test moves separately, the frames that drive the dialog and the wall clock
 * that the manager's 24 hours are measured on. Tests that need a certain state store the values
 * and set the clock before they open the dialog.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/DailyRewardManager.h"

using namespace rokka;

namespace {

class DailyRewardTest : public ShellTest {
protected:
    DailyRewardDialog* open() {
        auto dialog = DailyRewardDialog::openNode();
        EXPECT_TRUE(dialog);
        dialog->show(zu::dialog::Dialog::TopLevel);
        // A frame of zero length lets the dialog take its place without using up any of its
        // entrance or countdown.
        director_->mainLoop(0);
        return dialog;
    }
    // Coarse frames: the countdown steps once a second.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            director_->mainLoop(0.25f);
        }
    }
    std::string shown(DailyRewardDialog* d) { return d->getMoneyText()->getString(); }
    DailyRewardManager& manager() { return *DailyRewardManager::getInstance(); }
};

TEST_F(DailyRewardTest, TheGiftGrowsWithEveryOneCollected) {
    // The second gift adds 10'000 and each later one 5'000 until 100'000 is reached: after 5
    // collected it is 60'000 + 4 * 5'000 = 80'000, and after 40 it is still 100'000.
    const std::pair<std::int32_t, std::int64_t> table[] = {{0, 50'000},  {1, 60'000}, {2, 65'000},
                                                           {5, 80'000},  {8, 95'000}, {9, 100'000},
                                                           {40, 100'000}};
    for (auto [collected, reward] : table) {
        EXPECT_EQ(DailyRewardManager::rewardFor(collected), reward) << collected;
    }
}

TEST_F(DailyRewardTest, FirstLaunchShowsTheGiftAndCollectingCreditsIt) {
    setChips(1'000);
    ASSERT_TRUE(manager().canShow());
    DailyRewardDialog* dialog = open();
    EXPECT_EQ(shown(dialog), "50K CHIP");
    EXPECT_TRUE(dialog->getReceiveButton()->isEnabled());
    EXPECT_TRUE(dialog->getRoundLight()->isVisible());
    EXPECT_FALSE(showsKey(dialog, "daily_reward_next"));
    // The dialog drops in from above, so the tap waits until the button has come to rest.
    run(0.8f);
    tapOn(dialog->getReceiveButton());
    run(0.5f);
    EXPECT_EQ(chips(), 51'000);
    EXPECT_EQ(zu::get<data::DailyRewardCount>(), 1);
    // The moment of collecting is stored, and the next 24 hours count from it.
    EXPECT_EQ(zu::get<data::LastDailyRewardTime>(), kStart);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_FALSE(manager().canShow());
}

TEST_F(DailyRewardTest, AGiftDismissedWithoutCollectingStaysAvailable) {
    DailyRewardDialog* dialog = open();
    back();
    run(0.5f);
    EXPECT_EQ(openDialogs(), 0u);
    // Dismissing clears the never-opened mark, yet the gift stays on offer, so that mark alone
    // cannot be what makes it available.
    EXPECT_FALSE(zu::get<data::DailyRewardNeverOpened>());
    EXPECT_TRUE(manager().canShow()) << "right away";
    clock_.advanceSeconds(3600);
    store_->reopen();  // also after the next launch
    EXPECT_TRUE(manager().canShow());
    dialog = open();
    EXPECT_EQ(shown(dialog), "50K CHIP");
    EXPECT_TRUE(dialog->getReceiveButton()->isEnabled());
}

TEST_F(DailyRewardTest, TheCountdownRunsOutIntoTheGiftWithoutReopening) {
    zu::set<data::DailyRewardNeverOpened>(false);
    zu::set<data::DailyRewardCount>(1);
    zu::set<data::LastDailyRewardTime>(kStart);
    // Thirty seconds short of a full day, so the countdown opens at 00:00:30.
    clock_.advanceSeconds(kDay - 30);
    EXPECT_FALSE(manager().canShow());
    DailyRewardDialog* dialog = open();
    EXPECT_TRUE(dialog->isCountingDown());
    EXPECT_EQ(shown(dialog), "00:00:30");
    EXPECT_FALSE(dialog->getReceiveButton()->isEnabled());
    EXPECT_FALSE(dialog->getRoundLight()->isVisible());
    EXPECT_TRUE(showsKey(dialog, "daily_reward_next"));
    setChips(0);
    run(0.8f);
    tapOn(dialog->getReceiveButton());
    EXPECT_EQ(chips(), 0) << "a countdown cannot be collected";
    // The earlier run(0.8f) took four quarter-second frames, one second in all, so 30 more seconds
    // carry the countdown past zero. One gift was already collected, hence 60K.
    run(30);
    EXPECT_EQ(shown(dialog), "60K CHIP");
    EXPECT_TRUE(dialog->getReceiveButton()->isEnabled());
    EXPECT_TRUE(dialog->getRoundLight()->isVisible());
    // The frames brought the open dialog to its gift; the manager goes by the wall clock, which is
    // moved on here.
    clock_.advanceSeconds(30);
    EXPECT_TRUE(manager().canShow()) << "24 h after the collection";
}

TEST_F(DailyRewardTest, AClockSetBackOffersNothingAndCountsDownLonger) {
    zu::set<data::DailyRewardNeverOpened>(false);
    zu::set<data::DailyRewardCount>(3);
    zu::set<data::LastDailyRewardTime>(kStart);
    // The clock now stands an hour before the last collection, so the wait is that hour plus the
    // usual 24: 25:00:00.
    clock_.setWallSeconds(kStart - 3600);
    EXPECT_FALSE(manager().canShow());
    EXPECT_FALSE(manager().tryShow());
    EXPECT_EQ(openDialogs(), 0u);
    DailyRewardDialog* dialog = open();
    EXPECT_EQ(shown(dialog), "25:00:00");
    EXPECT_FALSE(dialog->getReceiveButton()->isEnabled());
}

TEST_F(DailyRewardTest, TheDialogDropsInFromAbove) {
    auto dialog = DailyRewardDialog::openNode();
    dialog->show(zu::dialog::Dialog::TopLevel);
    director_->mainLoop(0);
    const float window = director_->getVisibleSize().height;
    EXPECT_GT(dialog->getPosition().y, window) << "starts above the window";
    // One second is enough for the drop to end with the dialog's middle at half the window's
    // height.
    run(1);
    EXPECT_NEAR(dialog->getPosition().y, window / 2, 0.5f);
}

}  // namespace
