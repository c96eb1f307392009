/*
 * Stands in for a real player by keeping state instead of producing sound. Effects are logged by
 * file name and given fresh ids, while stopping or pausing them changes nothing. Music is tracked
 * by a file name and a playing flag, which the play, stop, pause and resume calls keep in step.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"

namespace platform {

// Silent player that remembers what it was told (for headless runs and tests).
class NullAudioEngine : public AudioEngine {
public:
    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    float getEffectsVolume() const override { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    // Forgetting the file is what separates stop from pause: a later resume finds no name and
    // stays silent.
    void stopBackgroundMusic() override { musicFile_.clear(), musicPlaying_ = false; }
    void pauseBackgroundMusic() override { musicPlaying_ = false; }
    void resumeBackgroundMusic() override { musicPlaying_ = !musicFile_.empty(); }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    void preloadBackgroundMusic(const std::string&) override {}
    void setBackgroundMusicVolume(float volume) override { musicVolume_ = volume; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    const std::vector<std::string>& getPlayedEffects() const { return played_; }
    const std::string& getMusicFile() const { return musicFile_; }

private:
    // One entry per playEffect() call, in call order and with repeats; it is not trimmed.
    std::vector<std::string> played_;
    // Starts at 1 because 0 is kNoEffect.
    EffectId nextId_ = 1;
    std::string musicFile_;
    bool musicPlaying_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace platform
