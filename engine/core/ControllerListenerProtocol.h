#pragma once

#include "engine/core/ControllerManager.h"

namespace engine_rokka::core {

// What the table's objects use to reach the process-wide manager.
class ControllerListenerProtocol {
public:
    virtual ~ControllerListenerProtocol() = default;
    ControllerManager& getControllerManager() const { return ControllerManager::getInstance(); }
};

}  // namespace engine_rokka::core
