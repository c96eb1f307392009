// The game killed with SIGKILL at random moments of computer-played deals and
// started again each time: the data file always loads, seat 0's chips are the
// last settled value (or that value plus the settlement of the deal whose
// line the kill cut off), and a saved game the data announces loads. The
// moments come from a printed seed; ROKKA_KILL_SEED=N replays a run.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "BuildSettings.h"
#include "ReplaySeed.h"
#include "ZUDataHandler.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "platform/files/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// Starts the game on `data`, its output into `log`; the child's id. A deal
// limit ends the run by itself after that many deals.
pid_t start(const std::string& data, const std::string& log, const char* deals = nullptr) {
    const pid_t child = fork();
    if (child != 0) {
        return child;
    }
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(out, 1);
    dup2(out, 2);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("ROKKA_HOUSE_ADS", "0", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (deals != nullptr) {
        execl(ROKKA_PROGRAM, ROKKA_PROGRAM, "--screen", "game", "--autoplay", "--fast",
              "--data-dir", data.c_str(), "--deals", deals, static_cast<char*>(nullptr));
    } else {
        execl(ROKKA_PROGRAM, ROKKA_PROGRAM, "--screen", "game", "--autoplay", "--fast",
              "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
}

// Waits for the child to end by itself, killing it after `patience` with a
// failure that says `overdue`; its wait status.
int waitForExit(pid_t child, std::chrono::seconds patience, const char* overdue) {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << overdue;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The last "now" of the settlement lines in the log, if any.
bool lastSettled(const std::string& log, long long& chips) {
    std::ifstream in(log);
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        unsigned deal = 0;
        long long before = 0, settled = 0, after = 0;
        if (std::sscanf(line.c_str(), "rokka: deal %u over, chips %lld settled %lld now %lld",
                        &deal, &before, &settled, &after) == 4) {
            chips = after;
            found = true;
        }
    }
    return found;
}

TEST(KillLoop, DataSurvivesKillsAtRandomMoments) {
    char pattern[] = "/tmp/rokka-kill-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string data = folder + "/data";
    const unsigned seed = replaySeed("ROKKA_KILL_SEED");
    SCOPED_TRACE("kill moments of seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(300, 3000);
    long long expected = -1;
    const std::int64_t stake = rokka::getBettingMoneys()[0];
    int kills = 0, settledRuns = 0;
    for (int round = 0; round < 20; ++round) {
        const std::string log = folder + "/run-" + std::to_string(round) + ".log";
        const pid_t child = start(data, log);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) {
            ++kills;
        }

        auto* files = platform::FileSystem::getInstance();
        files->setWritablePath(data);
        files->setSavedDataKey(rokka::build::kFileKey);
        auto preferences = std::make_unique<rokka::Preferences>();
        preferences->initialize();
        EXPECT_FALSE(fs::exists(data + "/ZUB.TXT.damaged")) << "after kill " << round;
        const long long chips = zu::get<rokka::data::Chips>(0u);
        long long settled = 0;
        if (lastSettled(log, settled)) {
            expected = settled;
            ++settledRuns;
        }
        if (expected >= 0) {
            // A kill between the credit and its line leaves the settlement of
            // that one deal more than the line says: seat 0 wins 5 or 10
            // stakes, or loses 1, 2 or 10 (or nothing when spared).
            const long long change = chips - expected;
            bool oneDeal = false;
            for (long long points : {0, 5, 10, -1, -2, -10}) {
                oneDeal = oneDeal || change == points * stake;
            }
            EXPECT_TRUE(oneDeal) << "after kill " << round << ": " << chips << " vs " << expected;
            expected = chips;
        }
        if (zu::get<rokka::data::HasSavedGame>()) {
            preferences->loadLastSavedGame();
            EXPECT_NE(preferences->getLastSavedGame(), nullptr) << "after kill " << round;
        }
        EXPECT_TRUE(preferences->waitForWrites());
        preferences.reset();
    }
    std::printf("kill loop of seed %u: %d kills, %d runs settled a deal\n", seed, kills,
                settledRuns);
    EXPECT_GE(kills, 15);
    fs::remove_all(folder);
}

// The launch count the data file in `data` holds, or -1 while it holds none.
long long launchCount(const std::string& data) {
    const auto document =
        rokka::Preferences::decodeDocument(readWhole(data + "/ZUB.TXT"), rokka::build::kFileKey);
    if (!document) {
        return -1;
    }
    return std::stoll(document->value(std::to_string(rokka::data::LaunchCount::id), "0"));
}

// Two games on one folder would each write their own document over the
// other's; the second is turned away with a word and the first plays on,
// even when everything but the data file was removed from the folder
// meanwhile. Once the first is killed, the next one gets in: it counts its
// launch, which it does only past the lock.
TEST(KillLoop, SecondGameOnTheSameFolderIsTurnedAway) {
    char pattern[] = "/tmp/rokka-second-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string data = folder + "/data";
    const pid_t first = start(data, folder + "/first.log");
    ASSERT_GT(first, 0);
    // The first game has read the folder once it has counted its launch.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(data + "/ZUB.TXT") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(fs::exists(data + "/ZUB.TXT"));
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename() != "ZUB.TXT") {
            fs::remove_all(entry.path());
        }
    }

    const std::string log = folder + "/second.log";
    const pid_t second = start(data, log);
    ASSERT_GT(second, 0);
    int status = waitForExit(second, std::chrono::seconds(30),
                             "the second game played on the first one's folder");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string said = readWhole(log);
    EXPECT_NE(said.find("another Rokka is already playing on the data folder"), std::string::npos)
        << said;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first game ended";

    kill(first, SIGKILL);
    waitpid(first, &status, 0);
    const long long launches = launchCount(data);
    ASSERT_GT(launches, 0);
    const std::string nextLog = folder + "/next.log";
    const pid_t next = start(data, nextLog);
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (launchCount(data) <= launches && !ended && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = waitpid(next, &status, WNOHANG) == next;
    }
    EXPECT_FALSE(ended) << "a killed game kept the folder locked: " << readWhole(nextLog);
    EXPECT_GT(launchCount(data), launches) << "the next game never counted its launch";
    kill(next, SIGKILL);
    waitpid(next, &status, 0);
    fs::remove_all(folder);
}

// A data folder where no write succeeds (here a folder in the place of the
// data file's temporary file, as a read-only folder or a full disk would):
// the deal is played, its line says that it is not saved, and the run ends
// saying so with status 1 instead of passing for a saved one.
TEST(KillLoop, ARunThatCannotSaveSaysSo) {
    char pattern[] = "/tmp/rokka-unsaved-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string data = folder + "/data";
    fs::create_directories(data + "/ZUB.TXT.tmp/in-the-way");
    const std::string log = folder + "/run.log";
    const pid_t run = start(data, log, "1");
    ASSERT_GT(run, 0);
    const int status =
        waitForExit(run, std::chrono::seconds(120), "the run did not end after its deal");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string said = readWhole(log);
    EXPECT_NE(said.find("rokka: deal 1 over"), std::string::npos) << said;
    EXPECT_NE(said.find(" (not saved)\n"), std::string::npos) << said;
    EXPECT_NE(said.find("could not be written"), std::string::npos) << said;
    // With a computer at seat 0 the notices are only logged, once each.
    EXPECT_NE(said.find("DataNotices: data_notice_write_failed: "), std::string::npos) << said;
    EXPECT_NE(said.find("DataNotices: data_notice_deal_not_saved: "), std::string::npos) << said;
    EXPECT_EQ(said.find("DataNotices: shown"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(data + "/ZUB.TXT"));
    fs::remove_all(folder);
}

}  // namespace
