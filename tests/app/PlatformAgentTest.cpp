/*
 * Checks what the game learns from and asks of its platform through plug-ins: screen scale,
 * versions, installed applications, device facts and leaving the game. Each test begins with an
 * empty plug-in registry and registers the desktop's plug-ins, a stub or nothing, then questions
 * the shared agent and config objects. The unit conversions join the reported scale with the
 * director's window size, so those tests set both.
 */
#include "services/PlatformAgent.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "PlatformTest.h"
#include "Utility/UnitConversion.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/Config.h"

namespace {

using platform::plugin::PluginRegistry;

// A platform that reports whatever screen scale it is given.
class ScalePlatform : public platform::plugin::Plugin {
public:
    // The scale is captured by value, as the method is called after the constructor's parameter is
    // gone.
    explicit ScalePlatform(float scale) : Plugin(platform::plugin::kPlatformPluginName) {
        addMethod("getMainScreenScale",
                  [scale](const platform::plugin::PluginParams&) { return scale; });
    }
};

class PlatformBridgeTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // mkdtemp writes the final name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/rokka-bridge-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        PluginRegistry::getInstance().clear();
    }
    void TearDown() override {
        // The registry is shared and its plug-ins were given this folder and a launcher that
        // points at the fixture, so they are dropped before either goes away.
        PluginRegistry::getInstance().clear();
        std::filesystem::remove_all(folder_);
        PlatformTest::TearDown();
    }
    // The desktop's plug-ins as the host registers them.
    void registerDesktop(float dipScale) {
        platform::plugin::DesktopFacts facts;
        facts.app = {"com.zub.rokka", "42", "7", "1.0.7"};
        facts.dipScale = dipScale;
        facts.writablePath = folder_;
        facts.applicationFolders = {folder_};
        // Records the id instead of starting a program, and reports success so that
        // openApplication can be seen to succeed.
        facts.launcher = [this](const std::string& id) {
            launched_ = id;
            return true;
        };
        platform::plugin::registerDesktopPlugins(facts);
    }

    std::string folder_;
    std::string launched_;
};

TEST_F(PlatformBridgeTest, ConversionsFollowTheWindowAndTheDesktopsDipScale) {
    registerDesktop(1.5f);
    director_->setDesignResolutionSize({480, 320}, platform::ResolutionPolicy::FixedHeight);
    // Fixed height makes the ratio 640 / 320 = 2 pixels per point, so the width is 1280 / 2 = 640
    // points.
    director_->setFrameSize({1280, 640});  // 2 pixels per point, 640 points wide
    EXPECT_FLOAT_EQ(rokka::PlatformAgent::getInstance().getDipScale(), 1.5f);

    struct Case {
        const char* name;
        float (*convert)(float);
        float in, out;
    };
    // Pixels are the common step between the other two units: 30 points are 60 pixels, and at 1.5
    // pixels per dp that is 40 dp.
    const Case cases[] = {
        {"point to pixel", rokka::convertPointToPixel, 30, 60},
        {"pixel to point", rokka::convertPixelToPoint, 60, 30},
        {"dp to pixel", rokka::convertDpToPixel, 20, 30},
        {"pixel to dp", rokka::convertPixelToDp, 30, 20},
        {"point to dp", rokka::convertPointToDp, 30, 40},
        {"dp to point", rokka::convertDpToPoint, 40, 30},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.convert(c.in), c.out) << c.name;
    }

    // The ratio is now 320 / 320 = 1, so a conversion that held on to the earlier value would give
    // 60 here.
    director_->setFrameSize({640, 320});  // the window shrinks to 1 pixel per point
    EXPECT_FLOAT_EQ(rokka::convertPointToPixel(30), 30);
}

TEST_F(PlatformBridgeTest, PointsAndDpWithTwoPixelsPerPointAndThreePerDp) {
    // Pixels per point come first, then pixels per dp: 30 points are 60 pixels, which make 20 dp.
    // No window or plug-in takes part.
    const rokka::UnitScales scales{2, 3};
    EXPECT_FLOAT_EQ(scales.pointToDp(30), 20);
    EXPECT_FLOAT_EQ(scales.dpToPoint(20), 30);
}

