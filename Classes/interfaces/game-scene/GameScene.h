#pragma once

#include "platform/base/Ref.h"
#include "platform/scene/Node.h"

namespace rokka {

// The screen on which games are played.
class GameScene : public platform::Node {
public:
    static platform::RefPtr<GameScene> create();
    // Puts a new table on screen, replacing the running scene.
    static bool openScene();

    bool init() override;
};

}  // namespace rokka
