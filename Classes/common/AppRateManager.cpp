/*
 * Keeps the rating prompt's state in stored data items and works out from them whether it may
 * open. initialize must run first, since it counts the launch and resets the state when the
 * version code changes; canShow only reads, tryShow opens the dialog, and setRate records the
 * answer. Platform calls go through hooks_, so the rules themselves need no platform.
 */
#include "common/AppRateManager.h"

#include <exception>

#include "ZUAssert.h"
#include "ZUClock.h"
#include "ZUDialog.h"
#include "common/AppRateDialog.h"
#include "components/DataItems.h"
#include "platform/base/Log.h"
#include "platform/system/OpenUrl.h"
#include "services/PlatformAgent.h"
#include "services/PromotionSettings.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/common/AppRateManager";

// A stored value that does not read counts as the item's fresh value.
template <class Info>
typename Info::Value read(typename Info::Value fallback) {
    // The fallback decides how a damaged item counts: launches as 0 and the reference time as now
    // both keep the prompt closed.
    try {
        return zu::get<Info>();
    } catch (const std::exception&) {
        platform::log::warning("AppRateManager: data item %u does not read", Info::id);
        return fallback;
    }
}

AppRateManager::PlatformHooks platformHooks() {
    return {[] { return PlatformAgent::getInstance().getVersionCode(); },
            &AppRateManager::defaultStorePageLink,
            [](const std::string& link) { platform::openUrl(link); }};
}

}  // namespace

AppRateManager& AppRateManager::getInstance() {
    static AppRateManager manager;
    return manager;
}

AppRateManager::AppRateManager() : AppRateManager(platformHooks()) {}

AppRateManager::AppRateManager(PlatformHooks hooks) : hooks_(std::move(hooks)) {}

void AppRateManager::initialize() {
    if (initialized_) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    unsigned count = read<data::LaunchesSinceVersion>(0);
    const std::string stored = read<data::LastVersionCode>("");
    const std::string current = hooks_.versionCode ? hooks_.versionCode() : std::string();
    // Any difference counts as a new version, so an old Declined or Rated no longer blocks the
    // prompt.
    if (stored != current) {
        zu::set<data::RateState>(AppRate::NotAsked);
        zu::set<data::RateReferenceTime>(zu::nowSeconds());
        count = 0;
    }
    zu::set<data::LastVersionCode>(current);
    // The first launch of a version stores 1, so the third stores 3 and is the first to pass
    // kMinLaunches.
    zu::set<data::LaunchesSinceVersion>(count + 1);
    initialized_ = true;
}

bool AppRateManager::canShow() {
    if (!initialized_) {
        ZU_LOG_ASSERTION(kSource);
    }
    const AppRate state = read<data::RateState>(AppRate::NotAsked);
    if (state == AppRate::Rated || state == AppRate::Declined) {
        return false;
    }
    if (read<data::LaunchesSinceVersion>(0) < kMinLaunches) {
        return false;
    }
    // The state picks the wait: 100,000 seconds after the reference time passes the first wait of
    // 86,400 but not the reminder's 172,800.
    const std::int64_t elapsed = zu::nowSeconds() - read<data::RateReferenceTime>(zu::nowSeconds());
    if (state == AppRate::RemindLater) {
        return elapsed >= kRemindWaitSeconds;
    }
    return elapsed >= kFirstWaitSeconds;
}

// Opening the dialog stores nothing; until setRate is called the prompt stays due.
bool AppRateManager::tryShow() {
    if (!canShow()) {
        return false;
    }
    auto dialog = AppRateDialog::openNode();
    if (!dialog) {
        return false;
    }
    dialog->show(zu::dialog::Dialog::TopLevel);
    return true;
}

void AppRateManager::setRate(AppRate state) {
    if (!initialized_) {
        ZU_LOG_ASSERTION(kSource);
    }
    // The answer is stored before the link opens, so it is kept even when there is no store page
    // to open.
    zu::set<data::RateState>(state);
    if (state == AppRate::Rated) {
        const std::string link = hooks_.storePageLink ? hooks_.storePageLink() : std::string();
        if (!link.empty() && hooks_.openLink) {
            hooks_.openLink(link);
        }
    } else if (state == AppRate::RemindLater) {
        // The reminder's wait counts from this answer; the launch count stays as it is.
        zu::set<data::RateReferenceTime>(zu::nowSeconds());
    }
}

std::string AppRateManager::defaultStorePageLink() {
    return PromotionSettings::getInstance().getStorePage();
}

}  // namespace rokka