TEST_F(PlatformBridgeTest, AnUnusableScreenScaleReadsAsOne) {
    // NaN is listed separately because it compares false with everything, so a test for zero or
    // less would not catch it.
    for (float reported : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        PluginRegistry::getInstance().clear();
        // The platform of the previous round is cleared first, and the factory copies the value
        // because it may run after this statement.
        PluginRegistry::getInstance().registerFactory(
            platform::plugin::kPlatformPluginName,
            [reported] { return std::make_unique<ScalePlatform>(reported); });
        EXPECT_EQ(rokka::PlatformAgent::getInstance().getDipScale(), 1.0f) << reported;
        // At a scale of one a dp is a pixel, so both conversions must agree whatever the window's
        // size.
        EXPECT_FLOAT_EQ(rokka::convertDpToPoint(10), rokka::convertPixelToPoint(10));
    }
}

// SetUp leaves the registry empty, so these calls find no platform and must still answer: 1 for
// the scale, empty text, or false.
TEST_F(PlatformBridgeTest, WithoutPlugInsEveryAnswerIsTheSafeDefault) {
    auto& agent = rokka::PlatformAgent::getInstance();
    EXPECT_EQ(agent.getDipScale(), 1.0f);
    EXPECT_EQ(agent.getVersionCode(), "");
    EXPECT_EQ(agent.getVersionName(), "");
    EXPECT_FALSE(agent.isAppInstalled("com.zub.other"));
    EXPECT_FALSE(agent.openApplication("com.zub.other"));

    auto& config = rokka::Config::getInstance();
    EXPECT_EQ(config.getBundleId(), "");
    EXPECT_EQ(config.getBuildCode(), "");
    EXPECT_EQ(config.getUDID(), "");
    EXPECT_EQ(config.getDeviceName(), "");
}

TEST_F(PlatformBridgeTest, TheDesktopAnswersVersionsApplicationsAndDeviceFacts) {
    registerDesktop(1);
    auto& agent = rokka::PlatformAgent::getInstance();
    EXPECT_EQ(agent.getVersionCode(), "7");
    EXPECT_EQ(agent.getVersionName(), "1.0.7");

    EXPECT_FALSE(agent.isAppInstalled("com.zub.other"));
    EXPECT_FALSE(agent.openApplication("com.zub.other"));
    // An application that is not installed is refused before the launcher is reached.
    EXPECT_EQ(launched_, "");
    { std::ofstream(folder_ + "/com.zub.other.desktop") << "[Desktop Entry]\n"; }
    // The stream that wrote the entry was a temporary, closed when its statement ended, so the
    // file is complete here. The earlier "not installed" answer must not have been remembered.
    EXPECT_TRUE(agent.isAppInstalled("com.zub.other"));
    EXPECT_TRUE(agent.openApplication("com.zub.other"));
    EXPECT_EQ(launched_, "com.zub.other");

    auto& config = rokka::Config::getInstance();
    EXPECT_EQ(config.getBundleId(), "com.zub.rokka");
    EXPECT_EQ(config.getBuildCode(), "42");
    const std::string id = config.getUDID();
    ASSERT_EQ(id.size(), 32u);
    for (char c : id) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold.
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << id;
    }
    EXPECT_EQ(config.getUDID(), id) << "kept between calls";
    EXPECT_FALSE(config.getDeviceName().empty());
}

TEST_F(PlatformBridgeTest, ExitEndsTheFrameLoopWhateverThePlatformDoes) {
    for (bool withPlatform : {true, false}) {
        // An ended director stays ended, so each round needs a new one, and director_ must be
        // pointed at it because the old instance is destroyed.
        platform::Director::destroyInstance();
        director_ = platform::Director::getInstance();
        PluginRegistry::getInstance().clear();
        if (withPlatform) {
            registerDesktop(1);  // its finishActivity does nothing
        }
        ASSERT_FALSE(director_->isEnded());
        // The frame loop has to end both with a platform whose own way of finishing does nothing
        // and with no platform at all.
        rokka::PlatformAgent::getInstance().exitApplication();
        EXPECT_TRUE(director_->isEnded()) << withPlatform;
    }
}

}  // namespace
