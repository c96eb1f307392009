/*
 * Turns effect numbers and music values into file names and plays them on the platform's shared
 * audio player. The switches and volume percentages are read from the stored data at each use, so
 * the object itself holds just the current music and whether it has been started. An effect passes
 * the switch, the file lookup and the random draw before its gain is scaled; music passes the
 * switch and the player's own state. Preloading walks the same two tables as playing.
 */
#include "audio/CommonAudio.h"

#include <algorithm>
#include <array>

#include "ZUAssert.h"
#include "ZUDataHandler.h"
#include "components/DataItems.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/audio/CommonAudio";

platform::AudioEngine& player() {
    return platform::AudioEngine::get();
}

// The dealing sound draws from a list, so deals of several cards vary.
constexpr const char* kDealingFiles[] = {"chia_bai.mp3"};

struct EffectFile {
    SoundEffect effect;
    const char* file;
};

// ChiaBai has no row because filesOf answers it from kDealingFiles before searching here. An
// effect found in neither table is silent.
constexpr EffectFile kEffectFiles[] = {
    {SoundEffect::ButtonClick, "button_click.mp3"},
    {SoundEffect::Win, "win.mp3"},
    {SoundEffect::Thua, "thua.mp3"},
    {SoundEffect::BoQua, "bo_qua.mp3"},
    {SoundEffect::ToiLuot, "toi_luot.mp3"},
    {SoundEffect::ChetMayNeCon, "chet_may_ne_con.mp3"},
    {SoundEffect::ChiuThuaDi, "chiu_thua_di.mp3"},
    {SoundEffect::HoBaoHaMay, "ho_bao_ha_may.mp3"},
    {SoundEffect::MayHaBuoi, "may_ha_buoi.mp3"},
    {SoundEffect::LauBaCoLuon, "lau_ba_co_luon.mp3"},
    {SoundEffect::LeDi, "le_di.mp3"},
    {SoundEffect::NgonDoDi, "ngon_do_di.mp3"},
    {SoundEffect::DownCards, "downcards.mp3"},
    {SoundEffect::DownCardsHard, "downcardshard.mp3"},
    {SoundEffect::DownCardsSoft, "downcardssoft.mp3"},
    {SoundEffect::DungLai, "dung_lai.mp3"},
    {SoundEffect::RutBai0, "rut_bai_0.mp3"},
    {SoundEffect::RutBai1, "rut_bai_1.mp3"},
};

}  // namespace

std::span<const char* const> CommonAudio::filesOf(SoundEffect effect) {
    if (effect == SoundEffect::ChiaBai) {
        return kDealingFiles;
    }
    for (const auto& entry : kEffectFiles) {
        if (entry.effect == effect) {
            // The span points into the static table, so it outlives this call; entry has to stay a
            // reference, as a copy would be gone after the return.
            return {&entry.file, 1};
        }
    }
    return {};
}

const char* CommonAudio::fileOf(BackgroundMusic music) {
    return music == BackgroundMusic::Background ? "background.mp3" : nullptr;
}

namespace {

float percentOf(unsigned percent) {
    // Clamped before dividing: a stored 250 gives 1.0, not 2.5.
    return static_cast<float>(std::min(percent, 100u)) / 100.0f;
}

}  // namespace

float CommonAudio::musicVolume() {
    // With 60 percent chosen the result is 0.5 * 0.6 = 0.3; kMusicVolume is the ceiling, reached
    // at 100 percent.
    return kMusicVolume * percentOf(zu::get<data::MusicVolume>());
}

float CommonAudio::effectsGain() {
    return percentOf(zu::get<data::EffectsVolume>());
}

void CommonAudio::applyVolumes() {
    // Only music needs this push: effectsGain is read anew whenever an effect starts.
    player().setBackgroundMusicVolume(musicVolume());
}

bool CommonAudio::isSoundEffectEnabled() {
    return zu::get<data::SoundEffectEnabled>();
}

void CommonAudio::setSoundEffectEnabled(bool enabled) {
    zu::set<data::SoundEffectEnabled>(enabled);
    if (!enabled) {
        stopAllSoundEffects();
    }
}

