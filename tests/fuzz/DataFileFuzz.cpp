// The data file as found on disk: whatever it holds, every item of the game
// must read without an exception reaching the caller, and the saved game
// inside must load or be refused. Inputs are tried under the game's key and
// as plain JSON (the empty key).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BuildSettings.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace {

namespace data = rokka::data;

// One store for the whole run over a temporary folder, removed at exit once
// the writer has caught up.
std::string gDirectory;
rokka::Preferences* gPreferences = nullptr;

void removeDirectory() {
    gPreferences->waitForWrites();
    std::error_code ignored;
    std::filesystem::remove_all(gDirectory, ignored);
}

rokka::Preferences& preferences() {
    if (!gPreferences) {
        char pattern[] = "/tmp/rokka-fuzz-data-XXXXXX";
        gDirectory = mkdtemp(pattern);
        platform::FileSystem::getInstance()->setWritablePath(gDirectory);
        platform::log::setLevel(platform::log::Level::Silent);
        gPreferences = new rokka::Preferences;
        gPreferences->initialize();
        std::atexit(removeDirectory);
    }
    return *gPreferences;
}

void readEveryItem() {
    (void)zu::get<data::BackgroundStyle>();
    (void)zu::get<data::CardFaceStyle>();
    (void)zu::get<data::CardBackStyle>();
    (void)zu::get<data::ShowRemainingCards>();
    (void)zu::get<data::ShowTable>();
    (void)zu::get<data::SoundEffectEnabled>();
    (void)zu::get<data::GamesWon>();
    (void)zu::get<data::GamesLost>();
    (void)zu::get<data::ChoppedTwos>();
    (void)zu::get<data::InstantWins>();
    (void)zu::get<data::BackgroundMusicEnabled>();
    (void)zu::get<data::PlayerProfileNumber>();
    (void)zu::get<data::ChosenLanguage>();
    (void)zu::get<data::LaunchCount>();
    (void)zu::get<data::Difficulty>();
    (void)zu::get<data::LastVersionCode>();
    (void)zu::get<data::BettingLevel>();
    for (unsigned seat = 0; seat < 6; ++seat) {
        (void)zu::get<data::Chips>(seat);
    }
    (void)zu::get<data::HasSavedGame>();
    (void)zu::get<data::SavedGame>();
    (void)zu::get<data::LaunchesSinceVersion>();
    (void)zu::get<data::RateReferenceTime>();
    (void)zu::get<data::RateState>();
    (void)zu::get<data::SecondLaunchCount>();
    (void)zu::get<data::DoubleWinnings>();
    (void)zu::get<data::DailyRewardNeverOpened>();
    (void)zu::get<data::DailyRewardCount>();
    (void)zu::get<data::LastDailyRewardTime>();
    (void)zu::get<data::GamesStarted>();
    (void)zu::get<data::LeavePenalty>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(bytes), size);
    for (const char* key : {rokka::build::kFileKey, ""}) {
        const auto document = rokka::Preferences::decodeDocument(content, key);
        if (!document) {
            continue;
        }
        if (!document->is_object()) {
            std::abort();
        }
        preferences().setGameData(*document);
        readEveryItem();
        preferences().loadLastSavedGame();
    }
    return 0;
}
