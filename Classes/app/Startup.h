#pragma once

#include <functional>
#include <string>

namespace rokka {

struct StartupSettings {
    // The folder holding "Resources-gen" and "Resources-main".
    std::string resourceRoot;
    // The writable folder; empty keeps what the host chose.
    std::string writablePath;
    // Display pixels per density-independent pixel (DPI / 160).
    float dipScale = 1;
    std::string versionName;
    std::string versionCode;
    // The outside links and sister games; empty reads the file named by the
    // environment's ROKKA_PROMOTION_FILE, else PromotionSettings::kFile.
    std::string promotionFile;
    // Told the name of each step as it begins (tests record the order).
    std::function<void(const char* step)> onStep;
};

// The start-up steps every screen of the game stands on, once, in their
// order: the file layer's keys, the frame interval, the stored data and the
// launch counters, the desktop plug-ins, the rating schedule, the audio
// service, the design resolution with the picture package, the search paths,
// font aliases, the texts, the ad networks, the sprite sheets of both
// languages, the outside links and sister games, and the configuration
// request (sent only when a server is set, never waited for). False when the game cannot run (no
// resources); every step logs what it lacks.
bool runStartup(const StartupSettings& settings);

// Step by step, for the shell and for tests that need only part of it.
namespace startup {
void setFileKeys();
void initializeStoredData();
void countLaunch();
void registerAudio();
// The two ad networks: AdMob through the ads plug-in (our house ads on the
// desktop, unless turned off) and the second network, which this game
// does not run. After the texts: the house ads speak the player's language.
void registerAds();
void registerPlatformPlugins(const StartupSettings& settings);
void setDesignResolution();
void setSearchPaths(const std::string& resourceRoot);
// Sheets "pack-0.plist", "pack-1.plist", ... until the first missing number,
// then the language sheets; the number of numbered sheets loaded.
int loadSpriteSheets();
// PromotionSettings from `file` (see StartupSettings::promotionFile).
void readPromotionSettings(const std::string& file);
}  // namespace startup

}  // namespace rokka
