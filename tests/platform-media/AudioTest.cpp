#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "platform/audio/SdlAudioEngine.h"

using namespace platform;

namespace {

// A mono 16-bit WAV of a sine tone.
void writeTone(const std::filesystem::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    }
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // ctest runs the cases in parallel: one folder each.
        dir_ = std::filesystem::temp_directory_path() /
               ("rokka-audio-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        writeTone(dir_ / "click.wav", 0.2);
        writeTone(dir_ / "music.wav", 5);
        engine_ = SdlAudioEngine::create();
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string file(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::unique_ptr<SdlAudioEngine> engine_;
};

}  // namespace

TEST_F(AudioTest, EffectsPlayWithPitchPanAndGain) {
    engine_->preloadEffect(file("click.wav"));
    struct Case {
        float pitch, pan, gain;
    };
    for (const Case c :
         {Case{1, 0, 1}, Case{0.7f, -0.2f, 1.2f}, Case{1.5f, 0.2f, 1.5f}, Case{1, 1, 0.5f}}) {
        EXPECT_NE(engine_->playEffect(file("click.wav"), false, c.pitch, c.pan, c.gain),
                  AudioEngine::kNoEffect)
            << c.pitch << " " << c.pan << " " << c.gain;
    }
    const auto looping = engine_->playEffect(file("click.wav"), true, 1, 0, 1);
    EXPECT_NE(looping, AudioEngine::kNoEffect);
    engine_->stopEffect(looping);
    engine_->stopAllEffects();
    // A missing file plays nothing.
    EXPECT_EQ(engine_->playEffect(file("none.wav"), false, 1, 0, 1), AudioEngine::kNoEffect);
    engine_->unloadEffect(file("click.wav"));
    EXPECT_NE(engine_->playEffect(file("click.wav"), false, 1, 0, 1), AudioEngine::kNoEffect);
}

// Waits for `done` while the mixer thread, which a loaded machine may leave
// without a core for a while, gets round to it; false after ten seconds.
bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(AudioTest, MusicPausesAndResumesWhereItStopped) {
    engine_->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(engine_->getBackgroundMusicVolume(), 0.5f);
    engine_->playBackgroundMusic(file("music.wav"), true);
    EXPECT_TRUE(engine_->isBackgroundMusicPlaying());
    const auto position = [this] { return engine_->getBackgroundMusicPosition(); };
    ASSERT_TRUE(waitFor([&] { return position() > 0.5; })) << "the music never played";

    engine_->pauseBackgroundMusic();
    EXPECT_FALSE(engine_->isBackgroundMusicPlaying());
    const double paused = position();
    // The mixer mixes on while the music is paused: an effect of 0.2 s plays
    // to its end meanwhile, and the music has not moved.
    ASSERT_NE(engine_->playEffect(file("click.wav"), false, 1, 0, 1), AudioEngine::kNoEffect);
    ASSERT_TRUE(waitFor([] { return Mix_Playing(-1) == 0; })) << "the effect never ended";
    EXPECT_NEAR(position(), paused, 0.03);

    const auto resumedAt = std::chrono::steady_clock::now();
    engine_->resumeBackgroundMusic();
    EXPECT_TRUE(engine_->isBackgroundMusicPlaying());
    // It goes on from where it stopped: never back near the start on the way,
    // and never further than the time that really passed and a mixing buffer
    // or two.
    double lowest = paused;
    ASSERT_TRUE(waitFor([&] {
        lowest = std::min(lowest, position());
        return position() > paused + 0.2;
    })) << "the music did not go on";
    const double resumed = position();
    const double playedFor =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - resumedAt).count();
    EXPECT_GT(lowest, paused - 0.03);
    EXPECT_LT(resumed, paused + playedFor + 0.3);

    engine_->stopBackgroundMusic();
    EXPECT_FALSE(engine_->isBackgroundMusicPlaying());
    // Missing music leaves the player silent.
    engine_->playBackgroundMusic(file("none.mp3"), true);
    EXPECT_FALSE(engine_->isBackgroundMusicPlaying());
}
