#pragma once

namespace rokka {

// A push-message service. The game registers none; the slot exists so that a
// port can add one without touching the callers.
class MessageInterface {
public:
    virtual ~MessageInterface() = default;
};

}  // namespace rokka
