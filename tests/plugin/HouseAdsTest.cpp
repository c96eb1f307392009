/*
 * Drives HouseAds without a screen, a real clock or real ads. Fixture hands it a fake presenter
 * and a clock that moves only when a test adds to time, so load delays pass without sleeping. A
 * test makes calls by name, then plays the viewer by invoking the callbacks the presenter kept.
 * Result codes come back on another thread, so Reports collects them under a lock and a test must
 * call waitFor before reading them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/plugin/HouseAds.h"
#include "platform/scene/Director.h"

namespace {

using namespace platform::plugin;

// Shows nothing: banner calls are logged in order, and the callbacks of full-screen ads are kept
// so the test decides when the viewer closes or earns. An empty callback therefore means that no
// such ad was shown.
class FakePresenter : public HouseAdsPresenter {
public:
    void setBanner(bool visible, int x, int y, int width, int height) override {
        banners.push_back({visible, x, y, width, height});
    }
    void showInterstitial(std::function<void()> closed) override {
        closeInterstitial = std::move(closed);
    }
    void showRewarded(double seconds, std::function<void()> earned,
                      std::function<void()> closed) override {
        rewardedSeconds = seconds;
        earnReward = std::move(earned);
        closeRewarded = std::move(closed);
    }
    struct Banner {
        bool visible;
        int x, y, width, height;
        // Defaulted comparison lets a test check the whole banner history with one EXPECT_EQ.
        bool operator==(const Banner&) const = default;
    };
    std::vector<Banner> banners;
    std::function<void()> closeInterstitial, earnReward, closeRewarded;
    double rewardedSeconds = 0;
};

// Collects reported codes with the thread they arrived on.
class Reports {
public:
    explicit Reports(Plugin& plugin) {
        // The listener holds this, so a Reports has to stay at its address while the plug-in can
        // still report.
        plugin.setResultListener([this](int code, const std::string&) {
            std::lock_guard lock(mutex_);
            codes.push_back(code);
            threads.push_back(std::this_thread::get_id());
            arrived_.notify_all();
        });
    }
    // Waits for at least count codes, at most five seconds. The predicate is checked before
    // sleeping, so a report that came before the call is not missed.
    void waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        ASSERT_TRUE(arrived_.wait_for(lock, std::chrono::seconds(5),
                                      [&] { return codes.size() >= count; }));
    }
    std::vector<int> codes;
    std::vector<std::thread::id> threads;

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
};

struct Fixture {
    explicit Fixture(bool interstitials = true, bool banners = true) {
        HouseAds::Options options;
        options.interstitials = interstitials;
        options.banners = banners;
        options.loadDelaySeconds = 0.5;
        options.rewardedSeconds = 3;
        options.dipScale = 2.0f;
        options.screenSize = [] { return std::pair{1280, 720}; };
        // The clock reads time through this, so a Fixture must not be copied or moved once built.
        options.clock = [this] { return time; };
        ads = std::make_unique<HouseAds>(options, presenter);
    }
    // Declared before ads and initialized before the constructor body runs, so the clock and the
    // presenter exist when HouseAds is created.
    double time = 100;
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
    std::unique_ptr<HouseAds> ads;
};

TEST(HouseAds, InterstitialIsReadyAfterItsLoadAndReportsItsClose) {
    Fixture f;
    Reports reports(*f.ads);
    EXPECT_FALSE(f.ads->callBool("hasInterstitialAd"));
    f.ads->call("loadInterstitialAd", {std::string("unit-1")});
    EXPECT_FALSE(f.ads->callBool("hasInterstitialAd"));
    // The load started at 100 with a delay of 0.5, so it is due at 100.5; the clock now reads
    // 100.6.
    f.time += 0.6;
    ASSERT_TRUE(f.ads->callBool("hasInterstitialAd"));
    f.ads->call("showInterstitialAd");
    ASSERT_TRUE(f.presenter->closeInterstitial);
    // Shown once: nothing is ready until the next load.
    EXPECT_FALSE(f.ads->callBool("hasInterstitialAd"));
    f.presenter->closeInterstitial();
    reports.waitFor(1);
    EXPECT_EQ(reports.codes, std::vector<int>{kInterstitialClosed});
    EXPECT_NE(reports.threads[0], std::this_thread::get_id());
}

TEST(HouseAds, RewardedReportsTheRewardOnlyWhenWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        Fixture f;
        Reports reports(*f.ads);
        f.ads->call("loadRewardedAd", {std::string("unit-r")});
        f.time += 1;
        ASSERT_TRUE(f.ads->callBool("hasRewardedAd"));
        f.ads->call("showRewardedAd");
        EXPECT_EQ(f.presenter->rewardedSeconds, 3);
        if (watched) {
            f.presenter->earnReward();
        }
        f.presenter->closeRewarded();
        // Wait for the exact number expected: two codes when the reward was earned, otherwise one.
        // Earning comes before closing, and the vector comparison checks that order too.
        reports.waitFor(watched ? 2 : 1);
        const std::vector<int> expected = watched ? std::vector<int>{kRewardEarned, kRewardedClosed}
                                                  : std::vector<int>{kRewardedClosed};
        EXPECT_EQ(reports.codes, expected);
    }
}

TEST(HouseAds, ShowingWithoutAReadyAdDoesNothing) {
    Fixture f;
    f.ads->call("showInterstitialAd");
    f.ads->call("showRewardedAd");
    EXPECT_FALSE(f.presenter->closeInterstitial);
    EXPECT_FALSE(f.presenter->closeRewarded);
}

TEST(HouseAds, BannerSizesAndPlacement) {
    Fixture f;
    EXPECT_EQ(f.ads->callInt("getSizeInPixels", {-1}), 1280);
    // With dipScale 2, a size of 30 becomes 60 pixels and -2 gives 100, while -1 gives the full
    // screen width of 1280.
    EXPECT_EQ(f.ads->callInt("getSizeInPixels", {-2}), 100);
    EXPECT_EQ(f.ads->callInt("getSizeInPixels", {30}), 60);
    EXPECT_EQ(f.ads->callInt("getRealScreenHeightInPixels"), 720);
    f.ads->call("createBannerAd", {std::string("banner"), -1, -2});
    f.ads->call("moveAd", {std::string("banner"), 0, 620});
    f.ads->call("showAd", {std::string("banner")});
    f.ads->call("hideAd", {std::string("banner")});
    // A name that was never created must add no entry to the banner log compared below.
    f.ads->call("showAd", {std::string("elsewhere")});
    using B = FakePresenter::Banner;
    EXPECT_EQ(f.presenter->banners, (std::vector<B>{{false, 0, 620, 1280, 100},
                                                    {true, 0, 620, 1280, 100},
                                                    {false, 0, 620, 1280, 100}}));
}

TEST(HouseAds, WithoutInventoryNoInterstitialIsEverReadyAndNoBannerShows) {
    Fixture f(false, false);
    f.ads->call("loadInterstitialAd", {std::string("unit-1")});
    f.ads->call("loadRewardedAd", {std::string("unit-r")});
    // Far beyond the 0.5 second load delay, so a missing interstitial cannot be put down to
    // waiting.
    f.time += 60;
    EXPECT_FALSE(f.ads->callBool("hasInterstitialAd"));
    f.ads->call("showInterstitialAd");
    EXPECT_FALSE(f.presenter->closeInterstitial);
    // The rewarded wait for free chips stays.
    EXPECT_TRUE(f.ads->callBool("hasRewardedAd"));
    f.ads->call("createBannerAd", {std::string("banner"), -1, -2});
    f.ads->call("showAd", {std::string("banner")});
    // Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(f.presenter->banners.empty());
    for (const FakePresenter::Banner& banner : f.presenter->banners) {
        EXPECT_FALSE(banner.visible);
    }
}

// The game hands every report to the main thread's task queue before acting.
TEST(HouseAds, ReportsReachTheMainThreadThroughTheDirectorQueue) {
    Fixture f;
    platform::Director* director = platform::Director::getInstance();
    std::vector<int> handled;
    std::thread::id handledOn;
    std::mutex posted;
    bool arrived = false;
    std::condition_variable arrival;
    f.ads->setResultListener([&](int code, const std::string&) {
        // Queue the task before setting arrived: once the test wakes, the task is already waiting
        // for mainLoop. The code is captured by value because the parameter is gone when the task
        // runs.
        director->runOnMainThread([&, code] {
            handled.push_back(code);
            handledOn = std::this_thread::get_id();
        });
        std::lock_guard lock(posted);
        arrived = true;
        arrival.notify_all();
    });
    f.ads->call("loadInterstitialAd", {std::string("unit")});
    f.time += 1;
    f.ads->call("showInterstitialAd");
    f.presenter->closeInterstitial();
    {
        std::unique_lock lock(posted);
        ASSERT_TRUE(arrival.wait_for(lock, std::chrono::seconds(5), [&] { return arrived; }));
    }
    // Still empty although the report has arrived, since only mainLoop runs the queued task. That
    // also keeps handled on one thread, so it needs no lock.
    EXPECT_TRUE(handled.empty());
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(handled, std::vector<int>{kInterstitialClosed});
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

}  // namespace
