// Plays every sound of the game through the platform's audio player on
// SDL_mixer's dummy driver, found by name through the game's search paths,
// with the extreme pitch and gain settings the audio service uses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content_files.h"
#include "platform/audio/SdlAudioEngine.h"
#include "platform/files/FileSystem.h"

namespace {

using platform::AudioEngine;
using platform::FileSystem;
using platform::SdlAudioEngine;

class AudioLayer : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        FileSystem* fs = FileSystem::getInstance();
        fs->setResourceRoot(ROKKA_RESOURCES_DIR);
        fs->setSearchPaths({"Resources-main", "Resources-main/sound"});
        engine_ = SdlAudioEngine::create();
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        FileSystem::destroyInstance();
    }
    std::unique_ptr<SdlAudioEngine> engine_;
};

TEST_F(AudioLayer, PlaysEveryEffectAtTheSettingsTheGameUses) {
    struct Setting {
        float pitch, pan, gain;
    };
    // Plain, and the ends of the random ranges of dealing and the turn chime.
    const Setting settings[] = {{1.0f, 0, 1.0f}, {0.7f, -0.2f, 1.2f}, {1.5f, 0.2f, 1.5f}};
    for (const std::string& name : content::soundFileNames()) {
        if (name == "background.mp3") {
            continue;
        }
        engine_->preloadEffect(name);
        for (const Setting& s : settings) {
            AudioEngine::EffectId id = engine_->playEffect(name, false, s.pitch, s.pan, s.gain);
            EXPECT_NE(id, AudioEngine::kNoEffect) << name << " at pitch " << s.pitch;
        }
        engine_->stopAllEffects();
    }
}

TEST_F(AudioLayer, MusicLoopsPausesAndResumes) {
    engine_->setBackgroundMusicVolume(0.5f);
    engine_->playBackgroundMusic("background.mp3", true);
    EXPECT_TRUE(engine_->isBackgroundMusicPlaying());
    engine_->pauseBackgroundMusic();
    EXPECT_FALSE(engine_->isBackgroundMusicPlaying());
    engine_->resumeBackgroundMusic();
    EXPECT_TRUE(engine_->isBackgroundMusicPlaying());
    engine_->stopBackgroundMusic();
    EXPECT_FALSE(engine_->isBackgroundMusicPlaying());
}

}  // namespace
