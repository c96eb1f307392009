#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// The audio player on SDL_mixer. Effects are decoded once per file and mixed
// on 32 channels; a pitch other than 1 plays a resampled copy of the effect
// (so it also changes its length): the copy prepared for the nearest pitch
// (preparePitches), or else one made for that play. A gain above 1 amplifies
// (clipped) on the mixer's thread as the channel is mixed, so no play copies
// samples for it. Music streams from memory. Files come through the file
// layer.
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
    void preparePitches(const std::string& file, std::span<const float> pitches) override;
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
        // Read by the mixer's thread while the channel plays; written only
        // while it is silent.
        float gain = 1;
    };
    // A decoded effect and its copies at prepared pitches, by pitch.
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::pair<float, Mix_Chunk*>> pitched;
    };

    SdlAudioEngine() = default;
    Effect* effectFor(const std::string& file);
    // The prepared copy for a pitch within 5 % of its own, if any.
    static Mix_Chunk* preparedFor(const Effect& effect, float pitch);
    Mix_Chunk* resampled(const Mix_Chunk& source, float pitch) const;
    // A channel that plays nothing, or -1.
    static int silentChannel();
    static void freeEffect(Effect& effect);
    void releaseFinished();
    bool loadMusic(const std::string& file);
    void freeMusic();

    int frequency_ = 44100;
    std::uint16_t format_ = 0;
    int outputChannels_ = 2;
    std::unordered_map<std::string, Effect> effects_;
    std::array<Channel, kChannels> channels_{};
    EffectId nextId_ = 1;
    float effectsVolume_ = 1;

    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::vector<std::uint8_t> musicBytes_;
    float musicVolume_ = 1;
};

}  // namespace platform
