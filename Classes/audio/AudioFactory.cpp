#include "audio/AudioFactory.h"

namespace rokka {

// The common audio service joins as type 1 when it exists; until then no type
// gives a service and the audio slot stays empty.
std::unique_ptr<AudioInterface> AudioFactory::create(int /*type*/) {
    return nullptr;
}

}  // namespace rokka
