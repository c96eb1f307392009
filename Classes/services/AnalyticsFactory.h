#pragma once

#include <memory>

#include "services/NullAnalytics.h"

namespace rokka {

// The game ships no analytics backend: every type gives the null one.
struct AnalyticsFactory {
    static std::unique_ptr<AnalyticsInterface> create(int /*type*/ = 0) {
        return std::make_unique<NullAnalytics>();
    }
};

}  // namespace rokka
