#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Scene.h"

// The card table as it waits for a move: background, felt, six seats with
// names and chips, a hand of cards, and one arrow bobbing at the seat to move.
// `resources` is the folder holding Resources-main and Resources-gen, ending in "/".
platform::RefPtr<platform::Scene> stillTableScene(const std::string& resources);
