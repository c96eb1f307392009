#pragma once

#include <memory>

#include "services/MessageInterface.h"

namespace rokka {

// No message service exists: every type gives none.
struct MessageFactory {
    static std::unique_ptr<MessageInterface> create(int /*type*/ = 0) { return nullptr; }
};

}  // namespace rokka
