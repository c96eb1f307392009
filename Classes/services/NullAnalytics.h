/*
 * Accepts analytics reports and discards them, keeping no state, for places that need a valid
 * analytics object but want nothing recorded.
 */
#pragma once

#include "services/AnalyticsInterface.h"

namespace rokka {

// As a MultiAnalytics backend it still counts in getBackendCount.
class NullAnalytics final : public AnalyticsInterface {
public:
    void trackScreen(const std::string&) override {}
    void trackEvent(const std::string&, const std::string&, const std::string&, float) override {}
    void trackEcommerce(const std::string&, const std::string&, const std::string&, float,
                        int) override {}
    void trackGameStart(const std::string&, const std::string&) override {}
    void trackGameEnd(const std::string&, const std::string&, int) override {}
};

}  // namespace rokka
