/*
 * Runs the whole start-up sequence once, on the real resources and a throwaway writable folder,
 * and checks what it leaves behind. The fixture makes that folder first and afterwards clears the
 * process-wide registrations before deleting it. The test collects step names through a callback,
 * compares their order, then reads counters, services, director and file layer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../platform-render/GlTestContext.h"
#include "ZUDataHandler.h"
#include "app/Startup.h"
#include "common/AppRateManager.h"
#include "components/DataItems.h"
#include "platform/files/FileSystem.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "services/GoogleAds.h"
#include "services/NullAds.h"
#include "services/ServiceLocator.h"

using namespace rokka;

namespace {

class StartupTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // mkdtemp overwrites the six X's in place, so this must be a writable array, not a pointer
        // to a literal.
        char pattern[] = "/tmp/rokka-startup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // Ads and plug-ins are registered process-wide and would outlive the fixture, reaching the
        // next test.
        ServiceLocator::deregisterAds();
        platform::plugin::PluginRegistry::getInstance().clear();
        GlTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

TEST_F(StartupTest, TheStepsRunInTheirOrderAndLeaveEveryServiceInPlace) {
    std::vector<std::string> steps;
    StartupSettings settings;
    settings.resourceRoot = ROKKA_RESOURCES_DIR;
    settings.writablePath = folder_;
    settings.versionCode = "7";
    settings.onStep = [&](const char* step) { steps.emplace_back(step); };
    ASSERT_TRUE(runStartup(settings));
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "file keys", "frame interval", "stored data", "launch counters",
                         "platform plug-ins", "rating schedule", "audio", "design resolution",
                         "search paths and fonts", "sound effects", "texts", "ads", "sprite sheets",
                         "promotion settings", "configuration request"}));
    // The writable folder starts empty, so this run counts as the first launch.
    EXPECT_EQ(zu::get<data::LaunchCount>(), 1u);
    EXPECT_EQ(zu::get<data::SecondLaunchCount>(), 1u);
    EXPECT_TRUE(AppRateManager::getInstance().isInitialized());
    EXPECT_TRUE(ServiceLocator::getAudio());
    EXPECT_TRUE(dynamic_cast<GoogleAds*>(ServiceLocator::getAdsAdmob()));
    EXPECT_TRUE(dynamic_cast<NullAds*>(ServiceLocator::getAdsUnity()));
    // The tolerance absorbs rounding yet still tells 1/60 from 1/59, which differ by about
    // 0.00028.
    EXPECT_NEAR(director_->getAnimationInterval(), 1.0 / 60, 1e-6);
    EXPECT_FLOAT_EQ(director_->getContentScaleFactor(), 2.0f);
    EXPECT_TRUE(platform::FileSystem::getInstance()->isFileExist("home-scene/HomeScene.json"));
    EXPECT_TRUE(
        platform::SpriteFrameCache::getInstance()->getSpriteFrameByName("btn-play-blank.png"));
}

}  // namespace
