/*
 * Builds the audio service that start-up registers, picked by a type number.
 */
#include "audio/AudioFactory.h"

#include "audio/CommonAudio.h"

namespace rokka {

std::unique_ptr<AudioInterface> AudioFactory::create(int type) {
    if (type == 1) {
        return std::make_unique<CommonAudio>();
    }
    return nullptr;
}

}  // namespace rokka
