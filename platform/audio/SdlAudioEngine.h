#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// The audio player on SDL_mixer. Effects are decoded once per file and mixed
// on 32 channels; a pitch other than 1 resamples a copy of the effect (so it
// also changes its length), and a gain above 1 amplifies that copy (clipped).
// Music streams from memory. Files come through the file layer.
class SdlAudioEngine : public AudioEngine {
public:
    // Null (logged) when no audio device opens; the host then keeps the
    // silent player. SDL_AUDIODRIVER=dummy opens a device that plays nothing.
    static std::unique_ptr<SdlAudioEngine> create();
    ~SdlAudioEngine() override;

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const override;
    void preloadBackgroundMusic(const std::string& file) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    // Seconds into the music, or -1 when unknown.
    double getBackgroundMusicPosition() const;

private:
    static constexpr int kChannels = 32;
    struct Channel {
        EffectId id = kNoEffect;
        Mix_Chunk* owned = nullptr;  // a resampled copy, freed once the channel is done
    };

    SdlAudioEngine() = default;
    Mix_Chunk* chunkFor(const std::string& file);
    Mix_Chunk* processed(const Mix_Chunk& source, float pitch, float gain) const;
    void releaseFinished();
    bool loadMusic(const std::string& file);
    void freeMusic();

    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int outputChannels_ = 2;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::array<Channel, kChannels> channels_{};
    EffectId nextId_ = 1;
    float effectsVolume_ = 1;

    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::vector<std::uint8_t> musicBytes_;
    float musicVolume_ = 1;
};

}  // namespace platform
