#pragma once

#include <memory>

#include "audio/AudioInterface.h"

namespace rokka {

// Type 1 is the game's audio service; every other type gives none.
struct AudioFactory {
    static std::unique_ptr<AudioInterface> create(int type);
};

}  // namespace rokka
