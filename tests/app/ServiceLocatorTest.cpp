/*
 * Exercises the service slots for ads, analytics, audio, config and messages: what an empty slot
 * answers, what registering does to the previous occupant, and how the ad helpers choose between
 * two networks. The fakes append to one log owned by the fixture, so a single list shows the order
 * of calls across networks or analytics backends. Registered services outlive a test body, so the
 * fixture empties the slots after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/AdsFlow.h"
#include "services/AnalyticsFactory.h"
#include "services/ConfigFactory.h"
#include "services/MessageFactory.h"
#include "services/NullAds.h"
#include "services/ServiceLocator.h"

namespace {

using rokka::ServiceLocator;

// An ad network with a fixed stock that records what it was asked to show.
class FakeAds final : public rokka::AdsInterface {
public:
    // The log is held by reference and must outlive the fake. The destroyed flag is optional and
    // must also still exist when the destructor runs.
    FakeAds(std::vector<std::string>& log, std::string name, bool stocked,
            bool* destroyed = nullptr)
        : log_(log), name_(std::move(name)), stocked_(stocked), destroyed_(destroyed) {}
    ~FakeAds() override {
        // Lets a test see the moment the locator drops a fake it has taken ownership of.
        if (destroyed_) {
            *destroyed_ = true;
        }
    }
    void showBannerAd() override { log_.push_back(name_ + " banner"); }
    void hideBannerAd() override { log_.push_back(name_ + " hide"); }
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(std::function<void()> done) override {
        log_.push_back(name_ + " interstitial");
        // Runs the callback before returning, so tests can check its effect on the next line
        // without waiting.
        done();
    }
    bool hasInterstitialAd() override { return stocked_; }
    void showRewardedVideo(std::function<void(bool)> result) override {
        log_.push_back(name_ + " video");
        result(true);
    }
    bool hasRewardedVideo() override { return stocked_; }
    platform::Size getBannerAdSize() override { return {320, 50}; }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool stocked_;
    bool* destroyed_;
};

class ServiceLocatorTest : public testing::Test {
protected:
    // Runs while log_ still exists, so registered fakes that refer to it are released before the
    // fixture's members are destroyed.
    void TearDown() override {
        ServiceLocator::deregisterAds();
        ServiceLocator::deregisterAnalytics();
        ServiceLocator::deregisterAudio();
        ServiceLocator::deregisterConfig();
        ServiceLocator::deregisterMessage();
    }
    std::vector<std::string> log_;
};

TEST_F(ServiceLocatorTest, EmptyDefaultAdsSlotGivesNullAds) {
    rokka::AdsInterface* ads = ServiceLocator::getAds();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->hasRewardedVideo());
    EXPECT_FALSE(ads->hasInterstitialAd());
    EXPECT_EQ(ads->getBannerAdSize(), platform::Size());
    // Asking twice must give the same object, so callers may keep the fallback's pointer between
    // calls while the slot is unchanged.
    EXPECT_EQ(ServiceLocator::getAds(), ads);
}

TEST_F(ServiceLocatorTest, NetworkSlotsStayEmptyUntilRegistered) {
    // Empty network slots appear as null entries instead of being left out, so code walking this
    // list has to check each pointer.
    EXPECT_THAT(ServiceLocator::getAllAds(), testing::ElementsAre(nullptr, nullptr));
    EXPECT_EQ(ServiceLocator::getAudio(), nullptr);
    EXPECT_EQ(ServiceLocator::getMessage(), nullptr);
    EXPECT_EQ(rokka::MessageFactory::create(), nullptr);
}

TEST_F(ServiceLocatorTest, RegisteringReplacesAndDestroysTheOccupant) {
    bool firstDestroyed = false;
    ServiceLocator::registerAdsAdmob(std::make_unique<FakeAds>(log_, "a", true, &firstDestroyed));
    ServiceLocator::registerAdsAdmob(std::make_unique<FakeAds>(log_, "b", true));
    // The second registration must destroy the first fake by the time it returns, not at
    // deregistration.
    EXPECT_TRUE(firstDestroyed);
    ServiceLocator::registerAdsUnity(std::make_unique<FakeAds>(log_, "u", true));
    const auto all = ServiceLocator::getAllAds();
    // The position in the list is fixed: Admob first, Unity second. The ad helpers' order of
    // preference is tested separately below.
    EXPECT_EQ(all[0], ServiceLocator::getAdsAdmob());
    EXPECT_EQ(all[1], ServiceLocator::getAdsUnity());
    // One call has to clear both network slots.
    ServiceLocator::deregisterAds();
    EXPECT_THAT(ServiceLocator::getAllAds(), testing::ElementsAre(nullptr, nullptr));
}

TEST_F(ServiceLocatorTest, NullAdsContinueAndFailAtOnce) {
    ServiceLocator::registerAdsAdmob(std::make_unique<rokka::NullAds>());
    ServiceLocator::registerAdsUnity(std::make_unique<rokka::NullAds>());
    bool continued = false;
    // With nothing in stock the helper returns false but still runs the continuation, so game flow
    // waiting on the ad isn't left hanging.
    EXPECT_FALSE(rokka::showInterstitialOrContinue([&] { continued = true; }));
    EXPECT_TRUE(continued);
    // The rewarded helper differs: when no video starts, its callback isn't called at all, and the
    // return value is the only signal.
    EXPECT_FALSE(rokka::showRewardedVideoIfAny([&](bool) { log_.push_back("called"); }));
    EXPECT_TRUE(log_.empty());

    std::vector<bool> results;
    // Called directly, NullAds does answer the callback, once and with false, so no reward is
    // given for a video that never played.
    rokka::NullAds().showRewardedVideo([&](bool watched) { results.push_back(watched); });
    EXPECT_THAT(results, testing::ElementsAre(false));
}

TEST_F(ServiceLocatorTest, FirstStockedNetworkShowsTheAd) {
    // The shown list holds the expected log for one interstitial request followed by one video
    // request, in that order.
    struct Case {
        bool admob;
        bool unity;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {true, true, {"admob interstitial", "admob video"}},
        {false, true, {"unity interstitial", "unity video"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        log_.clear();
        // Each round replaces both fakes of the round before, so the stock flags always match the
        // current case.
        ServiceLocator::registerAdsAdmob(std::make_unique<FakeAds>(log_, "admob", c.admob));
        ServiceLocator::registerAdsUnity(std::make_unique<FakeAds>(log_, "unity", c.unity));
        int continued = 0;
        std::vector<bool> watched;
        rokka::showInterstitialOrContinue([&] { ++continued; });
        const bool started = rokka::showRewardedVideoIfAny([&](bool w) { watched.push_back(w); });
        EXPECT_EQ(log_, c.shown);
        // Exactly once in every case: through the fake's done() when an ad is shown, through the
        // helper itself when both networks are out of stock.
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(started, !c.shown.empty());
        // A result arrives only if a video started, which agrees with the returned flag.
        EXPECT_EQ(watched.size(), c.shown.empty() ? 0u : 1u);
    }
}

TEST_F(ServiceLocatorTest, BannersShowOnTheFirstNetworkAndHideOnAll) {
    ServiceLocator::registerAdsAdmob(std::make_unique<FakeAds>(log_, "admob", true));
    ServiceLocator::registerAdsUnity(std::make_unique<FakeAds>(log_, "unity", true));
    rokka::showFirstBannerAd();
    rokka::hideAllBannerAds();
    // Unity is told to hide although it never showed a banner, so a network must accept a hide
    // without a preceding show.
    EXPECT_THAT(log_, testing::ElementsAre("admob banner", "admob hide", "unity hide"));
}

class RecordingAnalytics final : public rokka::AnalyticsInterface {
public:
    RecordingAnalytics(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void trackScreen(const std::string& screen) override { log_.push_back(name_ + ":" + screen); }
    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, float value) override {
        // The value is cut to a whole number to keep the text short. An empty label leaves two
        // slashes together, as in "one:Sound button/Enabled//-1".
        log_.push_back(name_ + ":" + category + "/" + action + "/" + label + "/" +
                       std::to_string(static_cast<int>(value)));
    }
    void trackEcommerce(const std::string&, const std::string&, const std::string&, float,
                        int) override {}
    void trackGameStart(const std::string&, const std::string&) override {}
    void trackGameEnd(const std::string&, const std::string&, int) override {}

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(ServiceLocatorTest, AnalyticsFanOutStartsEmptyAndForwardsInOrder) {
    rokka::MultiAnalytics* analytics = ServiceLocator::getAnalytics();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->getBackendCount(), 0u);
    // Sent with no backend present, this must be harmless and must not be replayed later: the
    // expected log at the end has no Casino button line.
    analytics->trackEvent("Home scene", "Casino button", "", -1.0f);

    analytics->addAnalytics(std::make_unique<RecordingAnalytics>(log_, "one"));
    // Placed between the two recorders to show that the factory's result neither interrupts
    // forwarding nor adds to the log.
    analytics->addAnalytics(rokka::AnalyticsFactory::create());
    analytics->addAnalytics(std::make_unique<RecordingAnalytics>(log_, "two"));
    analytics->trackScreen("Home scene");
    // Fetched from the locator again, so the test also proves that the backends stay attached to
    // the object it holds.
    ServiceLocator::getAnalytics()->trackEvent("Sound button", "Enabled", "", -1.0f);
    EXPECT_THAT(
        log_, testing::ElementsAre("one:Home scene", "two:Home scene",
                                   "one:Sound button/Enabled//-1", "two:Sound button/Enabled//-1"));
}

TEST_F(ServiceLocatorTest, EmptyConfigSlotGivesNullConfigAnsweringItsDefaults) {
    rokka::ConfigInterface* config = ServiceLocator::getConfig();
    ASSERT_NE(config, nullptr);
    config->setDefaultBool("ads", true);
    config->setDefaultBool("promo", false);
    config->setDefaultLong("delay", -5);
    config->setDefaultDouble("ratio", 0.5);
    config->setDefaultString("host", "example.org");
    EXPECT_TRUE(config->getBool("ads"));
    EXPECT_FALSE(config->getBool("promo"));
    // Defaults can be read as text whatever type they were set with: a bool becomes "true" and the
    // double 0.5 becomes "0.500000", with six decimals.
    EXPECT_EQ(config->getString("ads"), "true");
    EXPECT_EQ(config->getLong("delay"), -5);
    EXPECT_EQ(config->getString("ratio"), "0.500000");
    EXPECT_DOUBLE_EQ(config->getDouble("ratio"), 0.5);
    EXPECT_EQ(config->getString("host"), "example.org");
    // The two failures are distinct: a key without a default throws out_of_range, while a known
    // key whose text isn't a number throws invalid_argument.
    EXPECT_THROW(config->getString("missing"), std::out_of_range);
    EXPECT_THROW(config->getLong("host"), std::invalid_argument);
    EXPECT_EQ(rokka::ConfigFactory::create(1), nullptr);
}

}  // namespace
