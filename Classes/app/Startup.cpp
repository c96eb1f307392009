/*
 * Brings the game from a bare host to the point where a screen can be opened. runStartup calls the
 * functions of the startup namespace in a fixed order, since later steps use what earlier ones put
 * in place: files need their keys and folders, ads and language sheets need the current language.
 * The steps share no local state; they pass results on through the singletons they set up. A shell
 * or test that calls single steps has to keep the same order among those it uses.
 */
#include "app/Startup.h"

#include <cstdlib>

#include "BuildSettings.h"
#include "ZUDataHandler.h"
#include "audio/AudioFactory.h"
#include "audio/CommonAudio.h"
#include "common/AppRateManager.h"
#include "common/LanguageListener.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualSpriteFrames.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/HouseAdsOverlay.h"
#include "platform/scene/Director.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/system/Locale.h"
#include "services/AdsBuilder.h"
#include "services/PlatformAgent.h"
#include "services/PromotionSettings.h"
#include "services/ServiceLocator.h"
#include "services/WebService.h"

namespace rokka {

namespace {

// The picture package of this build: the 2x pictures.
constexpr float kContentScale = 2.0f;
constexpr const char* kPackageFolders[] = {"iphonehd", "resources-iphonehd"};
// Ends in the first folder name above and is a search path of its own, so the package's pictures
// can be asked for by bare file name.
constexpr const char* kPackagePath = "Resources-main/iphonehd";

}  // namespace

namespace startup {

void setFileKeys() {
    auto* files = platform::FileSystem::getInstance();
    // Our resources are packaged in plain: only the data file is enciphered.
    files->setResourceContentKey("");
    files->setResourceNameKey("");
    files->setSavedDataKey(build::kFileKey);
}

// The fallback language is handed over before the preferences are initialised, so it is already
// there for a player who has made no choice.
void initializeStoredData() {
    // Until the player picks a language, the game speaks the system's.
    Preferences::setLanguageUntilChosen(languageOfLocale(platform::currentLanguageCode()));
    Preferences::getInstance()->initialize();
}

// Two separate stored counters, each raised by one. They live in the stored data, so
// initializeStoredData has to run first, and a second call in the same run would count the launch
// twice.
void countLaunch() {
    zu::getAndSet<data::LaunchCount>([](unsigned& count) { ++count; });
    zu::getAndSet<data::SecondLaunchCount>([](unsigned& count) { ++count; });
}

void registerAudio() {
    ServiceLocator::registerAudio(AudioFactory::create(1));
}

namespace {

// Builds the whole content afresh from the language current at the call. The plug-in gets this
// function itself, and the language listener calls it again after a change, so both take their
// texts from one place.
platform::plugin::HouseAdsOverlay::Content houseAdsContent() {
    auto* texts = LanguageSwitcher::getInstance();
    const Language language = texts->getCurrentLanguage();
    platform::plugin::HouseAdsOverlay::Content content;
    content.fontFile = "MyriadPro-BoldCond.ttf";
    content.bannerText = texts->getText(language, "house_ad_banner");
    content.interstitialTitle = texts->getText(language, "house_ad_title");
    content.interstitialText = texts->getText(language, "house_ad_text");
    content.rewardedTitle = texts->getText(language, "house_ad_rewarded");
    // The argument is the literal "%d", so the text comes back as a format that still has room for
    // a number.
    content.countdownFormat = texts->getText(language, "house_ad_countdown", {"%d"});
    content.rewardedDoneText = texts->getText(language, "house_ad_done");
    // The free-chips wait is a card of the game's own dialogs.
    content.panelFrame = "dialog-bg.png";
    content.ribbonFrame = "ribbon-red.png";
    content.closeFrame = "btn-close.png";
    content.bodyColor = {255, 255, 255, 255};
    return content;
}

}  // namespace

void registerAds() {
    platform::plugin::HouseAds::Options options;
    // The desktop has no ad inventory: no interstitial between deals and no
    // banner strip; the wait that earns free chips stays.
    options.interstitials = false;
    options.banners = false;
    options.dipScale = PlatformAgent::getInstance().getDipScale();
    // A function rather than a fixed pair, so the size is read from the director when asked for;
    // fractions are cut off, 959.5 becoming 959.
    options.screenSize = [] {
        const platform::Size frame = platform::Director::getInstance()->getFrameSize();
        return std::pair<int, int>{static_cast<int>(frame.width), static_cast<int>(frame.height)};
    };
    platform::plugin::registerHouseAdsPlugin(options, houseAdsContent);
    // The house ads speak the language the player chooses later too.
    static const LanguageListener houseAdsLanguage{[](Language) {
        // The cast gives null when there is no overlay or it is of another type, and the change is
        // then ignored here.
        if (auto* overlay = dynamic_cast<platform::plugin::HouseAdsOverlay*>(
                platform::Director::getInstance()->getOverlay())) {
            overlay->setContent(houseAdsContent());
        }
    }};

    ServiceLocator::registerAdsAdmob(AdsBuilder(1)
                                         .setAppAdId(build::kAdmobAppId)
                                         .setBannerAdId(build::kAdmobBannerId)
                                         .setInterstitialAdId(build::kAdmobInterstitialId)
                                         .setRewardedVideoId(build::kAdmobRewardedId)
                                         .build());
    ServiceLocator::registerAdsUnity(AdsBuilder(3)
                                         .setAppAdId(build::kUnityGameId)
                                         .setBannerAdId("banner")
                                         .setInterstitialAdId("video")
                                         .setRewardedVideoId("rewardedVideo")
                                         .build());
}

// Copies the writable path as it is now, so a folder from the settings must be set before this
// call.
void registerPlatformPlugins(const StartupSettings& settings) {
    platform::plugin::DesktopFacts facts;
    facts.app.bundleId = "vn.zub.rokka";
    facts.app.versionName = settings.versionName;
    facts.app.versionCode = settings.versionCode;
    facts.app.buildCode = settings.versionCode;
    // Zero or a negative scale falls back to 1, so 0 becomes 1.0 while 1.5 is kept.
    facts.dipScale = settings.dipScale > 0 ? settings.dipScale : 1.0f;
    facts.writablePath = platform::FileSystem::getInstance()->getWritablePath();
    platform::plugin::registerDesktopPlugins(facts);
}

// The layout is written in units of a 480 by 320 design, and the content scale matches the 2x
// pictures: one that is 960 pixels wide covers the full 480 units.
void setDesignResolution() {
    auto* director = platform::Director::getInstance();
    director->setDesignResolutionSize({480, 320}, platform::ResolutionPolicy::FixedHeightOrWidth);
    director->setContentScaleFactor(kContentScale);
}

void setSearchPaths(const std::string& resourceRoot) {
    auto* files = platform::FileSystem::getInstance();
    files->setResourceRoot(resourceRoot);
    files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                           "Resources-gen/auto", "Resources-gen/spine", "Resources-main",
                           "Resources-main/sound", "Resources-main/particles", kPackagePath});
    files->setSearchResolutionsOrder({kPackageFolders[0], kPackageFolders[1]});
    // Named without a folder, so the root and the search paths have to be set first.
    platform::loadFontAliases("font-aliases.plist");
}

