#pragma once

#include "platform/base/Ref.h"
#include "platform/events/EventListener.h"
#include "platform/scene/Node.h"

namespace rokka {

// The first screen: the table background and the logo, then home after
// kHomeDelaySeconds whatever the network does. A configuration answer that
// arrives meanwhile is checked here.
class LaunchScene : public platform::Node {
public:
    static constexpr float kHomeDelaySeconds = 2.0f;

    static platform::RefPtr<LaunchScene> create();
    // Makes a scene holding a new launch scene the running one.
    static bool openScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    // The configuration check, while the screen is on stage.
    platform::RefPtr<platform::EventListener> configListener_;
    bool homeScheduled_ = false;
};

}  // namespace rokka
