/*
 * Keeps what a test needs to read back about audio use without making a sound: effects become
 * structured entries with their settings, while music, preload, pitch and whole-group calls become
 * short text lines. The music methods also keep a small playing state, changed by play, pause,
 * resume and stop alone, so it never ends by itself. A test calls install(), reads the public
 * fields through the pointer it gets, and finishes with uninstall().
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioEngine.h"

// An audio player that writes down every call, installed as the process-wide
// player while it lives (the silent player comes back afterwards).
class RecordingAudioEngine : public platform::AudioEngine {
public:
    struct Effect {
        std::string file;
        bool loop;
        float pitch, pan, gain;
    };

    static RecordingAudioEngine* install() {
        auto engine = std::make_unique<RecordingAudioEngine>();
        // The plain pointer is taken before the move, which leaves engine empty. It doesn't own
        // the player, so the caller must not delete it.
        auto* raw = engine.get();
        platform::AudioEngine::install(std::move(engine));
        return raw;
    }
    static void uninstall() {
        platform::AudioEngine::install(std::make_unique<platform::NullAudioEngine>());
    }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        effects.push_back({file, loop, pitch, pan, gain});
        // Ids are the count after the push, so the first effect gets 1 and effect n sits at
        // effects[n - 1]. Clearing effects starts the ids again at 1.
        return static_cast<EffectId>(effects.size());
    }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
    void preloadEffect(const std::string& file) override {
        calls.push_back("preloadEffect " + file);
    }
    void preparePitches(const std::string& file, std::span<const float> pitches) override {
        calls.push_back("preparePitches " + file);
        // The values are copied because a span only borrows them; the earlier list is replaced,
        // not extended.
        prepared.assign(pitches.begin(), pitches.end());
    }
    void unloadEffect(const std::string&) override {}
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1; }

    void playBackgroundMusic(const std::string& file, bool loop) override {
        calls.push_back("playMusic " + file + (loop ? " loop" : ""));
        musicFile = file;
        playing = true;
    }
    void stopBackgroundMusic() override {
        calls.push_back("stopMusic");
        musicFile.clear();
        playing = false;
    }
    void pauseBackgroundMusic() override {
        calls.push_back("pauseMusic");
        playing = false;
    }
    void resumeBackgroundMusic() override {
        calls.push_back("resumeMusic");
        // Music resumes only if a file is remembered: pausing keeps musicFile, stopping clears it,
        // so a resume after a stop is logged but leaves playing false.
        playing = !musicFile.empty();
    }
    bool isBackgroundMusicPlaying() const override { return playing; }
    void preloadBackgroundMusic(const std::string& file) override {
        calls.push_back("preloadMusic " + file);
    }
    void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }
    float getBackgroundMusicVolume() const override { return musicVolume; }

    std::vector<Effect> effects;
    std::vector<std::string> calls;  // everything but effects and volumes, in order
    std::vector<float> prepared;     // the pitches last prepared
    std::string musicFile;
    bool playing = false;
    float musicVolume = 1;
};
