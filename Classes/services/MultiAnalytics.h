/*
 * Declares an analytics service that is itself made of analytics services, so callers report once
 * through the common interface and need not know how many backends listen.
 */
#pragma once

#include <memory>
#include <vector>

#include "services/AnalyticsInterface.h"

namespace rokka {

// Forwards every report to each owned backend in the order they were added.
class MultiAnalytics final : public AnalyticsInterface {
public:
    void addAnalytics(std::unique_ptr<AnalyticsInterface> analytics);
    // Null pointers passed to addAnalytics are not counted.
    std::size_t getBackendCount() const { return backends_.size(); }

    void trackScreen(const std::string& name) override;
    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, float value) override;
    void trackEcommerce(const std::string& transaction, const std::string& item,
                        const std::string& currency, float price, int quantity) override;
    void trackGameStart(const std::string& mode, const std::string& level) override;
    void trackGameEnd(const std::string& mode, const std::string& level, int score) override;

private:
    // Owned here: the backends are destroyed with this object, and there is no way to remove one
    // earlier.
    std::vector<std::unique_ptr<AnalyticsInterface>> backends_;
};

}  // namespace rokka
