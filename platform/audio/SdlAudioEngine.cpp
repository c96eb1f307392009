/*
 * Plays short effects and one background music through SDL_mixer. A play first frees the copies of
 * finished channels, finds or decodes the effect, takes a silent channel and picks the samples:
 * the original, a prepared pitch copy, or a fresh copy that the channel's slot then owns. Samples
 * may be freed only when no channel reads them, so channels are halted or found silent before any
 * free. Effects stay in a map by file until unloaded, while music has one slot whose file bytes
 * must outlive it.
 */
#include "platform/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {

namespace {

const FrameProbe::Phase kAudioPhase = FrameProbe::phase("audio");
const FrameProbe::Phase kAudioDecodePhase = FrameProbe::phase("audio_decode");
const FrameProbe::Phase kAudioResamplePhase = FrameProbe::phase("audio_resample");
const FrameProbe::Phase kAudioReleasePhase = FrameProbe::phase("audio_release");

// Prepared pitch copies serve plays within this share of their pitch.
constexpr float kPitchTolerance = 0.05f;

// The mixer's effect of a gain above 1 on 16-bit samples, clipped.
void amplify(int /*channel*/, void* stream, int bytes, void* gain) {
    auto* samples = static_cast<std::int16_t*>(stream);
    const double factor = *static_cast<const float*>(gain);
    for (int i = 0; i < bytes / static_cast<int>(sizeof(std::int16_t)); ++i) {
        // Clipping matters because a plain cast would not saturate: a sample of 20000 at gain 2
        // gives 40000 and is held at 32767.
        samples[i] = static_cast<std::int16_t>(std::clamp(samples[i] * factor, -32768.0, 32767.0));
    }
}

// Maps 0 .. 1 to the mixer's 0 .. 128, rounded to nearest, so 0.5 becomes 64.
int toMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints every step of a failed device search to standard error (eight
// lines on a machine without sound); they are debug lines here, and the outcome
// is the one line create() logs.
void alsaToDebugLog(const char* file, int line, const char* function, int, const char* format,
                    ...) {
    // Checked here as well as in the logger, so that dropped messages are not formatted first.
    // Longer messages are cut to fit the buffer.
    if (platform::log::getLevel() > platform::log::Level::Debug) {
        return;
    }
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    log::debug("ALSA %s:%d (%s): %s", file, line, function, text);
}

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create() {
    snd_lib_error_set_handler(alsaToDebugLog);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("Audio: no audio subsystem (%s); playing nothing", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz holds about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::warning("Audio: no audio device (%s); playing nothing", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Constructed only once the device is open, because the destructor closes the device and the
    // subsystem. The failure paths above undo just what they had started.
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    // The opened format is read back because resampling and amplifying handle only signed 16-bit
    // samples and need the real channel count.
    Mix_QuerySpec(&engine->frequency_, &engine->format_, &engine->outputChannels_);
    Mix_AllocateChannels(kChannels);
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Everything is halted first, since the mixer's thread reads the chunks and the music bytes
    // freed below. The device closes after the last of them is gone.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Channel& c : channels_) {
        if (c.owned) {
            Mix_FreeChunk(c.owned);
        }
    }
    for (auto& [file, effect] : effects_) {
        freeEffect(effect);
    }
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached effect or decodes it now, on the caller's thread. A failure is not
// remembered, so the next request reads the file again. The pointer stays valid while other
// effects are added, because the map does not move its elements, and ends with unloadEffect.
SdlAudioEngine::Effect* SdlAudioEngine::effectFor(const std::string& file) {
    if (const auto found = effects_.find(file); found != effects_.end()) {
        return &found->second;
    }
    FrameProbe::Scope timed(kAudioDecodePhase);
    const auto bytes = FileSystem::getInstance()->readBytes(file);
    if (!bytes || bytes->empty()) {
        log::error("Audio: no sound %s", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the loader close the stream, also on failure. The chunk holds decoded samples of
    // its own, so the file bytes can go when this method returns.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        log::error("Audio: sound %s does not decode: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    Effect& effect = effects_[file];
    effect.chunk = chunk;
    return &effect;
}

void SdlAudioEngine::freeEffect(Effect& effect) {
    for (auto& [pitch, chunk] : effect.pitched) {
        Mix_FreeChunk(chunk);
    }
    effect.pitched.clear();
    Mix_FreeChunk(effect.chunk);
    effect.chunk = nullptr;
}

Mix_Chunk* SdlAudioEngine::preparedFor(const Effect& effect, float pitch) {
    Mix_Chunk* nearest = nullptr;
    // The tolerance is a share of the requested pitch and then shrinks to the best match so far.
    // For pitch 1.5 it starts at 0.075: a copy at 1.45 is accepted and narrows it to 0.05, then
    // one at 1.52 replaces it.
    float distance = pitch * kPitchTolerance;
    for (const auto& [prepared, chunk] : effect.pitched) {
        if (std::fabs(prepared - pitch) <= distance) {
            distance = std::fabs(prepared - pitch);
            nearest = chunk;
        }
    }
    return nearest;
}

// Makes a new chunk by linear interpolation between neighbouring frames, which the caller must
// free. Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000. Returns null for another sample
// format, for fewer than two frames or when memory runs out.
Mix_Chunk* SdlAudioEngine::resampled(const Mix_Chunk& source, float pitch) const {
    if (format_ != AUDIO_S16SYS || outputChannels_ <= 0) {
        return nullptr;
    }
    const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
    const std::size_t frames = source.alen / (sizeof(std::int16_t) * outputChannels_);
    const std::size_t outFrames = static_cast<std::size_t>(frames / pitch);
    if (frames < 2 || outFrames == 0) {
        return nullptr;
    }
    const std::size_t bytes = outFrames * outputChannels_ * sizeof(std::int16_t);
    auto* out = static_cast<std::int16_t*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (out == nullptr || chunk == nullptr) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = f * static_cast<double>(pitch);
        // Stopping at frames - 2 keeps i + 1 inside the source. With 1000 frames at pitch 0.25 the
        // last position is 999.75: i becomes 998 and t is cut from 1.75 to 1, which repeats the
        // final frame.
        const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 2);
        const double t = std::min(1.0, at - i);
        for (int c = 0; c < outputChannels_; ++c) {
            const double a = in[i * outputChannels_ + c];
            const double b = in[(i + 1) * outputChannels_ + c];
            const double v = a + (b - a) * t;
            out[f * outputChannels_ + c] =
                static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
        }
    }
    // Marks the samples as owned by the chunk, so Mix_FreeChunk releases them too. That is why
    // they come from SDL_malloc.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// Frees copies by polling rather than from a mixer callback, so a finished copy stays in memory
// until the next play or stop. A paused channel still counts as playing and keeps its copy.
void SdlAudioEngine::releaseFinished() {
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[static_cast<std::size_t>(i)];
        if (c.id != kNoEffect && Mix_Playing(i) == 0) {
            if (c.owned) {
                Mix_FreeChunk(c.owned);
            }
            c = {};
        }
    }
}

AudioEngine::EffectId SdlAudioEngine::playEffect(const std::string& file, bool loop, float pitch,
                                                 float pan, float gain) {
    FrameProbe::Scope timed(kAudioPhase);
    {
        FrameProbe::Scope releasing(kAudioReleasePhase);
        releaseFinished();
    }
    Effect* effect = effectFor(file);
    if (effect == nullptr) {
        return kNoEffect;
    }
    const int channel = silentChannel();
    if (channel < 0) {
        log::warning("Audio: no free channel for %s", file.c_str());
        return kNoEffect;
    }
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    gain = std::max(0.0f, gain);
    Mix_Chunk* sound = effect->chunk;
    Mix_Chunk* copy = nullptr;
    // Pitches this close to 1 play the original. If no copy can be made, the effect plays at its
    // recorded pitch rather than not at all.
    if (std::fabs(pitch - 1) > 0.001f) {
        if (Mix_Chunk* prepared = preparedFor(*effect, pitch)) {
            sound = prepared;
        } else {
            FrameProbe::Scope resampling(kAudioResamplePhase);
            copy = resampled(*effect->chunk, pitch);
            sound = copy ? copy : sound;
        }
    }
    // The channel is silent: its effects, volume and panning are set before
    // the mixer reads it, so no buffer plays without them.
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // A channel can finish between releaseFinished and silentChannel. Its slot then still owns a
    // copy, which would leak when overwritten.
    if (slot.owned) {
        Mix_FreeChunk(slot.owned);
    }
    // The gain is split in two: the part above 1 goes to amplify, the rest to the channel volume.
    // Gain 2.5 gives a factor of 2.5 at full volume, gain 0.5 a factor of 1 and half volume. The
    // mixer keeps a pointer to slot.gain, so the slot must not move.
    slot = {kNoEffect, copy, std::max(gain, 1.0f)};
    if (slot.gain > 1.001f && format_ == AUDIO_S16SYS) {
        Mix_RegisterEffect(channel, amplify, nullptr, &slot.gain);
    }
    Mix_Volume(channel, toMixerVolume(effectsVolume_ * std::min(gain, 1.0f)));
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the opposite side: pan 0.5 gives left 128 and right 255, and the centre
    // leaves both at 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * (pan > 0 ? 1 - pan : 1))),
                   static_cast<Uint8>(std::lround(255 * (pan < 0 ? 1 + pan : 1))));
    if (Mix_PlayChannel(channel, sound, loop ? -1 : 0) != channel) {
        Mix_UnregisterAllEffects(channel);
        if (copy) {
            Mix_FreeChunk(copy);
        }
        slot = {};
        log::warning("Audio: %s does not play: %s", file.c_str(), Mix_GetError());
        return kNoEffect;
    }
    // An id is given only to a sound that started. When the counter wraps to 0 it skips that
    // value, which means no effect.
    slot.id = nextId_++;
    if (nextId_ == kNoEffect) {
        ++nextId_;
    }
    return slot.id;
}

void SdlAudioEngine::stopEffect(EffectId id) {
    for (int i = 0; i < kChannels; ++i) {
        // Idle slots hold kNoEffect, so without the second test that id would match all of them.
        if (channels_[static_cast<std::size_t>(i)].id == id && id != kNoEffect) {
            Mix_HaltChannel(i);
        }
    }
    releaseFinished();
}

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    releaseFinished();
}

void SdlAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

// Only the mixer is asked, so the slot of the returned channel may still own a copy. Paused
// channels are not offered.
int SdlAudioEngine::silentChannel() {
    for (int i = 0; i < kChannels; ++i) {
        if (Mix_Playing(i) == 0) {
            return i;
        }
    }
    return -1;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    effectFor(file);
}

void SdlAudioEngine::preparePitches(const std::string& file, std::span<const float> pitches) {
    Effect* effect = effectFor(file);
    if (effect == nullptr) {
        return;
    }
    FrameProbe::Scope resampling(kAudioResamplePhase);
    for (float pitch : pitches) {
        // Clamped as in playEffect, so the stored pitches lie in the range it looks up. Requests
        // for 0.1 and 0.25 both become 0.25, and the second is skipped.
        pitch = std::clamp(pitch, 0.25f, 4.0f);
        if (std::fabs(pitch - 1) <= 0.001f ||
            std::any_of(effect->pitched.begin(), effect->pitched.end(),
                        [pitch](const auto& p) { return p.first == pitch; })) {
            continue;
        }
        if (Mix_Chunk* copy = resampled(*effect->chunk, pitch)) {
            effect->pitched.emplace_back(pitch, copy);
        }
    }
}

void SdlAudioEngine::unloadEffect(const std::string& file) {
    const auto found = effects_.find(file);
    if (found == effects_.end()) {
        return;
    }
    // Stop the channels that play it or a copy of it before freeing the samples.
    Effect& effect = found->second;
    for (int i = 0; i < kChannels; ++i) {
        // The mixer remembers a channel's last chunk after it ends, so the chunk is asked for only
        // while the channel plays. A channel playing a copy owned by its slot is not matched and
        // plays on, since those samples are not freed here.
        const Mix_Chunk* playing = Mix_Playing(i) ? Mix_GetChunk(i) : nullptr;
        if (playing != nullptr &&
            (playing == effect.chunk ||
             std::any_of(effect.pitched.begin(), effect.pitched.end(),
                         [playing](const auto& p) { return p.second == playing; }))) {
            Mix_HaltChannel(i);
        }
    }
    freeEffect(effect);
    effects_.erase(found);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

// The same file is kept as loaded. A new one is read before the old music is halted, so a missing
// file leaves the current music playing, while one that does not decode leaves none loaded.
bool SdlAudioEngine::loadMusic(const std::string& file) {
    if (music_ && file == musicFile_) {
        return true;
    }
    FrameProbe::Scope timed(kAudioDecodePhase);
    auto bytes = FileSystem::getInstance()->readBytes(file);
    if (!bytes || bytes->empty()) {
        log::error("Audio: no music %s", file.c_str());
        return false;
    }
    Mix_HaltMusic();
    freeMusic();
    // Music is decoded while it plays, reading from these bytes, so they are kept in a member and
    // must not change until the music is freed.
    musicBytes_ = std::move(*bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (music_ == nullptr) {
        log::error("Audio: music %s does not decode: %s", file.c_str(), Mix_GetError());
        musicBytes_.clear();
        return false;
    }
    musicFile_ = file;
    return true;
}

void SdlAudioEngine::freeMusic() {
    if (music_) {
        // The music goes before the bytes it reads from.
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicFile_.clear();
    musicBytes_.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!loadMusic(file)) {
        return;
    }
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
    // Unlike the loop count of an effect, where 0 means once, music takes 1 for a single play.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log::error("Audio: music %s does not play: %s", file.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
}
void SdlAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void SdlAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& file) {
    loadMusic(file);
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

double SdlAudioEngine::getBackgroundMusicPosition() const {
    return music_ ? Mix_GetMusicPosition(music_) : -1;
}

}  // namespace platform
