#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace zu {

// Draws zu's colour-matrix program once where nobody sees it (a speck of a
// picture at opacity 0) for the first frames after it enters the stage, then
// removes itself. A software GL driver builds the machine code of a program
// on its first draw, which takes tens of milliseconds: without this the frame
// in which a button first turns grey pays for it, with it the frames of a
// screen's arrival do. `frameName` is any sprite frame in the cache.
class ShaderWarmUp : public platform::Node {
public:
    static platform::RefPtr<ShaderWarmUp> create(const std::string& frameName);

    bool initWithFrameName(const std::string& frameName);
    void onEnter() override;
};

}  // namespace zu
