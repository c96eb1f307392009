/*
 * Tests the ads service from construction to shutdown against a plug-in that records its calls.
 * The fixture registers a factory under "AdsAdmob", make builds a GoogleAds that loads the plug-in
 * through the registry, and the tests read the recorded calls back through plugin_. Results travel
 * the other way: a report is raised on a separate thread and its effect is seen only after frame
 * has run the main loop. The last test replaces the recorder with the real HouseAds plug-in and a
 * fake presenter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/plugin/HouseAds.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/scene/Director.h"
#include "services/AdsBuilder.h"
#include "services/AdsFlow.h"
#include "services/GoogleAds.h"
#include "services/NullAds.h"
#include "services/ServiceLocator.h"
#include "velmora/plugin/VelmoraPluginManager.h"

using namespace rokka;
using platform::plugin::PluginParams;
using platform::plugin::PluginRegistry;
using platform::plugin::PluginResult;

namespace {

// An "AdsAdmob" plug-in that records every call, answers the "has" questions
// as told, and reports codes from a thread of its own as a network does.
class RecordingAdsPlugin : public platform::plugin::Plugin {
public:
    RecordingAdsPlugin() : Plugin("AdsAdmob") {
        for (const char* name :
             {"initialize", "createBannerAd", "showAd", "hideAd", "moveAd", "loadInterstitialAd",
              "loadRewardedAd", "showInterstitialAd", "showRewardedAd", "createNativeExpressAd"}) {
            // Capturing name by value copies only a pointer, which stays valid because it points
            // to a string literal. Each call is stored as one string such as "moveAd banner-1 0
            // 540", so tests can compare name and arguments together.
            addMethod(name, [this, name](const PluginParams& p) {
                calls.push_back(name + describe(p));
                return PluginResult{};
            });
        }
        // The flag is read on each call, so a test can change readiness after the service has been
        // built.
        addMethod("hasInterstitialAd", [this](const PluginParams&) { return interstitialReady; });
        addMethod("hasRewardedAd", [this](const PluginParams&) { return rewardedReady; });
        addMethod("getSizeInPixels", [](const PluginParams& p) {
            const int size = platform::plugin::paramAt<int>(p, 0);
            // The banner is created with -1 and -2, which become 960 and 100 here; other sizes
            // come back unchanged. With the 960 by 640 screen below this gives the expected banner
            // position: x 0 and y 640 - 100 = 540.
            return size == -1 ? 960 : size == -2 ? 100 : size;
        });
        addMethod("getRealScreenWidthInPixels", [](const PluginParams&) { return 960; });
        addMethod("getRealScreenHeightInPixels", [](const PluginParams&) { return 640; });
    }
    void reportFromAnotherThread(int code) {
        // Joining at once means the report has been fully delivered when this returns, so tests
        // need no sleep. Only the work handed to the main thread is still waiting for frame.
        std::thread([this, code] { reportResult(code, "test"); }).join();
    }
    std::vector<std::string> callsNamed(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& c : calls) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. "showAd" therefore does not pick up "showInterstitialAd".
            if (c.rfind(prefix, 0) == 0) {
                found.push_back(c);
            }
        }
        return found;
    }

    std::vector<std::string> calls;
    // Both flags start false, so the first show request in a test meets no ready ad unless the
    // test sets one.
    bool interstitialReady = false;
    bool rewardedReady = false;

private:
    // Writes each string or int with a leading space, which separates it from the method name.
    // Parameters of other types add nothing to the text.
    static std::string describe(const PluginParams& params) {
        std::string text;
        for (const auto& p : params) {
            if (const auto* s = std::get_if<std::string>(&p)) {
                text += " " + *s;
            } else if (const auto* i = std::get_if<int>(&p)) {
                text += " " + std::to_string(*i);
            }
        }
        return text;
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PluginRegistry::getInstance().clear();
        PluginRegistry::getInstance().registerFactory("AdsAdmob", [this] {
            auto plugin = std::make_unique<RecordingAdsPlugin>();
            // A borrowed pointer: it is null until a service loads the plug-in, is replaced
            // whenever the factory runs again, and must not be used once the plug-in has been
            // unloaded.
            plugin_ = plugin.get();
            return plugin;
        });
        platform::Director::getInstance()->startAnimation();
    }
    void TearDown() override {
        // The service goes first because it may still use its plug-in. Clearing the registry then
        // drops the factory, which holds a pointer to this fixture.
        ServiceLocator::deregisterAds();
        PluginRegistry::getInstance().clear();
        velmora::plugin::VelmoraPluginManager::end();
    }
    // Runs what the plug-in's thread handed to the main thread.
    void frame() { platform::Director::getInstance()->mainLoop(1.0f / 60); }

    std::unique_ptr<GoogleAds> make(std::vector<std::string> interstitials,
                                    std::vector<std::string> rewarded) {
        return std::make_unique<GoogleAds>(GoogleAds::Ids{
            "app-1", "banner-1", "", "", std::move(interstitials), std::move(rewarded)});
    }

    RecordingAdsPlugin* plugin_ = nullptr;
};

TEST_F(AdsTest, ConstructionInitialisesLoadsAndPlacesTheBannerUnshown) {
    auto ads = make({"i-1"}, {"r-1"});
    ASSERT_TRUE(plugin_);
    // The whole list is compared, so the order counts and any extra call fails the test. It
    // contains no showAd, which proves the banner is placed but not yet visible.
    EXPECT_EQ(plugin_->calls,
              (std::vector<std::string>{"initialize app-1", "loadInterstitialAd i-1",
                                        "loadRewardedAd r-1", "createBannerAd banner-1 -1 -2",
                                        "moveAd banner-1 0 540"}));
    ads->showBannerAd();
    ads->hideBannerAd();
    EXPECT_EQ(plugin_->callsNamed("showAd").size(), 1u);
    EXPECT_EQ(plugin_->callsNamed("hideAd").size(), 1u);
    ads.reset();
    EXPECT_EQ(PluginRegistry::getInstance().find("AdsAdmob"), nullptr)
        << "unloaded with the service";
}

TEST_F(AdsTest, UnitIdsRotateOnEveryLoad) {
    auto ads = make({"i-1", "i-2"}, {"r-1", "r-2", "r-3"});
    // Construction has already used the first id, so two more loads give i-2 and then i-1 again,
    // and three rewarded loads go through r-2 and r-3 back to r-1.
    ads->loadInterstitialAd();
    ads->loadInterstitialAd();
    for (int i = 0; i < 3; ++i) {
        ads->loadRewardedVideo();
    }
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd"),
              (std::vector<std::string>{"loadInterstitialAd i-1", "loadInterstitialAd i-2",
                                        "loadInterstitialAd i-1"}));
    EXPECT_EQ(plugin_->callsNamed("loadRewardedAd"),
              (std::vector<std::string>{"loadRewardedAd r-1", "loadRewardedAd r-2",
                                        "loadRewardedAd r-3", "loadRewardedAd r-1"}));
    // The count stays at 3 because this second service shares the plug-in the first one still
    // holds; a fresh recorder would have shown 0.
    auto none = make({}, {});
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd").size(), 3u)
        << "an empty list loads nothing";
}

TEST_F(AdsTest, InterstitialContinuationsRunOnceOnTheMainThreadAfterCode63) {
    auto ads = make({"i-1"}, {"r-1"});
    int done = 0;
    ads->showInterstitialAd([&] { ++done; });
    EXPECT_EQ(done, 1) << "none ready: continues at once";
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd").size(), 2u) << "and asks for the next";

    plugin_->interstitialReady = true;
    // With an ad ready the continuation is kept until the close code arrives, so done remains 1
    // and one request is pending.
    ads->showInterstitialAd([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ads->getPendingInterstitials(), 1u);
    plugin_->reportFromAnotherThread(GoogleAds::kInterstitialClosed);
    EXPECT_EQ(done, 1) << "nothing runs on the plug-in's thread";
    frame();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd").size(), 3u);
    plugin_->reportFromAnotherThread(GoogleAds::kInterstitialClosed);
    frame();
    EXPECT_EQ(done, 2) << "a second 63 only reloads";
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd").size(), 4u);
}

TEST_F(AdsTest, RewardedResultsFollowTheCodes) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::vector<bool> results;
    };
    // Code 75 answers the waiting request with true, so the 74 that follows finds nobody left to
    // answer. A 74 on its own answers false.
    const Case cases[] = {
        {"watched to the end: 75 then 74", {75, 74}, {true}},
        {"closed early: 74 alone", {74}, {false}},
        {"other codes are ignored", {12, 63}, {}},
    };
    for (const Case& c : cases) {
        auto ads = make({"i-1"}, {"r-1"});
        // Set inside the loop because each pass destroys its service, which unloads the plug-in,
        // and the next make creates a new recorder with the flag false.
        plugin_->rewardedReady = true;
        std::vector<bool> results;
        ads->showRewardedVideo([&](bool earned) { results.push_back(earned); });
        for (int code : c.codes) {
            plugin_->reportFromAnotherThread(code);
        }
        EXPECT_TRUE(results.empty()) << c.name;
        frame();
        EXPECT_EQ(results, c.results) << c.name;
    }
}

TEST_F(AdsTest, ARewardedRequestWithNoAdFailsBeforeItReturns) {
    auto ads = make({"i-1"}, {"r-1"});
    std::vector<bool> results;
    ads->showRewardedVideo([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(plugin_->callsNamed("loadRewardedAd").size(), 2u);

    // Two waiting views both end unrewarded on one 74; a later 75 finds none.
    plugin_->rewardedReady = true;
    ads->showRewardedVideo([&](bool earned) { results.push_back(earned); });
    ads->showRewardedVideo([&](bool earned) { results.push_back(earned); });
    plugin_->reportFromAnotherThread(GoogleAds::kRewardedClosed);
    plugin_->reportFromAnotherThread(GoogleAds::kRewardEarned);
    // One frame handles both queued reports in order. The 74 empties the waiting list, so the 75
    // adds no fourth result and no true.
    frame();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
}

TEST_F(AdsTest, AReportArrivingAfterTheServiceIsGoneDoesNothing) {
    auto ads = make({"i-1"}, {"r-1"});
    plugin_->rewardedReady = true;
    bool called = false;
    ads->showRewardedVideo([&](bool) { called = true; });
    plugin_->reportFromAnotherThread(GoogleAds::kRewardEarned);
    // The service is destroyed between the report and the frame that would handle it, so the
    // queued work outlives its target and must not reach the callback.
    ads.reset();
    frame();
    EXPECT_FALSE(called);
}

TEST_F(AdsTest, WithoutThePluginTheServiceActsAsNoAds) {
    // With the factory gone the service is built without a plug-in, and plugin_ stays null
    // throughout this test.
    PluginRegistry::getInstance().clear();  // house ads turned off
    auto ads = make({"i-1"}, {"r-1"});
    EXPECT_FALSE(ads->hasPlugin());
    EXPECT_FALSE(ads->hasInterstitialAd());
    EXPECT_FALSE(ads->hasRewardedVideo());
    int done = 0;
    ads->showInterstitialAd([&] { ++done; });
    std::vector<bool> results;
    ads->showRewardedVideo([&](bool earned) { results.push_back(earned); });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
    ads->showBannerAd();
    EXPECT_EQ(ads->getBannerAdSize().width, 0);

    // Ownership moves to the locator, where the two free functions below find the service;
    // TearDown removes it again.
    ServiceLocator::registerAdsAdmob(std::move(ads));
    EXPECT_FALSE(showRewardedVideoIfAny([](bool) {}));
    // False says no ad was shown, yet the continuation has still run, taking done from 1 to 2.
    EXPECT_FALSE(showInterstitialOrContinue([&] { ++done; }));
    EXPECT_EQ(done, 2);
}

TEST_F(AdsTest, TheBuilderMakesAServicePerNetworkKind) {
    for (unsigned type : {0u, 2u, 3u}) {
        auto ads = AdsBuilder(type).setAppAdId("x").build();
        EXPECT_TRUE(dynamic_cast<NullAds*>(ads.get())) << type;
    }
    // An unknown type gives an empty pointer, not a NullAds, so a caller has to check the result.
    EXPECT_FALSE(AdsBuilder(4).build());
    auto admob = AdsBuilder(1)
                     .setAppAdId("app")
                     .setBannerAdId("banner")
                     .setInterstitialAdId("inter")
                     .setRewardedVideoId("reward")
                     .build();
    ASSERT_TRUE(dynamic_cast<GoogleAds*>(admob.get()));
    // The single id set on the builder yields exactly one load, made during construction.
    EXPECT_EQ(plugin_->callsNamed("loadInterstitialAd"),
              std::vector<std::string>{"loadInterstitialAd inter"});
    EXPECT_EQ(plugin_->callsNamed("loadRewardedAd"),
              std::vector<std::string>{"loadRewardedAd reward"});
}

TEST_F(AdsTest, ThePluginManagerNamesEveryKind) {
    using namespace velmora::plugin;
    EXPECT_STREQ(VelmoraPluginManager::nameOf(AdsPluginType::Admob), "AdsAdmob");
    EXPECT_STREQ(VelmoraPluginManager::nameOf(AdsPluginType::Unity), "AdsUnity");
    EXPECT_STREQ(VelmoraPluginManager::nameOf(UserPluginType::GooglePlus), "UserGooglePlus");
    EXPECT_EQ(VelmoraPluginManager::nameOf(static_cast<AdsPluginType>(7)), nullptr);
    EXPECT_EQ(VelmoraPluginManager::getInstance()->loadAdsPlugin(static_cast<AdsPluginType>(9)),
              nullptr);
    // Unlike the cast numbers above, this is a declared kind; it gives null because the fixture
    // registers a factory for "AdsAdmob" only.
    EXPECT_EQ(VelmoraPluginManager::getInstance()->loadAdsPlugin(AdsPluginType::Vungle), nullptr);
}

// The house ads behind the same service: a completed view through the real
// plug-in's own reporting thread rewards once.
TEST_F(AdsTest, AHouseRewardedViewRewardsOnce) {
    PluginRegistry::getInstance().clear();
    // Stands in for the plug-in's clock. With a load delay of 1 second the ad is not ready at 0
    // and is ready at 2, without any real waiting.
    double now = 0;
    // Keeps the callbacks instead of calling them, so the test decides when the view is earned and
    // when it closes.
    struct Presenter : platform::plugin::HouseAdsPresenter {
        void setBanner(bool, int, int, int, int) override {}
        void showInterstitial(std::function<void()> closed) override { close = std::move(closed); }
        void showRewarded(double, std::function<void()> earned,
                          std::function<void()> closed) override {
            earn = std::move(earned);
            close = std::move(closed);
        }
        std::function<void()> earn, close;
    };
    auto presenter = std::make_shared<Presenter>();
    PluginRegistry::getInstance().registerFactory("AdsAdmob", [&] {
        platform::plugin::HouseAds::Options options;
        options.loadDelaySeconds = 1;
        options.clock = [&] { return now; };
        return std::make_unique<platform::plugin::HouseAds>(options, presenter);
    });
    auto ads = make({"i-1"}, {"r-1"});
    EXPECT_FALSE(ads->hasRewardedVideo()) << "still loading";
    now = 2;
    ASSERT_TRUE(ads->hasRewardedVideo());
    int rewarded = 0, unrewarded = 0;
    // The conditional yields one of the two counters itself, and the increment applies to that
    // one.
    ads->showRewardedVideo([&](bool earned) { ++(earned ? rewarded : unrewarded); });
    ASSERT_TRUE(presenter->earn && presenter->close);
    presenter->earn();
    presenter->close();
    // The reports cross from the plug-in's thread; wait for both to be queued.
    for (int i = 0; i < 200 && rewarded + unrewarded == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    // A further 20 rounds, about 100 ms, give the close report time to arrive, so a second or
    // unrewarded answer would show in the counts.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame();
    }
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(unrewarded, 0);
    EXPECT_EQ(ads->getPendingRewarded(), 0u);
}

}  // namespace
