#pragma once

#include "platform/scene/Node.h"

namespace platform {

// The root of a screen. A new scene takes the Director's visible size as its
// content size.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
};

}  // namespace platform
