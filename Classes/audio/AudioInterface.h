#pragma once

#include <string>
#include <vector>

#include "audio/SoundEffect.h"

namespace rokka {

// The game's sound: effects and one looping music, each behind a stored switch.
class AudioInterface {
public:
    virtual ~AudioInterface() = default;

    virtual bool isSoundEffectEnabled() = 0;
    virtual void setSoundEffectEnabled(bool enabled) = 0;
    virtual void playSoundEffect(SoundEffect effect) = 0;
    virtual void playRandomSoundEffectInList(const std::vector<SoundEffect>& effects) = 0;
    virtual void stopAllSoundEffects() = 0;
    virtual bool isBackgroundMusicEnabled() = 0;
    virtual void setBackgroundMusicEnabled(bool enabled) = 0;
    virtual void playBackgroundMusic(BackgroundMusic music) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Going to the background and coming back.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void preloadSoundEffect(const std::string& file) = 0;
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
};

}  // namespace rokka
