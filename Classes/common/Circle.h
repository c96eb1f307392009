#pragma once

#include <string>

#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// Three rings turning one after the other, each with its own ease: the busy
// sign of the launch and waiting screens. Its layout ("common/Circle") binds
// the rings "circle01", "circle02" and "circle03".
class Circle : public platform::Widget, public platform::MemberAssigner {
public:
    static constexpr float kTurnSeconds = 3.0f;
    static constexpr float kPauseSeconds = 0.2f;

    static platform::RefPtr<Circle> create();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onEnter() override;
    void cleanup() override;

    platform::Sprite* getRing(int index) const { return rings_[index]; }

private:
    platform::Sprite* rings_[3] = {nullptr, nullptr, nullptr};
    bool started_ = false;
};

}  // namespace rokka
