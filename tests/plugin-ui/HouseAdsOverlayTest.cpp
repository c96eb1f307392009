/*
 * Runs the house ads end to end: HouseAds takes calls by name and keeps the timing,
 * HouseAdsOverlay draws the banner and cards above the scene, and the tests read back pixels and
 * result codes. The clock is the director's total time, so loading and countdowns advance only as
 * frames are drawn. Result codes come through a listener and are collected under a lock. Later
 * tests use the plain GlTest fixture, either to open windows of several sizes or to go through the
 * plug-in registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "../platform-render/GlTestContext.h"
#include "platform/events/EventDispatcher.h"
#include "platform/plugin/HouseAds.h"
#include "platform/plugin/HouseAdsOverlay.h"
#include "platform/plugin/PluginRegistry.h"

namespace {

using namespace platform;
using namespace platform::plugin;

// Wires a HouseAds to an overlay on the director. The overlay belongs to the fixture and the ads
// only borrow it, which sets the order of both setup and teardown.
class HouseAdsOverlayTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        HouseAdsOverlay::Content content;
        content.fontFile = ROKKA_TEST_FONT;
        content.bannerText = "Rokka: phần thưởng mỗi ngày";
        content.interstitialTitle = "Rokka";
        content.interstitialText = "Sáu lá bài, sáu vòng, năm đối thủ.";
        content.rewardedTitle = "Nhận chip miễn phí";
        content.countdownFormat = "%d";
        content.rewardedDoneText = "Xong!";
        overlay_ = HouseAdsOverlay::create(content);
        ASSERT_NE(overlay_, nullptr);
        director_->setOverlay(overlay_);

        HouseAds::Options options;
        options.loadDelaySeconds = 0.5;
        options.rewardedSeconds = 2;
        // Passed as functions so that the window size and the time can be asked for when needed
        // instead of being fixed at setup.
        options.screenSize = [this] { return std::pair{width_, height_}; };
        options.clock = [this] { return director_->getTotalTime(); };
        // The deleter does nothing because overlay_ already owns the object; a normal shared_ptr
        // would delete it a second time.
        ads_ = std::make_unique<HouseAds>(
            options, std::shared_ptr<HouseAdsPresenter>(overlay_.get(), [](HouseAdsPresenter*) {}));
        // The lock and the notification allow for results that arrive on another thread than the
        // test's.
        ads_->setResultListener([this](int code, const std::string&) {
            std::lock_guard lock(mutex_);
            codes_.push_back(code);
            arrived_.notify_all();
        });
    }
    void TearDown() override {
        // The ads go first: they hold a bare pointer to the overlay, and their listener writes to
        // this fixture's members.
        ads_.reset();
        director_->setOverlay(nullptr);
        overlay_ = nullptr;
        GlTest::TearDown();
    }
    // Draws frames of 1/30 s until the time is covered. Tests run 0.6 s after a load to get past
    // the 0.5 s delay.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30) {
            frame(1.0f / 30);
        }
    }
    void tap(Vec2 at) {
        Touch t;
        t.location = at;
        director_->getEventDispatcher().dispatchTouch(TouchPhase::Began, t);
        director_->getEventDispatcher().dispatchTouch(TouchPhase::Ended, t);
    }
    // Waits up to five seconds of real time and returns whatever has arrived, so a missing code
    // shows up as a mismatch in the caller. A count of 0 returns at once and simply takes a look.
    std::vector<int> waitForCodes(std::size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(5), [&] { return codes_.size() >= count; });
        return codes_;
    }

    RefPtr<HouseAdsOverlay> overlay_;
    std::unique_ptr<HouseAds> ads_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    // Guarded by mutex_.
    std::vector<int> codes_;
};

TEST_F(HouseAdsOverlayTest, InterstitialCoversTheTableUntilClosed) {
    auto table = LayerColor::create({200, 0, 0, 255}, director_->getVisibleSize());
    scene_->addChild(table);
    ads_->call("loadInterstitialAd", {std::string("house")});
    run(0.6f);
    ASSERT_TRUE(ads_->callBool("hasInterstitialAd"));
    ads_->call("showInterstitialAd");
    Image shown = frame();
    const Size visible = director_->getVisibleSize();
    // Shaded table at the edge, the card's paper in the lower middle.
    EXPECT_LT(at(shown, 5, 5).r, 100);
    EXPECT_TRUE(near(at(shown, visible.width / 2, visible.height * 0.3f), {250, 247, 240, 255}, 8));

    // A touch on the table is the card's while it is up.
    bool tableTouched = false;
    auto listener = TouchListener::create();
    // The assignment is meant: it records the touch and returns true, which claims it.
    listener->onTouchBegan = [&](Touch&, Event&) { return tableTouched = true; };
    director_->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, table);
    tap({5, 5});
    EXPECT_FALSE(tableTouched);
    EXPECT_TRUE(overlay_->isShowingCard());

    tap(overlay_->getCloseButtonPosition());
    EXPECT_FALSE(overlay_->isShowingCard());
    EXPECT_EQ(waitForCodes(1), std::vector<int>{kInterstitialClosed});
    // The table shows its full red again, so the shade has gone along with the card.
    EXPECT_TRUE(near(at(frame(), 5, 5), {200, 0, 0, 255}));
    tap({5, 5});
    EXPECT_TRUE(tableTouched);
}

TEST_F(HouseAdsOverlayTest, RewardedCountsDownThenRewards) {
    ads_->call("loadRewardedAd", {std::string("house")});
    run(0.6f);
    ads_->call("showRewardedAd");
    run(1.0f);
    // Halfway through the two seconds nothing may have been reported yet.
    EXPECT_TRUE(waitForCodes(0).empty());
    // That makes 2.5 s in all, past the end of the countdown. Closing now has to give the reward
    // first and the closing code after it.
    run(1.5f);
    tap(overlay_->getCloseButtonPosition());
    EXPECT_EQ(waitForCodes(2), (std::vector<int>{kRewardEarned, kRewardedClosed}));
}

// The back key while the video plays closes it, unrewarded, and the screen
// below never hears the key; without a card the key goes on to the screen.
TEST_F(HouseAdsOverlayTest, BackKeyClosesTheCardOnly) {
    int heardBelow = 0;
    auto below = KeyboardListener::create();
    // Counts releases only, so one press and release of the key adds at most one.
    below->onKeyReleased = [&](KeyCode key, Event&) { heardBelow += key == KeyCode::Back; };
    director_->getEventDispatcher().addEventListenerWithSceneGraphPriority(below, scene_);
    auto back = [&] {
        director_->getEventDispatcher().dispatchKey(KeyCode::Back, true);
        director_->getEventDispatcher().dispatchKey(KeyCode::Back, false);
    };
    ads_->call("loadRewardedAd", {std::string("house")});
    run(0.6f);
    ads_->call("showRewardedAd");
    // Well short of the two seconds, so closing here must report the closing code alone.
    run(0.5f);
    ASSERT_TRUE(overlay_->isShowingCard());
    back();
    EXPECT_FALSE(overlay_->isShowingCard());
    EXPECT_EQ(heardBelow, 0);
    EXPECT_EQ(waitForCodes(1), (std::vector<int>{kRewardedClosed}));
    back();
    EXPECT_EQ(heardBelow, 1);
    // The listener refers to the local counter and must not stay registered after the test
    // returns.
    director_->getEventDispatcher().removeEventListener(below.get());
}

TEST_F(HouseAdsOverlayTest, BannerStripAtTheBottom) {
    ads_->call("createBannerAd", {std::string("banner"), -1, -2});
    const int height = ads_->callInt("getSizeInPixels", {-2});
    // Window pixels count down from the top, so this puts the strip's lower edge on the window's
    // bottom.
    ads_->call("moveAd", {std::string("banner"), 0, height_ - height});
    ads_->call("showAd", {std::string("banner")});
    Image shown = frame();
    const Size visible = director_->getVisibleSize();
    // Here positions are in design points that count up from the bottom, so (2, 2) lies inside the
    // strip.
    EXPECT_TRUE(near(at(shown, 2, 2), {26, 110, 64, 255}, 8));
    EXPECT_TRUE(near(at(shown, visible.width / 2, visible.height / 2), {0, 0, 0, 255}));
    ads_->call("hideAd", {std::string("banner")});
    EXPECT_TRUE(near(at(frame(), 2, 2), {0, 0, 0, 255}));
}

// A strip along the window's whole bottom follows a resize: as wide as the
// window, still at its bottom, as tall in pixels as before.
TEST_F(HouseAdsOverlayTest, TheBannerTakesTheWidthOfAResizedWindow) {
    ads_->call("createBannerAd", {std::string("banner"), -1, -2});
    const int height = ads_->callInt("getSizeInPixels", {-2});
    ads_->call("moveAd", {std::string("banner"), 0, height_ - height});
    ads_->call("showAd", {std::string("banner")});
    for (const Size frame : {Size{1600, 720}, Size{800, 600}}) {
        director_->setFrameSize(frame);
        const LayerColor* strip = overlay_->getBannerStrip();
        const Size visible = director_->getVisibleSize();
        // Pixels per design point. The strip's size is in points, so its height is multiplied by
        // this before it is compared with the pixel height asked for at the start.
        const float scale = frame.height / visible.height;
        EXPECT_TRUE(strip->isVisible());
        EXPECT_NEAR(strip->getContentSize().width, visible.width, 0.5f);
        EXPECT_NEAR(strip->getContentSize().height * scale, height, 1.0f);
        EXPECT_NEAR(strip->getPositionY(), 0, 0.5f);
        EXPECT_NEAR(strip->getPositionX(), 0, 0.5f);
    }
}

// The strip's height is fixed in the display's pixels (50 dp), so in design
// points it is a dozen on a wide desktop window and forty on a 20:9 phone:
// its words grow with it, filling a fair share of its height with a margin
// above and below.
TEST_F(GlTest, BannerTextGrowsWithItsStripAndKeepsAMargin) {
    struct Case {
        int width, height, strip;
    };
    const Case cases[] = {{1920, 1080, 50}, {960, 640, 50}, {960, 640, 100}, {2400, 1080, 137}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", strip " +
                     std::to_string(c.strip));
        closeWindow();
        // The fixture's own window is replaced, because each case needs its own size before the
        // overlay is made.
        openWindow(c.width, c.height);
        HouseAdsOverlay::Content content;
        content.fontFile = ROKKA_TEST_FONT;
        content.bannerText = "Rokka - đánh bài mọi lúc, mọi nơi";
        auto overlay = HouseAdsOverlay::create(content);
        ASSERT_NE(overlay, nullptr);
        director_->setOverlay(overlay);
        // In window pixels from the top: the full width, with the last c.strip rows as its height.
        overlay->setBanner(true, 0, height_ - c.strip, width_, c.strip);
        const Image shown = frame();
        // Rows holding light text pixels, counted from the strip's top.
        int firstTextRow = c.strip;
        // Together with the starting value of firstTextRow this means "nothing found": a strip
        // without text leaves -1 and fails the check below.
        int lastTextRow = -1;
        for (int row = 0; row < c.strip; ++row) {
            for (int x = 0; x < width_; ++x) {
                const Image::Pixel p = shown.at(x, height_ - c.strip + row);
                // Bright in all three channels, which the strip's dark green background is not.
                if (p.r > 200 && p.g > 200 && p.b > 200) {
                    firstTextRow = std::min(firstTextRow, row);
                    lastTextRow = std::max(lastTextRow, row);
                    break;
                }
            }
        }
        // Comes before the checks because a failed ASSERT leaves the test at once and would leave
        // this overlay on the director.
        director_->setOverlay(nullptr);
        ASSERT_GE(lastTextRow, 0) << "no text in the strip";
        // A 50-pixel strip needs 6 free rows on each side, so text may lie in rows 6 to 43 and
        // must span at least 15. For 137 pixels the figures are 17 to 119, and 41.
        EXPECT_GE(firstTextRow, c.strip / 8);
        EXPECT_LE(lastTextRow, c.strip - 1 - c.strip / 8);
        EXPECT_GE(lastTextRow - firstTextRow + 1, c.strip * 3 / 10) << "the words are tiny";
    }
}

}  // namespace

namespace {

using namespace platform;
using namespace platform::plugin;

TEST_F(GlTest, HouseAdsPluginIsRegisteredUnlessTurnedOff) {
    PluginRegistry& registry = PluginRegistry::getInstance();
    // The registry is one instance for the whole process, so the test starts from an empty one and
    // leaves it empty.
    registry.clear();
    // With this value registration reports false and leaves nothing to load under the plug-in's
    // name.
    setenv("ROKKA_HOUSE_ADS", "0", 1);
    EXPECT_FALSE(registerHouseAdsPlugin({}, {}));
    EXPECT_EQ(registry.load(kHouseAdsPluginName), nullptr);

    unsetenv("ROKKA_HOUSE_ADS");
    // The texts are asked for when the overlay goes up, not when the
    // plug-in is registered: the player may have chosen a language between.
    std::string banner = "Vietnamese";
    // The function keeps a reference to `banner`, so the change made before load decides which
    // text is shown.
    ASSERT_TRUE(registerHouseAdsPlugin({}, [&banner] {
        HouseAdsOverlay::Content content;
        content.fontFile = ROKKA_TEST_FONT;
        content.bannerText = banner;
        return content;
    }));
    banner = "English";
    Plugin* ads = registry.load(kHouseAdsPluginName);
    ASSERT_NE(ads, nullptr);
    // Loading the plug-in is what puts its overlay on the director; the test never sets one
    // itself.
    auto* overlay = dynamic_cast<HouseAdsOverlay*>(director_->getOverlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(ads->callBool("hasInterstitialAd"));
    overlay->setBanner(true, 0, height_ - 50, width_, 50);
    auto bannerShows = [&](const std::string& text) {
        bool found = false;
        // A std::function, because the lambda has to call itself by name to go down the tree.
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* label = dynamic_cast<Label*>(node); label && label->getString() == text) {
                found = true;
            }
            for (Node* child : node->getChildren()) {
                walk(child);
            }
        };
        walk(overlay);
        return found;
    };
    EXPECT_TRUE(bannerShows("English"));
    HouseAdsOverlay::Content later;
    later.fontFile = ROKKA_TEST_FONT;
    later.bannerText = "Tiếng Việt";
    // New texts reach an overlay that is already up, with its banner showing, without loading the
    // plug-in again.
    overlay->setContent(later);
    EXPECT_TRUE(bannerShows("Tiếng Việt"));
    // Unloading has to take the overlay off the director too, so `overlay` must not be used after
    // this.
    registry.unload(kHouseAdsPluginName);
    EXPECT_EQ(director_->getOverlay(), nullptr);
    registry.clear();
}

}  // namespace
