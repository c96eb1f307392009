/*
 * Answers the ads method names with in-house ads shown through a presenter. Banner calls keep a
 * size, position and visibility per ad id and pass them on as one strip. Interstitials and
 * rewarded videos go through load, a delay until ready, and show; showing_ lets one of them be up
 * at a time. The presenter's callbacks queue result codes, which a sender thread reports in order.
 * The queue and stopping_ are shared with that thread and guarded by queueMutex_; the other state
 * is used without a lock.
 */
#include "platform/plugin/HouseAds.h"

#include <chrono>
#include <cmath>

#include "platform/base/Log.h"

namespace platform::plugin {

namespace {

// A banner is 50 density-independent pixels high, as on phones.
constexpr int kBannerHeightDp = 50;

}  // namespace

HouseAds::HouseAds(Options options, std::shared_ptr<HouseAdsPresenter> presenter)
    : Plugin(kHouseAdsPluginName), options_(std::move(options)), presenter_(std::move(presenter)) {
    sender_ = std::thread([this] { runSender(); });

    // These calls are accepted and do nothing, so callers need no special case for house ads.
    const auto none = [](const PluginParams&) { return PluginResult{}; };
    addMethod("initialize", none);
    addMethod("addTestDevice", none);
    addMethod("configMediationAdColony", none);
    addMethod("createBannerAd", [this](const PluginParams& p) {
        createAd(paramAt<std::string>(p, 0), paramAt<int>(p, 1), paramAt<int>(p, 2));
        return PluginResult{};
    });
    addMethod("createNativeExpressAd", [this](const PluginParams& p) {
        createAd(paramAt<std::string>(p, 0), paramAt<int>(p, 1), paramAt<int>(p, 2));
        return PluginResult{};
    });
    addMethod("createNativeAdvancedAd", [this](const PluginParams& p) {
        // Here the width and height come fourth and fifth, not second and third as in the two
        // calls above.
        createAd(paramAt<std::string>(p, 0), paramAt<int>(p, 3), paramAt<int>(p, 4));
        return PluginResult{};
    });
    addMethod("destroyAd", [this](const PluginParams& p) {
        const std::string id = paramAt<std::string>(p, 0);
        if (placements_.count(id) != 0) {
            // The strip is hidden while the placement still exists, since updateBanner() looks it
            // up by id.
            placements_[id].visible = false;
            updateBanner(id);
            placements_.erase(id);
        }
        return PluginResult{};
    });
    const auto setVisible = [this](const PluginParams& p, bool visible) {
        const std::string id = paramAt<std::string>(p, 0);
        if (auto it = placements_.find(id); it != placements_.end()) {
            it->second.visible = visible;
            updateBanner(id);
        } else {
            log::warning("house ads: no ad %s", id.c_str());
        }
        return PluginResult{};
    };
    // setVisible is a local, so it is captured by copy; it carries the plug-in's this with it.
    addMethod("showAd", [setVisible](const PluginParams& p) { return setVisible(p, true); });
    addMethod("hideAd", [setVisible](const PluginParams& p) { return setVisible(p, false); });
    addMethod("moveAd", [this](const PluginParams& p) {
        const std::string id = paramAt<std::string>(p, 0);
        if (auto it = placements_.find(id); it != placements_.end()) {
            it->second.x = paramAt<int>(p, 1);
            it->second.y = paramAt<int>(p, 2);
            updateBanner(id);
        }
        return PluginResult{};
    });
    addMethod("getSizeInPixels",
              [this](const PluginParams& p) { return sizeInPixels(paramAt<int>(p, 0)); });
    addMethod("getRealScreenWidthInPixels", [this](const PluginParams&) {
        return options_.screenSize ? options_.screenSize().first : 0;
    });
    addMethod("getRealScreenHeightInPixels", [this](const PluginParams&) {
        return options_.screenSize ? options_.screenSize().second : 0;
    });

    addMethod("loadInterstitialAd", [this](const PluginParams&) {
        // A repeated call while a load is pending or ready keeps the first deadline. With the
        // default delay, a load asked for at 10.0 is ready from 10.8. When interstitials are off,
        // requested stays false and the ad is never ready.
        if (options_.interstitials && !interstitial_.requested) {
            interstitial_ = {true, now() + options_.loadDelaySeconds};
        }
        return PluginResult{};
    });
    addMethod("hasInterstitialAd",
              [this](const PluginParams&) { return !showing_ && isReady(interstitial_); });
    addMethod("showInterstitialAd", [this](const PluginParams&) {
        if (showing_ || !isReady(interstitial_) || !presenter_) {
            log::warning("house ads: no interstitial ready");
            return PluginResult{};
        }
        // The load is used up before showing, so the next interstitial needs a new load call.
        // showing_ is set before the presenter is called, so a callback that runs at once can
        // still clear it.
        interstitial_ = {};
        showing_ = true;
        presenter_->showInterstitial([this] {
            showing_ = false;
            send(kInterstitialClosed, "interstitial closed");
        });
        return PluginResult{};
    });

    addMethod("loadRewardedAd", [this](const PluginParams&) {
        if (!rewarded_.requested) {
            rewarded_ = {true, now() + options_.loadDelaySeconds};
        }
        return PluginResult{};
    });
    addMethod("hasRewardedAd",
              [this](const PluginParams&) { return !showing_ && isReady(rewarded_); });
    addMethod("showRewardedAd", [this](const PluginParams&) {
        if (showing_ || !isReady(rewarded_) || !presenter_) {
            log::warning("house ads: no rewarded video ready");
            return PluginResult{};
        }
        rewarded_ = {};
        showing_ = true;
        // Earning the reward leaves showing_ set, because the card is still up; it is cleared on
        // closing. A player who closes early gets the closed code without the earned one.
        presenter_->showRewarded(
            options_.rewardedSeconds, [this] { send(kRewardEarned, "reward earned"); },
            [this] {
                showing_ = false;
                send(kRewardedClosed, "rewarded closed");
            });
        return PluginResult{};
    });
}

HouseAds::~HouseAds() {
    {
        // Setting the flag under the lock keeps the sender from missing the wake-up between
        // testing its condition and going to sleep. The join then waits until the queue has been
        // emptied, while the members the thread uses still exist.
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueReady_.notify_all();
    sender_.join();
}

double HouseAds::now() const {
    if (options_.clock) {
        return options_.clock();
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool HouseAds::isReady(const Load& load) const {
    return load.requested && now() >= load.readyAt;
}

int HouseAds::sizeInPixels(int size) const {
    // -1 stands for the window's width, already in pixels, and -2 for the banner height. Other
    // sizes are scaled: 50 at a dipScale of 2.625 is 131.25, rounded to 131.
    if (size == -1) {
        return options_.screenSize ? options_.screenSize().first : 0;
    }
    const int dp = size == -2 ? kBannerHeightDp : size;
    return static_cast<int>(std::lround(dp * options_.dipScale));
}

void HouseAds::createAd(const std::string& id, int width, int height) {
    // An id that already exists keeps its position and visibility and gets the new size, which
    // reaches the strip at its next update.
    Placement& placement = placements_[id];
    placement.width = sizeInPixels(width);
    placement.height = sizeInPixels(height);
}

void HouseAds::updateBanner(const std::string& id) {
    const Placement& p = placements_[id];
    if (presenter_) {
        presenter_->setBanner(p.visible && options_.banners, p.x, p.y, p.width, p.height);
    }
}

void HouseAds::send(int code, std::string message) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.emplace_back(code, std::move(message));
    }
    queueReady_.notify_one();
}

// Reports leave from this thread, never from the caller's.
void HouseAds::runSender() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // The queue is tested, not stopping_, so results still waiting at shutdown are sent before
        // the thread ends.
        if (queue_.empty()) {
            return;
        }
        auto [code, message] = std::move(queue_.front());
        queue_.pop_front();
        // The lock is released during the report, so a slow receiver does not hold up send(), and
        // a send() made from within the report cannot deadlock.
        lock.unlock();
        reportResult(code, message);
        lock.lock();
    }
}

}  // namespace platform::plugin
