/*
 * Holds the one process-wide player that get() returns and install() replaces, along with the
 * NullAudioEngine methods that record what was played.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/NullAudioEngine.h"

namespace platform {
namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<NullAudioEngine>();
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::get() {
    return *current();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    // The previous player is destroyed here, so a reference from an earlier get() must not be used
    // afterwards. Null installs a fresh silent player, which keeps get() free of null checks.
    current() = engine ? std::move(engine) : std::make_unique<NullAudioEngine>();
}

AudioEngine::EffectId NullAudioEngine::playEffect(const std::string& file, bool, float, float,
                                                  float) {
    played_.push_back(file);
    return nextId_++;
}

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool) {
    musicFile_ = file;
    musicPlaying_ = true;
}

}  // namespace platform
