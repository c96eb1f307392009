/*
 * Drives CommonAudio against a recording player installed in place of a real one, then checks what
 * reached that player. Effects arrive in one list with file, loop flag, pitch, pan and gain, while
 * music and control requests arrive in order as text in a second list. The on/off switches live in
 * the data store, so some tests write them there directly and expect the audio object to notice.
 * Both lists grow through a test, so a check on one step alone first clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RecordingAudioEngine.h"
#include "TemporaryDataStore.h"
#include "ZUDataHandler.h"
#include "audio/AudioFactory.h"
#include "audio/CommonAudio.h"
#include "components/DataItems.h"

namespace {

using rokka::BackgroundMusic;
using rokka::CommonAudio;
using rokka::SoundEffect;
namespace data = rokka::data;

// A new fixture is built for each test. Its members exist before SetUp runs and outlive TearDown,
// so audio_ is constructed before the recorder is installed and destroyed after it is removed. The
// fixture never deletes player_.
class CommonAudioTest : public testing::Test {
protected:
    void SetUp() override { player_ = RecordingAudioEngine::install(); }
    void TearDown() override { RecordingAudioEngine::uninstall(); }

    TemporaryDataStore store_;
    RecordingAudioEngine* player_ = nullptr;
    // Declared after store_, so it is built once the store exists and destroyed before the store
    // goes.
    CommonAudio audio_;
};

TEST_F(CommonAudioTest, FactoryTypeOneIsTheCommonAudio) {
    // The cast gives null both for a null result and for another type, so this one check covers
    // both.
    EXPECT_NE(dynamic_cast<CommonAudio*>(rokka::AudioFactory::create(1).get()), nullptr);
    EXPECT_EQ(rokka::AudioFactory::create(0), nullptr);
    EXPECT_EQ(rokka::AudioFactory::create(2), nullptr);
}

TEST_F(CommonAudioTest, EachEffectPlaysItsFileOnceAsRecorded) {
    struct Case {
        // A plain number instead of the enum's name: renumbering an effect fails here, and -1 can
        // stand for a value outside the list. 1 and 5 have no row.
        int effect;
        const char* file;  // null: no sound
    };
    const Case cases[] = {
        {0, "button_click.mp3"},
        {2, "win.mp3"},
        {3, "thua.mp3"},
        {4, "bo_qua.mp3"},
        {6, nullptr},
        {7, "chet_may_ne_con.mp3"},
        {8, "chiu_thua_di.mp3"},
        {9, nullptr},
        {10, nullptr},
        {11, nullptr},
        {12, "ho_bao_ha_may.mp3"},
        {13, "may_ha_buoi.mp3"},
        {14, "lau_ba_co_luon.mp3"},
        {15, "le_di.mp3"},
        {16, "ngon_do_di.mp3"},
        {17, "downcards.mp3"},
        {18, "downcardshard.mp3"},
        {19, "downcardssoft.mp3"},
        {20, "dung_lai.mp3"},
        {21, "rut_bai_0.mp3"},
        {22, "rut_bai_1.mp3"},
        {23, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // Without this the second row would find two entries and fail the size check below.
        player_->effects.clear();
        audio_.playSoundEffect(static_cast<SoundEffect>(c.effect));
        if (c.file == nullptr) {
            EXPECT_TRUE(player_->effects.empty());
            continue;
        }
        // Stops the test here on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(player_->effects.size(), 1u);
        const auto& played = player_->effects.front();
        EXPECT_EQ(played.file, c.file);
        EXPECT_FALSE(played.loop);
        EXPECT_EQ(played.pitch, 1.0f);
        EXPECT_EQ(played.pan, 0.0f);
        EXPECT_EQ(played.gain, 1.0f);
    }
}

TEST_F(CommonAudioTest, DealingAndTheTurnChimeVaryWithinTheirRanges) {
    // If draws are even, 400 of them all miss a given tenth of a range with a chance of about
    // 0.9^400, below one in 10^18, so the spread checks do not fail by bad luck.
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        audio_.playSoundEffect(SoundEffect::ChiaBai);
        audio_.playSoundEffect(SoundEffect::ToiLuot);
    }
    ASSERT_EQ(player_->effects.size(), 2u * kDraws);
    struct Range {
        // The limits start crossed so that the first value sets both: adding 1.3 gives low 1.3 and
        // high 1.3. A range that received nothing keeps low at 100 and fails the spread check.
        float low = 100, high = -100;
        void add(float v) { low = std::min(low, v), high = std::max(high, v); }
    };
    Range dealPitch, dealPan, dealGain, chimeGain;
    for (const auto& e : player_->effects) {
        if (e.file == "chia_bai.mp3") {
            dealPitch.add(e.pitch), dealPan.add(e.pan), dealGain.add(e.gain);
        } else {
            ASSERT_EQ(e.file, "toi_luot.mp3");
            EXPECT_EQ(e.pitch, 1.0f);
            EXPECT_EQ(e.pan, 0.0f);
            chimeGain.add(e.gain);
        }
    }
    struct Expect {
        const char* name;
        Range seen;
        float low, high;
    };
    for (const auto& [name, seen, low, high] :
         {Expect{"deal pitch", dealPitch, 0.7f, 1.5f}, Expect{"deal pan", dealPan, -0.2f, 0.2f},
          Expect{"deal gain", dealGain, 1.2f, 1.5f}, Expect{"chime gain", chimeGain, 1.2f, 1.5f}}) {
        SCOPED_TRACE(name);
        EXPECT_GE(seen.low, low);
        EXPECT_LE(seen.high, high);
        // Spread over most of the range, not stuck at one value.
        EXPECT_LT(seen.low, low + (high - low) * 0.1f);
        // For the deal pitch, 0.7 to 1.5, a tenth of the width is 0.08: some draw must lie below
        // 0.78 and some above 1.42.
        EXPECT_GT(seen.high, high - (high - low) * 0.1f);
    }
}

// Loading the effects leaves no play to decode or resample: every effect's
// file is loaded and the dealing sound's copies cover its whole pitch range,
// each drawn pitch within 4 % of one (the player's nearest-copy reach is 5 %).
TEST_F(CommonAudioTest, LoadingTheEffectsPreparesEveryFileAndTheDealingPitches) {
    CommonAudio::preloadEffects();
    std::set<std::string> loaded;
    for (const std::string& call : player_->calls) {
        // Keeps what follows the first space, so "preparePitches chia_bai.mp3" yields
        // "chia_bai.mp3". A call without a space is kept whole, since npos + 1 wraps to 0.
        loaded.insert(call.substr(call.find(' ') + 1));
    }
    for (int effect = 0; effect <= 22; ++effect) {
        for (const char* file : CommonAudio::filesOf(static_cast<SoundEffect>(effect))) {
            EXPECT_TRUE(loaded.count(file)) << file;
        }
    }
    EXPECT_NE(
        std::find(player_->calls.begin(), player_->calls.end(), "preparePitches chia_bai.mp3"),
        player_->calls.end());
    ASSERT_FALSE(player_->prepared.empty());
    for (float pitch = CommonAudio::kDealPitchMin; pitch <= CommonAudio::kDealPitchMax;
         pitch += 0.001f) {
        // A plain search over all copies, so their order does not matter; it needs the list to be
        // non-empty, as asserted above.
        float nearest = player_->prepared.front();
        for (const float prepared : player_->prepared) {
            if (std::abs(prepared - pitch) < std::abs(nearest - pitch)) {
                nearest = prepared;
            }
        }
        // The tolerance grows with the pitch: 0.028 at 0.7 but 0.06 at 1.5, so copies may stand
        // further apart at the high end.
        ASSERT_LE(std::abs(nearest - pitch), pitch * 0.04f) << pitch;
    }
}

TEST_F(CommonAudioTest, RandomEffectComesFromTheList) {
    // An empty list offers nothing to draw, and must lead to silence.
    audio_.playRandomSoundEffectInList({});
    EXPECT_TRUE(player_->effects.empty());
    const std::vector<SoundEffect> taunts{SoundEffect::NgonDoDi, SoundEffect::MayHaBuoi,
                                          SoundEffect::ChiuThuaDi, SoundEffect::HoBaoHaMay,
                                          SoundEffect::ChetMayNeCon};
    std::set<std::string> heard;
    for (int i = 0; i < 200; ++i) {
        audio_.playRandomSoundEffectInList(taunts);
    }
    for (const auto& e : player_->effects) {
        heard.insert(e.file);
    }
    // Comparing whole sets fails both for a taunt never drawn in 200 tries and for a file from
    // outside the list.
    EXPECT_EQ(heard, (std::set<std::string>{"ngon_do_di.mp3", "may_ha_buoi.mp3", "chiu_thua_di.mp3",
                                            "ho_bao_ha_may.mp3", "chet_may_ne_con.mp3"}));
}

TEST_F(CommonAudioTest, SwitchesAreStoredAndSilenceEffects) {
    EXPECT_TRUE(audio_.isSoundEffectEnabled());
    EXPECT_TRUE(audio_.isBackgroundMusicEnabled());
    audio_.setSoundEffectEnabled(false);
    audio_.setBackgroundMusicEnabled(false);
    EXPECT_EQ(player_->calls.front(), "stopAllEffects");
    audio_.playSoundEffect(SoundEffect::ButtonClick);
    audio_.playRandomSoundEffectInList({SoundEffect::Thua});
    EXPECT_TRUE(player_->effects.empty());

    store_.reopen();
    EXPECT_FALSE(zu::get<data::SoundEffectEnabled>());
    EXPECT_FALSE(zu::get<data::BackgroundMusicEnabled>());
    // Built after the store was reopened, it stands for a new start that knows only the stored
    // switches.
    CommonAudio nextLaunch;
    EXPECT_FALSE(nextLaunch.isSoundEffectEnabled());
    nextLaunch.setSoundEffectEnabled(true);
    nextLaunch.playSoundEffect(SoundEffect::ButtonClick);
    // The list was never cleared, so a count of one also confirms that the silenced plays above
    // added nothing.
    EXPECT_EQ(player_->effects.size(), 1u);
    store_.reopen();
    EXPECT_TRUE(zu::get<data::SoundEffectEnabled>());
}

TEST_F(CommonAudioTest, MusicLoopsAtHalfVolumeAndStartsOnlyOnce) {
    audio_.playBackgroundMusic(BackgroundMusic::Background);
    audio_.playBackgroundMusic(BackgroundMusic::Background);  // the home scene entering again
    EXPECT_EQ(player_->calls, (std::vector<std::string>{"playMusic background.mp3 loop"}));
    EXPECT_EQ(player_->musicVolume, 0.5f);
    EXPECT_TRUE(audio_.hasMusicStarted());
}

TEST_F(CommonAudioTest, MusicDisabledAtLaunchStartsWhenEnabledAndResumesAfterwards) {
    // Written past audio_, which already exists, so playing must consult the stored switch at that
    // moment.
    zu::set<data::BackgroundMusicEnabled>(false);
    audio_.playBackgroundMusic(BackgroundMusic::Background);
    EXPECT_TRUE(player_->calls.empty());
    EXPECT_FALSE(audio_.hasMusicStarted());

    // Enabling names no track: the one asked for while music was off has to be remembered.
    audio_.setBackgroundMusicEnabled(true);
    audio_.setBackgroundMusicEnabled(false);
    audio_.setBackgroundMusicEnabled(true);
    // Re-enabled, it carries on where it paused instead of starting over.
    EXPECT_EQ(player_->calls, (std::vector<std::string>{"playMusic background.mp3 loop",
                                                        "pauseMusic", "resumeMusic"}));
    EXPECT_TRUE(player_->playing);
}

TEST_F(CommonAudioTest, StoppedMusicStartsAfreshWhenEnabledAgain) {
    audio_.playBackgroundMusic(BackgroundMusic::Background);
    audio_.stopBackgroundMusic();
    // Stopping must forget that music had started, or enabling would resume it as in the previous
    // test.
    audio_.setBackgroundMusicEnabled(false);
    audio_.setBackgroundMusicEnabled(true);
    EXPECT_EQ(player_->calls.back(), "playMusic background.mp3 loop");
    EXPECT_TRUE(player_->playing);
}

TEST_F(CommonAudioTest, BackgroundPausesAndForegroundResumesOnlyEnabledMusic) {
    audio_.playBackgroundMusic(BackgroundMusic::Background);
    player_->calls.clear();
    audio_.pause();
    EXPECT_EQ(player_->calls, (std::vector<std::string>{"pauseMusic", "stopAllEffects"}));
    audio_.resume();
    EXPECT_EQ(player_->calls.back(), "resumeMusic");
    EXPECT_TRUE(player_->playing);

    audio_.pause();
    // Switched off while paused, so resume has to read the switch again instead of trusting what
    // was playing before.
    zu::set<data::BackgroundMusicEnabled>(false);
    player_->calls.clear();
    audio_.resume();
    EXPECT_TRUE(player_->calls.empty());
    EXPECT_FALSE(player_->playing);
}

TEST_F(CommonAudioTest, UnknownMusicIsReportedAndRemembered) {
    // Set up before the call so that the report lands in it.
    AssertionRecorder assertions("Classes/audio/CommonAudio");
    audio_.playBackgroundMusic(static_cast<BackgroundMusic>(3));
    EXPECT_TRUE(player_->calls.empty());
    ASSERT_EQ(assertions.count(), 1u);
    EXPECT_NE(assertions.lines().front().find("function:playBackgroundMusic"), std::string::npos);
    EXPECT_EQ(audio_.getCurrentMusic(), static_cast<BackgroundMusic>(3));
}

}  // namespace
