#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/AppRate.h"

namespace rokka {

// Decides when to ask for a store rating: not in the first two launches of
// a version, then 24 hours after the version arrived, or 48 hours after the
// player asked to be reminded; never again once rated or declined (until the
// next version). Reads and writes data items 15 and 20 to 22; the time comes
// from zu's current clock. Main thread only.
class AppRateManager {
public:
    static constexpr std::int64_t kFirstWaitSeconds = 86'400;
    static constexpr std::int64_t kRemindWaitSeconds = 172'800;
    // Launches of this version before the prompt may show (counting this one).
    static constexpr unsigned kMinLaunches = 3;

    // What the manager asks the platform; the defaults ask PlatformAgent and
    // open links in the browser.
    struct PlatformHooks {
        std::function<std::string()> versionCode;
        std::function<std::string()> storePageLink;
        std::function<void(const std::string& link)> openLink;
    };

    static AppRateManager& getInstance();
    AppRateManager();
    explicit AppRateManager(PlatformHooks hooks);

    // Once, at start-up: counts the launch, and a new version starts afresh
    // (not asked, the 24-hour wait from now, the launch count from zero).
    // A second call is a logged assertion and changes nothing.
    void initialize();
    bool isInitialized() const { return initialized_; }
    bool canShow();
    // Opens the prompt on top when it may show; whether it did.
    bool tryShow();
    // The player's answer; rating also opens the store page, reminding
    // restarts the wait (48 hours from now).
    void setRate(AppRate state);

    // The store page of this game, from the promotion settings ("" for none).
    static std::string defaultStorePageLink();

private:
    PlatformHooks hooks_;
    bool initialized_ = false;
};

}  // namespace rokka
