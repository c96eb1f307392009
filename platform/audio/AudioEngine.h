#pragma once

#include <memory>
#include <span>
#include <string>

namespace platform {

// The simple audio player: short effects (several at once) and one looping
// background music. Files are resource names resolved through FileSystem.
// The SDL backend implements it; NullAudioEngine (the default) plays nothing
// but keeps the state, so headless runs behave like a silent machine.
class AudioEngine {
public:
    using EffectId = unsigned;
    static constexpr EffectId kNoEffect = 0;

    virtual ~AudioEngine() = default;

    // pitch 1 = as recorded; pan -1 (left) .. 1 (right); gain 0 .. 1.
    virtual EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Loads the effect and makes its copies at these pitches now: a later
    // play at a pitch within 5 % of one of them plays that copy instead of
    // resampling the effect on the caller's thread. A player without
    // resampling only loads it.
    virtual void preparePitches(const std::string& file, std::span<const float> pitches) {
        (void)pitches;
        preloadEffect(file);
    }
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // The process-wide player; a NullAudioEngine until the host installs one.
    static AudioEngine& get();
    static void install(std::unique_ptr<AudioEngine> engine);
};

}  // namespace platform
