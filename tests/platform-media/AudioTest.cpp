#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/audio/SdlAudioEngine.h"
#include "platform/base/FrameProbe.h"

using namespace platform;

namespace {

// A mono 16-bit WAV of a sine tone.
void writeTone(const std::filesystem::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // A tone of 0.2 s has 4410 frames, which makes 8820 bytes of samples.
    const auto frames = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // Format chunk of 16 bytes: PCM, one channel, frames per second, bytes per second, bytes per
    // frame, bits per sample.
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
        // The cast goes through the signed type first, because converting a negative
        // floating-point value straight to an unsigned type is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    }
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the engine is created. The final 0 keeps a driver that the environment
        // has already chosen.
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
        // The engine goes first, so it is not still using the files when their folder is removed.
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
    // Unloading drops the preloaded effect but does not bar the file: playing it again must still
    // work.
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

namespace {

// How many plays resampled on this thread: the audio_resample phase's runs.
class ResampleCount {
public:
    ResampleCount() {
        FrameProbe::enableOnThisThread(true);
        FrameProbe::Totals ignored;
        FrameProbe::take(ignored);
    }
    ~ResampleCount() { FrameProbe::enableOnThisThread(false); }
    std::uint32_t take() {
        FrameProbe::Totals totals;
        FrameProbe::take(totals);
        return totals.counts[FrameProbe::phase("audio_resample")];
    }
};

// The loudest sample of the mixer's output since the last reset.
struct PeakMeter {
    static void measure(void* self, Uint8* stream, int bytes) {
        auto& meter = *static_cast<PeakMeter*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard<std::mutex> lock(meter.mutex);
        for (int i = 0; i < bytes / 2; ++i) {
            meter.peak = std::max(meter.peak, std::abs(static_cast<int>(samples[i])));
        }
    }
    int take() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(peak, 0);
    }
    std::mutex mutex;
    int peak = 0;
};

}  // namespace

// A pitch prepared when the effect was loaded plays its copy: the play itself
// resamples nothing. A pitch near none of them is still resampled then.
TEST_F(AudioTest, PreparedPitchesPlayWithoutResampling) {
    const float pitches[] = {0.7f, 0.8f, 1.5f};
    engine_->preparePitches(file("click.wav"), pitches);
    ResampleCount resamples;
    struct Case {
        float pitch;
        std::uint32_t resampled;
    };
    for (const Case c : {Case{0.7f, 0}, Case{0.72f, 0}, Case{1.46f, 0}, Case{1, 0}, Case{1.1f, 1},
                         Case{0.5f, 1}}) {
        EXPECT_NE(engine_->playEffect(file("click.wav"), false, c.pitch, 0, 1.5f),
                  AudioEngine::kNoEffect)
            << c.pitch;
        EXPECT_EQ(resamples.take(), c.resampled) << c.pitch;
    }
    // Unloading stops a prepared copy that plays before freeing it.
    engine_->stopAllEffects();
    ASSERT_NE(engine_->playEffect(file("click.wav"), true, 0.8f, 0, 1), AudioEngine::kNoEffect);
    engine_->unloadEffect(file("click.wav"));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A gain above 1 still amplifies, now as the mixer mixes the channel; a gain
// below 1 lowers the volume.
TEST_F(AudioTest, GainScalesWhatTheMixerPlays) {
    PeakMeter meter;
    Mix_SetPostMix(&PeakMeter::measure, &meter);
    const auto peakAt = [&](float gain) {
        engine_->stopAllEffects();
        meter.take();
        engine_->playEffect(file("click.wav"), true, 1, 0, gain);
        // A mixing buffer of the tone itself, not of the silence before it.
        int peak = 0;
        waitFor([&] {
            peak = std::max(peak, meter.take());
            return peak > 0;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return std::max(peak, meter.take());
    };
    const int unity = peakAt(1);
    ASSERT_GT(unity, 7000) << "the tone never reached the mix";
    EXPECT_NEAR(peakAt(1.5f), unity * 1.5, unity * 0.05);
    EXPECT_NEAR(peakAt(0.5f), unity * 0.5, unity * 0.05);
    engine_->stopAllEffects();
    Mix_SetPostMix(nullptr, nullptr);
}
