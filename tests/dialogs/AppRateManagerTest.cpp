/*
 * Drives the rating-prompt manager through simulated launches and checks when canShow() lets the
 * prompt appear. Each launch() reopens the store, builds a new manager over it and initializes it,
 * so launch counts, times and the player's answer reach the next launch only through stored data.
 * wait() moves the manual clock, and the hooks supply the version and record the links the manager
 * opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TemporaryDataStore.h"
#include "ZUClock.h"
#include "ZUDataHandler.h"
#include "common/AppRateManager.h"
#include "components/DataItems.h"

using namespace rokka;

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

// Launches of the game on a manual clock, each with a fresh manager over the
// same stored data, as the next start of the application would see it.
class AppRateManagerTest : public ::testing::Test {
protected:
    AppRateManagerTest() : clock_(1'700'000'000), scoped_(clock_) {}

    // The hooks read version_ through this, so it is set before initialize() runs. A returned
    // reference dies at the next launch(), which replaces manager_.
    AppRateManager& launch(const std::string& version = "7") {
        store_.reopen();
        version_ = version;
        manager_ = std::make_unique<AppRateManager>(AppRateManager::PlatformHooks{
            [this] { return version_; }, [] { return std::string("https://example.com/store"); },
            [this](const std::string& link) { opened_.push_back(link); }});
        manager_->initialize();
        return *manager_;
    }
    void wait(std::int64_t seconds) { clock_.advanceSeconds(static_cast<double>(seconds)); }

    TemporaryDataStore store_;
    zu::ManualClock clock_;
    zu::ScopedClock scoped_;
    std::string version_;
    std::unique_ptr<AppRateManager> manager_;
    std::vector<std::string> opened_;
};

TEST_F(AppRateManagerTest, APromptNeedsThreeLaunchesAndADayOfTheVersion) {
    struct Step {
        std::int64_t waitBefore;
        bool relaunch;
        bool canShow;
    };
    const Step steps[] = {
        {0, true, false},         // launch 1
        {5 * kDay, true, false},  // launch 2, five days on: still too early
        {0, true, true},          // launch 3
    };
    int n = 0;
    for (const Step& s : steps) {
        wait(s.waitBefore);
        AppRateManager& manager = s.relaunch ? launch() : *manager_;
        EXPECT_EQ(manager.canShow(), s.canShow) << "step " << n++;
    }
    EXPECT_EQ(zu::get<data::LaunchesSinceVersion>(), 3u);

    // Three launches within the first day: not yet.
    launch("8");
    launch("8");
    launch("8");
    // Version 7 was already old enough, so a false here shows that the new version restarted the
    // day. At 86399 s the prompt is still held back; one second more makes 86400 and allows it, on
    // the same manager.
    wait(kDay - 1);
    EXPECT_FALSE(manager_->canShow());
    wait(1);
    EXPECT_TRUE(manager_->canShow());
}

TEST_F(AppRateManagerTest, RemindLaterWaitsTwoDaysAcrossLaunches) {
    launch();
    launch();
    wait(kDay);
    ASSERT_TRUE(launch().canShow());
    manager_->setRate(AppRate::RemindLater);
    EXPECT_FALSE(manager_->canShow());
    // 172800 - 3600 = 169200 s is still too early; the last hour completes the two days.
    wait(2 * kDay - kHour);
    EXPECT_FALSE(launch().canShow());
    wait(kHour);
    EXPECT_TRUE(launch().canShow());
    EXPECT_TRUE(opened_.empty());
}

TEST_F(AppRateManagerTest, RatedOrDeclinedNeverReturnsUntilANewVersion) {
    for (AppRate answer : {AppRate::Rated, AppRate::Declined}) {
        launch("1");
        launch("1");
        wait(kDay);
        ASSERT_TRUE(launch("1").canShow());
        manager_->setRate(answer);
        wait(365 * kDay);
        EXPECT_FALSE(launch("1").canShow());
        // A new version: eligible again after a day and three launches.
        launch("2");
        launch("2");
        // Three launches are reached, but the year spent under version 1 does not count towards
        // version 2's day.
        EXPECT_FALSE(launch("2").canShow());
        wait(kDay);
        EXPECT_TRUE(manager_->canShow());
        launch("3");
    }
    // Two answers were given over the two rounds, yet one link was recorded, the one for Rated.
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.com/store"}))
        << "only rating opens the store page";
}

TEST_F(AppRateManagerTest, ASecondInitializeChangesNothing) {
    launch();
    // Recording starts after the first initialize(), so the single assertion belongs to the
    // repeated call.
    AssertionRecorder assertions("Classes/common/AppRateManager");
    manager_->initialize();
    EXPECT_EQ(assertions.count(), 1u);
    EXPECT_EQ(zu::get<data::LaunchesSinceVersion>(), 1u);
}

}  // namespace
