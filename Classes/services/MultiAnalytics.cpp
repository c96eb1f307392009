/*
 * Passes each analytics report to the owned backends one after another, on the caller's thread.
 * Backends enter through addAnalytics alone, which takes ownership and drops null pointers, so the
 * loops can call through each entry unchecked. With no backend added, a report simply has no
 * effect. An exception from one backend ends the loop, and the backends after it miss that report.
 */
#include "services/MultiAnalytics.h"

namespace rokka {

void MultiAnalytics::addAnalytics(std::unique_ptr<AnalyticsInterface> analytics) {
    if (analytics) {
        backends_.push_back(std::move(analytics));
    }
}

void MultiAnalytics::trackScreen(const std::string& name) {
    for (const auto& backend : backends_) {
        backend->trackScreen(name);
    }
}

void MultiAnalytics::trackEvent(const std::string& category, const std::string& action,
                                const std::string& label, float value) {
    for (const auto& backend : backends_) {
        backend->trackEvent(category, action, label, value);
    }
}

void MultiAnalytics::trackEcommerce(const std::string& transaction, const std::string& item,
                                    const std::string& currency, float price, int quantity) {
    for (const auto& backend : backends_) {
        backend->trackEcommerce(transaction, item, currency, price, quantity);
    }
}

void MultiAnalytics::trackGameStart(const std::string& mode, const std::string& level) {
    for (const auto& backend : backends_) {
        backend->trackGameStart(mode, level);
    }
}

void MultiAnalytics::trackGameEnd(const std::string& mode, const std::string& level, int score) {
    for (const auto& backend : backends_) {
        backend->trackGameEnd(mode, level, score);
    }
}

}  // namespace rokka
