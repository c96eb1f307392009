#pragma once

#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// A spinner: its layout ("common/WaitingSprite") binds "waitingRun", which
// turns a full circle every 0.6 s while on stage.
class WaitingSprite : public platform::Widget, public platform::MemberAssigner {
public:
    static constexpr float kTurnSeconds = 0.6f;
    static constexpr const char* kLayout = "common/WaitingSprite";

    static platform::RefPtr<WaitingSprite> create();
    // Reads the layout; null when it cannot be read.
    static platform::RefPtr<WaitingSprite> openNode();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onEnter() override;
    void cleanup() override;

    platform::Sprite* getWaitingRun() const { return waitingRun_; }

private:
    platform::Sprite* waitingRun_ = nullptr;
    bool started_ = false;
};

}  // namespace rokka
