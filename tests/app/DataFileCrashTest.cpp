// A machine that dies in the middle of saving: a child process saves in a
// loop and is killed with SIGKILL at random moments, again and again. After
// every kill the data file must load and hold every value the child saw
// confirmed on disk; the next start-up must leave no temporary file behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "BuildSettings.h"
#include "ReplaySeed.h"
#include "components/ChipDigest.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "engine/rokka/StateBuilder.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace {

namespace data = rokka::data;
using rokka::Preferences;

// Bounded so that the whole suite stays quick.
constexpr auto kTimeBudget = std::chrono::seconds(3);
constexpr int kMostKills = 400;
constexpr int kLongestLifeMicroseconds = 20000;

std::string savedGameText() {
    rokka::GameData game;
    for (unsigned seat = 0; seat < rokka::GameData::kSeatCount; ++seat) {
        game.setPlayerProfile(seat, rokka::PlayerProfile::AllProfiles[seat]);
    }
    // A deal as the game deals it: checked for a special hand at once.
    engine_rokka::rokka::State state = engine_rokka::rokka::StateBuilder().build();
    state.checkInstantWin(state.getNextPlayerIndex());
    game.setThirteenState(state);
    return game.toString();
}

// Counts on from what the file holds; every counter whose write is
// confirmed goes down the pipe.
[[noreturn]] void saveUntilKilled(int confirmed) {
    ::alarm(30);  // never outlives a parent that died
    platform::log::setLevel(platform::log::Level::Silent);
    Preferences preferences;
    preferences.initialize();
    zu::set<data::SavedGame>(savedGameText());
    std::uint32_t counter = zu::get<data::LaunchCount>();
    for (;;) {
        ++counter;
        zu::set<data::LaunchCount>(counter);
        zu::set<data::Chips>(static_cast<std::int64_t>(counter), 0u);
        if (preferences.waitForWrites() &&
            ::write(confirmed, &counter, sizeof counter) != sizeof counter) {
            ::_exit(1);
        }
    }
}

std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// What a start-up would read of the two values the child writes: its
// counter and seat 0's chips (which must pass their digest). A child killed
// between the two writes of a round leaves the chips behind the counter, and
// the next child counts on from the counter: after such kills in a row the
// chips stand several rounds behind it, yet never behind a confirmed round.
struct Stored {
    std::uint32_t counter = 0;
    std::int64_t chips = -1;
};

std::optional<Stored> readStored(const std::string& path) {
    const auto document = Preferences::decodeDocument(
        readFile(path), platform::FileSystem::getInstance()->getSavedDataKey());
    if (!document) {
        return std::nullopt;
    }
    Stored stored;
    stored.counter = static_cast<std::uint32_t>(std::stoul(document->value("13", "0")));
    const std::string chips = document->value("17___0", "");
    const auto split = chips.find('_');
    if (split != std::string::npos &&
        chips.substr(split + 1) == rokka::getChipDigest(chips.substr(0, split))) {
        stored.chips = std::stoll(chips.substr(0, split));
    }
    return stored;
}

int temporaryFiles(const std::string& directory) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        count += name != Preferences::kFileName &&
                 name != std::string(Preferences::kFileName) + Preferences::kBackupSuffix;
    }
    return count;
}

