#pragma once

#include "engine/core/ControllerListenerProtocol.h"
#include "engine/core/StateListenerList.h"

namespace engine_rokka::rokka {

// A table object that follows the state events: it adds its listeners to its
// own list in registerEvents and clears them in unregisterEvents.
class ControllerListener : public core::ControllerListenerProtocol {
public:
    virtual void registerEvents() = 0;
    virtual bool isRegistered() const = 0;
    virtual void unregisterEvents() = 0;

protected:
    core::StateListenerList& getListenerList() { return listeners_; }

private:
    core::StateListenerList listeners_;
};

}  // namespace engine_rokka::rokka
