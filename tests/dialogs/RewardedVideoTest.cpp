/*
 * Tests playRewardedVideo() against a scripted ad network, from the request to the reported
 * result. network() registers the script with the ServiceLocator, play() starts a video with a
 * fresh waiting dialog, and the result reaches results_ by one of three routes: the network's
 * answer, the dialog giving up, or no video at all. network() has to come before play(), and
 * results_ is cleared between rounds because it lives as long as the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DialogsTest.h"
#include "common/RewardedVideo.h"
#include "common/WaitingDialog.h"
#include "services/ServiceLocator.h"

using namespace platform;
using namespace rokka;

namespace {

// A network with or without a video, answering when the test says so.
class ScriptedAds : public AdsInterface {
public:
    explicit ScriptedAds(bool hasVideo) : hasVideo_(hasVideo) {}
    void showBannerAd() override {}
    void hideBannerAd() override {}
    void showNativeExpressAd(float, float, float, float) override {}
    void hideNativeExpressAd() override {}
    void showInterstitialAd(std::function<void()> done) override { done(); }
    bool hasInterstitialAd() override { return false; }
    void showRewardedVideo(std::function<void(bool)> result) override {
        if (answerAtOnce_) {
            // The star takes the bool out of the optional, so a stored false is still an immediate
            // answer, namely not watched.
            result(*answerAtOnce_);
        } else {
            pending_ = std::move(result);
        }
    }
    bool hasRewardedVideo() override { return hasVideo_; }
    Size getBannerAdSize() override { return {}; }

    void answer(bool watched) {
        // `pending_` is not cleared after use, so a second answer() would call the same callback
        // again. Without a stored callback nothing happens.
        if (pending_) {
            pending_(watched);
        }
    }
    std::optional<bool> answerAtOnce_;

private:
    bool hasVideo_;
    std::function<void(bool)> pending_;
};

class RewardedVideoTest : public DialogsTest {
protected:
    void TearDown() override {
        // Deregistered here so that the network of one test is not found by the next.
        ServiceLocator::deregisterAds();
        DialogsTest::TearDown();
    }
    ScriptedAds* network(bool hasVideo) {
        auto ads = std::make_unique<ScriptedAds>(hasVideo);
        ScriptedAds* raw = ads.get();
        ServiceLocator::registerAdsAdmob(std::move(ads));
        // Ownership has moved to the locator; the pointer is only good while this network is kept
        // there.
        return raw;
    }
    void play() {
        waiting_ = WaitingDialog::create();
        playRewardedVideo(waiting_, [this](RewardedVideoResult r) { results_.push_back(r); });
    }
    RefPtr<WaitingDialog> waiting_;
    std::vector<RewardedVideoResult> results_;
};

using R = RewardedVideoResult;

TEST_F(RewardedVideoTest, TheAnswerOfTheNetworkIsReportedOnceAndTheWaitingEnds) {
    for (bool watched : {true, false}) {
        ScriptedAds* ads = network(true);
        results_.clear();
        play();
        advance(0.5f);
        EXPECT_EQ(openDialogs(), 1u) << "the waiting dialog covers the screen";
        ads->answer(watched);
        advance(0.5f);
        EXPECT_EQ(openDialogs(), 0u);
        EXPECT_EQ(results_, (std::vector<R>{watched ? R::Watched : R::NotWatched}));
    }
}

TEST_F(RewardedVideoTest, NoVideoOrAnImmediateAnswerNeverShowsTheWaitingDialog) {
    network(false);
    play();
    advance(0.5f);
    EXPECT_EQ(results_, (std::vector<R>{R::Unavailable}));
    EXPECT_EQ(openDialogs(), 0u);

    results_.clear();
    network(true)->answerAtOnce_ = true;
    play();
    advance(0.5f);
    EXPECT_EQ(results_, (std::vector<R>{R::Watched}));
    EXPECT_EQ(openDialogs(), 0u);
}

TEST_F(RewardedVideoTest, AVideoThatNeverAnswersCountsAsUnavailableAndALateAnswerIsDropped) {
    struct Case {
        const char* how;
        bool pressBack;
    };
    for (const Case& c : {Case{"the timeout", false}, Case{"the back key", true}}) {
        ScriptedAds* ads = network(true);
        results_.clear();
        play();
        advance(0.5f);
        if (c.pressBack) {
            back();
        }
        // With the back key the result is already in at 0.5 s; running past the timeout shows that
        // it adds no second one.
        advance(WaitingDialog::kTimeoutSeconds + 0.5f);
        EXPECT_EQ(results_, (std::vector<R>{R::Unavailable})) << c.how;
        EXPECT_EQ(openDialogs(), 0u) << c.how;
        ads->answer(true);  // far too late: no reward
        EXPECT_EQ(results_.size(), 1u) << c.how;
    }
}

}  // namespace
