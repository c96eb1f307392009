#pragma once

#include <span>
#include <string>

#include "audio/AudioInterface.h"

namespace rokka {

// The game's audio service on the platform's audio player. Its two switches
// are data items 5 (effects) and 10 (music). Dealing (effect 1) varies pitch,
// pan and gain at random, the turn chime (effect 5) only its gain, so repeats
// do not sound mechanical. Main thread only.
class CommonAudio : public AudioInterface {
public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kDealPitchMin = 0.7f, kDealPitchMax = 1.5f;
    static constexpr float kDealPanMin = -0.2f, kDealPanMax = 0.2f;
    static constexpr float kLoudGainMin = 1.2f, kLoudGainMax = 1.5f;
    // The dealing sound's copies made when the effects are loaded, every
    // 0.05 of pitch over its range: each drawn pitch plays the nearest one
    // (within 4 %), so no deal resamples while the table moves.
    static constexpr int kDealPitchSteps = 17;

    // The files an effect draws from; empty for numbers without a sound.
    static std::span<const char* const> filesOf(SoundEffect effect);
    // Null for a value that is no music.
    static const char* fileOf(BackgroundMusic music);

    bool isSoundEffectEnabled() override;
    // Turning effects off also stops those playing.
    void setSoundEffectEnabled(bool enabled) override;
    void playSoundEffect(SoundEffect effect) override;
    // One entry at random; nothing for an empty list.
    void playRandomSoundEffectInList(const std::vector<SoundEffect>& effects) override;
    void stopAllSoundEffects() override;

    bool isBackgroundMusicEnabled() override;
    // On: starts the current music the first time, resumes it afterwards.
    // Off: pauses it.
    void setBackgroundMusicEnabled(bool enabled) override;
    // Remembers the music; while music is on, loops it at kMusicVolume unless
    // the player already plays music.
    void playBackgroundMusic(BackgroundMusic music) override;
    // Stopped music starts afresh when music is next turned on.
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

    // Background: music paused, effects stopped. Foreground: music resumed if on.
    void pause() override;
    void resume() override;

    void preloadSoundEffect(const std::string& file) override;
    // Decodes every effect and prepares the dealing sound's pitches, so that
    // no play decodes or resamples (startup calls it once the player is in).
    static void preloadEffects();
    void preloadBackgroundMusic(const std::string& file) override;

    // The volumes the player chose (data items 41 and 42, percent) as the
    // player's music volume and an effect's gain factor.
    static float musicVolume();
    static float effectsGain();
    // Gives the player the chosen music volume now (the settings call it).
    static void applyVolumes();

    bool hasMusicStarted() const { return musicStarted_; }
    BackgroundMusic getCurrentMusic() const { return currentMusic_; }

private:
    bool musicStarted_ = false;
    BackgroundMusic currentMusic_ = BackgroundMusic::Background;
};

}  // namespace rokka
