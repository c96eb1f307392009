#pragma once

#include <memory>

#include "services/NullConfig.h"

namespace rokka {

// Type 0 is the null configuration; no other type exists.
struct ConfigFactory {
    static std::unique_ptr<ConfigInterface> create(int type) {
        if (type == 0) {
            return std::make_unique<NullConfig>();
        }
        return nullptr;
    }
};

}  // namespace rokka
