#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "ZUDataHandler.h"

namespace rokka {

// Hears every change of seat 0's chips, after the store has taken it, while
// it lives. Create it outside any data callback (the chain forbids joining
// during a dispatch).
class ChipsWatcher {
public:
    using Callback = std::function<void(std::int64_t balance)>;

    explicit ChipsWatcher(Callback callback);

private:
    std::unique_ptr<zu::DataHandler> handler_;
};

}  // namespace rokka
