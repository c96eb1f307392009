#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Scene.h"

// The card table as it waits for a move: background, felt, six seats with
// names and chips, a hand of cards, and one arrow at the seat to move, bobbing
// unless `arrowMoves` is false (then nothing on the table moves).
// `resources` is the folder holding Resources-main and Resources-gen, ending in "/".
platform::RefPtr<platform::Scene> stillTableScene(const std::string& resources,
                                                  bool arrowMoves = true);