int loadSpriteSheets() {
    auto* files = platform::FileSystem::getInstance();
    int sheets = 0;
    // The numbering must have no gap: with pack-0, pack-1 and pack-3 present, the loop stops at
    // the missing pack-2, returns 2 and never tries pack-3.
    for (;; ++sheets) {
        const std::string name = "pack-" + std::to_string(sheets) + ".plist";
        if (!files->isFileExist(name)) {
            break;
        }
        platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name);
    }
    // Only logged here: the language sheets are still loaded, and the returned 0 is what makes
    // runStartup answer false.
    if (sheets == 0) {
        platform::log::error("startup: no sprite sheet pack-0.plist under the search paths");
    }
    MultilingualSpriteFrames::getInstance()->loadLanguageSheets(
        LanguageSwitcher::getInstance()->getCurrentLanguage());
    return sheets;
}

void readPromotionSettings(const std::string& file) {
    // A file named by the caller wins over the environment, and a variable that is set but empty
    // counts as not set.
    const char* override = std::getenv("ROKKA_PROMOTION_FILE");
    if (!file.empty()) {
        PromotionSettings::getInstance().load(file);
    } else if (override != nullptr && *override != '\0') {
        PromotionSettings::getInstance().load(override);
    } else {
        PromotionSettings::getInstance().load(PromotionSettings::kFile);
    }
}

}  // namespace startup

bool runStartup(const StartupSettings& settings) {
    // Calling an empty std::function throws, so onStep is tested first and callers may leave it
    // unset.
    const auto step = [&settings](const char* name) {
        if (settings.onStep) {
            settings.onStep(name);
        }
    };
    auto* files = platform::FileSystem::getInstance();
    step("file keys");
    startup::setFileKeys();
    // Has to come before the stored data is initialised and before the platform plug-ins are told
    // the writable path; later, both would have used the host's folder.
    if (!settings.writablePath.empty()) {
        files->setWritablePath(settings.writablePath);
    }
    step("frame interval");
    platform::Director::getInstance()->setAnimationInterval(1.0 / 60);
    step("stored data");
    startup::initializeStoredData();
    step("launch counters");
    startup::countLaunch();
    // The rating schedule asks the platform for the version.
    step("platform plug-ins");
    startup::registerPlatformPlugins(settings);
    step("rating schedule");
    AppRateManager::getInstance().initialize();
    step("audio");
    startup::registerAudio();
    step("design resolution");
    startup::setDesignResolution();
    step("search paths and fonts");
    startup::setSearchPaths(settings.resourceRoot);
    // Found through the search paths; loaded now so that no play decodes.
    step("sound effects");
    CommonAudio::preloadEffects();
    step("texts");
    // Comes before the ads and the sprite sheets because both ask LanguageSwitcher for the current
    // language.
    LanguageSwitcher::getInstance()->initialize();
    step("ads");
    startup::registerAds();
    step("sprite sheets");
    // The result is kept rather than returned at once, so the remaining steps run even without a
    // sheet. Nothing else decides the return value.
    const bool drawn = startup::loadSpriteSheets() > 0;
    step("promotion settings");
    startup::readPromotionSettings(settings.promotionFile);
    // The answer arrives later; the launch and home screens check it.
    step("configuration request");
    WebService::gI()->verify();
    return drawn;
}

}  // namespace rokka