TEST(DataFileCrash, SavesKilledAtRandomMomentsLoseNothingConfirmed) {
    char pattern[] = "/tmp/rokka-crash-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    platform::FileSystem* files = platform::FileSystem::getInstance();
    files->setWritablePath(directory);
    files->setSavedDataKey(rokka::build::kFileKey);
    const std::string path = directory + "/" + Preferences::kFileName;

    const unsigned seed = replaySeed("ROKKA_CRASH_SEED");
    SCOPED_TRACE("kill moments of seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> life(0, kLongestLifeMicroseconds);

    int kills = 0;
    int unloadable = 0;
    int losses = 0;
    int mostTemporaryFiles = 0;
    std::uint32_t confirmed = 0;
    const auto end = std::chrono::steady_clock::now() + kTimeBudget;
    while (kills < kMostKills && std::chrono::steady_clock::now() < end) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            saveUntilKilled(pipe[1]);
        }
        ::close(pipe[1]);
        ::usleep(static_cast<useconds_t>(life(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;
        std::uint32_t value = 0;
        while (::read(pipe[0], &value, sizeof value) == sizeof value) {
            confirmed = std::max(confirmed, value);
        }
        ::close(pipe[0]);

        if (std::filesystem::exists(path)) {
            const auto stored = readStored(path);
            unloadable += !stored;
            if (stored && confirmed > 0 &&
                (stored->counter < confirmed || stored->chips < confirmed)) {
                ++losses;
                std::printf("loss after kill %d: counter %u chips %lld confirmed %u\n", kills,
                            stored->counter, static_cast<long long>(stored->chips), confirmed);
            }
        } else if (confirmed > 0) {
            ++losses;
            std::printf("loss after kill %d: no data file, confirmed %u\n", kills, confirmed);
        }
        mostTemporaryFiles = std::max(mostTemporaryFiles, temporaryFiles(directory));
    }

    // The player's next launch.
    std::uint32_t launched = 0;
    {
        Preferences preferences;
        preferences.initialize();
        launched = zu::get<data::LaunchCount>();
        const std::int64_t chips = zu::get<data::Chips>(0u);
        EXPECT_GE(chips, static_cast<std::int64_t>(confirmed));
        EXPECT_LE(chips, static_cast<std::int64_t>(launched));
        EXPECT_NE(preferences.getLastSavedGame(), nullptr);
    }
    const int leftovers = temporaryFiles(directory);

    std::printf(
        "seed %u: %d kills, %u saves confirmed, %d unloadable, %d lost, at most %d temporary "
        "files after a kill, %d left after the next start-up\n",
        seed, kills, confirmed, unloadable, losses, mostTemporaryFiles, leftovers);
    RecordProperty("kills", kills);
    RecordProperty("losses", losses);
    RecordProperty("leftovers", leftovers);
    EXPECT_GT(confirmed, 0u);
    EXPECT_EQ(unloadable, 0);
    EXPECT_EQ(losses, 0);
    EXPECT_GE(launched, confirmed);
    // The data file's temporary and the backup's: never a pile.
    EXPECT_LE(mostTemporaryFiles, 2);
    EXPECT_EQ(leftovers, 0);
    EXPECT_FALSE(std::filesystem::exists(path + Preferences::kDamagedSuffix));
    std::filesystem::remove_all(directory);
}

// The same death after each step of a change's writes in turn (the data file,
// then the backup's copy of it), instead of at a random moment: the next
// start-up finds the document before the change until the new data file has
// replaced the old one, and the changed one from then on; never a damaged
// file, never a temporary one left behind, and the backup always whole.
int gKillAfter = 0;
int gStepsDone = 0;
int gStepPipe = -1;

void killAfterStep(const char* step) {
    // Told to the parent before the kill: it learns how far the write got.
    const std::string line = std::string(step) + "\n";
    if (::write(gStepPipe, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ::_exit(2);
    }
    if (++gStepsDone == gKillAfter) {
        ::kill(::getpid(), SIGKILL);
    }
}

struct WriteCase {
    const char* name;
    bool fileBefore;  // else the first write of a fresh install
    bool savesGame;   // the change is a saved game, else seat 0's chips
};

TEST(DataFileCrash, AWriteKilledAfterAnyStepLeavesTheOldOrTheNewDocument) {
    const WriteCase cases[] = {
        {"chips over a file and its backup", true, false},
        {"the saved game over a file and its backup", true, true},
        {"the first write of a fresh install", false, false},
    };
    platform::FileSystem* files = platform::FileSystem::getInstance();
    files->setSavedDataKey(rokka::build::kFileKey);
    for (const WriteCase& test : cases) {
        bool killed = true;
        for (int killAfter = 1; killed; ++killAfter) {
            ASSERT_LT(killAfter, 40) << "a write of endless steps";
            char pattern[] = "/tmp/rokka-crash-step-XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            const std::string directory = pattern;
            files->setWritablePath(directory);
            const std::string path = directory + "/" + Preferences::kFileName;
            const std::string gameBefore = savedGameText();
            if (test.fileBefore) {
                Preferences before;
                before.initialize();
                zu::set<data::Difficulty>(2);
                zu::set<data::Chips>(std::int64_t{111000}, 0u);
                zu::set<data::SavedGame>(gameBefore);
                ASSERT_TRUE(before.waitForWrites());
            }

            int steps[2];
            ASSERT_EQ(::pipe(steps), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::alarm(30);
                ::close(steps[0]);
                platform::log::setLevel(platform::log::Level::Silent);
                Preferences preferences;
                preferences.initialize();
                gStepPipe = steps[1];
                gKillAfter = killAfter;
                platform::FileSystem::setWriteStepObserver(killAfterStep);
                if (test.savesGame) {
                    zu::set<data::SavedGame>("a saved game of the change");
                } else {
                    zu::set<data::Chips>(std::int64_t{222000}, 0u);
                }
                ::_exit(preferences.waitForWrites() ? 0 : 1);
            }
            ::close(steps[1]);
            std::string told;
            char buffer[256];
            for (ssize_t got; (got = ::read(steps[0], buffer, sizeof buffer)) > 0;) {
                told.append(buffer, static_cast<std::size_t>(got));
            }
            ::close(steps[0]);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            SCOPED_TRACE(std::string(test.name) + ", killed after step " +
                         std::to_string(killAfter) + " of:\n" + told);
            EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

            const bool replaced = !killed || told.find("replaced\n") != std::string::npos;
            Preferences next;
            next.initialize();
            if (test.savesGame) {
                EXPECT_EQ(zu::get<data::SavedGame>(),
                          replaced ? "a saved game of the change" : gameBefore);
            } else {
                EXPECT_EQ(zu::get<data::Chips>(0u), replaced          ? 222000
                                                    : test.fileBefore ? 111000
                                                                      : 50000);
            }
            if (test.fileBefore) {
                EXPECT_EQ(zu::get<data::Difficulty>(), 2u);
            }
            EXPECT_EQ(std::filesystem::exists(path), test.fileBefore || replaced);
            EXPECT_FALSE(std::filesystem::exists(path + Preferences::kDamagedSuffix));
            const std::string backup = path + Preferences::kBackupSuffix;
            if (std::filesystem::exists(backup)) {
                EXPECT_TRUE(
                    Preferences::decodeDocument(readFile(backup), files->getSavedDataKey()));
            }
            EXPECT_EQ(temporaryFiles(directory), 0);
            std::filesystem::remove_all(directory);
        }
    }
}

}  // namespace