void CommonAudio::playSoundEffect(SoundEffect effect) {
    if (!isSoundEffectEnabled()) {
        return;
    }
    const auto choices = filesOf(effect);
    if (choices.empty()) {
        return;
    }
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    const char* file = choices.front();
    if (effect == SoundEffect::ChiaBai) {
        // The empty check above keeps size() - 1 from wrapping round to a huge index.
        file = choices[platform::random<std::size_t>(0, choices.size() - 1)];
        pitch = platform::randomFloat(kDealPitchMin, kDealPitchMax);
        pan = platform::randomFloat(kDealPanMin, kDealPanMax);
        gain = platform::randomFloat(kLoudGainMin, kLoudGainMax);
    } else if (effect == SoundEffect::ToiLuot) {
        gain = platform::randomFloat(kLoudGainMin, kLoudGainMax);
    }
    // The drawn gain and the player's choice multiply: 1.4 at 50 percent goes out as 0.7, while at
    // 100 percent a loud draw stays above 1.
    player().playEffect(file, false, pitch, pan, gain * effectsGain());
}

void CommonAudio::playRandomSoundEffectInList(const std::vector<SoundEffect>& effects) {
    if (effects.empty()) {
        return;
    }
    // Going through playSoundEffect keeps the switch in force. An effect listed twice is twice as
    // likely, and drawing one without a file plays nothing, with no second draw.
    playSoundEffect(effects[platform::random<std::size_t>(0, effects.size() - 1)]);
}

void CommonAudio::stopAllSoundEffects() {
    player().stopAllEffects();
}

bool CommonAudio::isBackgroundMusicEnabled() {
    return zu::get<data::BackgroundMusicEnabled>();
}

void CommonAudio::setBackgroundMusicEnabled(bool enabled) {
    // Stored first, because playBackgroundMusic reads the switch back and would return early on
    // the old value.
    zu::set<data::BackgroundMusicEnabled>(enabled);
    if (!enabled) {
        pauseBackgroundMusic();
    } else if (!musicStarted_) {
        playBackgroundMusic(currentMusic_);
    } else {
        resumeBackgroundMusic();
    }
}

void CommonAudio::playBackgroundMusic(BackgroundMusic music) {
    // Remembered even while music is off, so that switching it on later starts the music last
    // asked for.
    currentMusic_ = music;
    if (!isBackgroundMusicEnabled()) {
        return;
    }
    // Set before the playing check, so music found already running counts as started and a later
    // switch-on resumes it.
    musicStarted_ = true;
    if (player().isBackgroundMusicPlaying()) {
        return;
    }
    const char* file = fileOf(music);
    if (file == nullptr) {
        platform::log::error("playBackgroundMusic: music %d has no file", static_cast<int>(music));
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    // The volume goes in before the start, so the music begins at the chosen loudness.
    player().setBackgroundMusicVolume(musicVolume());
    player().playBackgroundMusic(file, true);
}

void CommonAudio::stopBackgroundMusic() {
    // Resuming a stopped player plays nothing; the next start plays afresh.
    musicStarted_ = false;
    player().stopBackgroundMusic();
}

void CommonAudio::pauseBackgroundMusic() {
    player().pauseBackgroundMusic();
}

void CommonAudio::resumeBackgroundMusic() {
    player().resumeBackgroundMusic();
}

// Leaves the stored switches and musicStarted_ untouched, which lets resume decide by the switch
// alone.
void CommonAudio::pause() {
    pauseBackgroundMusic();
    stopAllSoundEffects();
}

void CommonAudio::resume() {
    if (isBackgroundMusicEnabled()) {
        resumeBackgroundMusic();
    }
}

void CommonAudio::preloadSoundEffect(const std::string& file) {
    player().preloadEffect(file);
}

void CommonAudio::preloadEffects() {
    for (const auto& entry : kEffectFiles) {
        player().preloadEffect(entry.file);
    }
    std::array<float, kDealPitchSteps> pitches{};
    for (int i = 0; i < kDealPitchSteps; ++i) {
        // Dividing by the steps less one puts both ends of the range in the list: step 0 gives
        // 0.7, step 8 gives 1.1 and step 16 gives 1.5. The count must stay above one, or this
        // divides zero by zero.
        pitches[static_cast<std::size_t>(i)] =
            kDealPitchMin + (kDealPitchMax - kDealPitchMin) * static_cast<float>(i) /
                                static_cast<float>(kDealPitchSteps - 1);
    }
    for (const char* file : kDealingFiles) {
        player().preparePitches(file, pitches);
    }
}

void CommonAudio::preloadBackgroundMusic(const std::string& file) {
    player().preloadBackgroundMusic(file);
}

}  // namespace rokka
