// The game program on the offscreen driver, driven by input scripts; each
// case gets a data folder of its own, read back afterwards as the next
// launch would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "ZUDataHandler.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "platform/files/FileSystem.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

struct Deal {
    std::int64_t before = 0, settled = 0, after = 0;
};

class WholeDealsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The GL driver keeps allocations to process exit, which a sanitized
        // program would report as leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        preferences_.reset();
        fs::remove_all(folder_);
    }

    std::string data() const { return folder_ + "/data"; }

    ProgramRun play(const std::string& script, const std::string& options = "") {
        // Straight to the table (the program itself starts at the launch
        // screen), without house ads, whose cards would wait for a close;
        // the GL driver's own leaks at exit are not the program's.
        const std::string command = "ROKKA_HOUSE_ADS=0 ASAN_OPTIONS=detect_leaks=0 " +
                                    std::string(ROKKA_PROGRAM) + " --data-dir " + data() +
                                    " --screen game --no-dealing-aid --script " + ROKKA_SCRIPTS +
                                    "/" + script + " " + options + " 2>&1";
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            run.output += buffer;
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    static std::vector<Deal> deals(const std::string& output) {
        std::vector<Deal> list;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            unsigned number = 0;
            long long before = 0, settled = 0, after = 0;
            if (std::sscanf(line.c_str(), "rokka: deal %u over, chips %lld settled %lld now %lld",
                            &number, &before, &settled, &after) == 4) {
                list.push_back({before, settled, after});
            }
        }
        return list;
    }

    // The data folder as the next launch reads it.
    void reopen() {
        auto* files = platform::FileSystem::getInstance();
        files->setWritablePath(data());
        files->setSavedDataKey(rokka::build::kFileKey);
        preferences_ = std::make_unique<rokka::Preferences>();
        preferences_->initialize();
    }

    std::string folder_;
    std::unique_ptr<rokka::Preferences> preferences_;
};

// Only touches: the first card of the hand and the button the table offers
// for it, the continue button between deals.
TEST_F(WholeDealsTest, DealAfterDealByTouchSettlesAndCounts) {
    const ProgramRun run = play("three-deals.txt", "--deals 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("script: "), std::string::npos) << run.output;
    const std::vector<Deal> list = deals(run.output);
    ASSERT_EQ(list.size(), 3u) << run.output;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].after, std::max<std::int64_t>(0, list[i].before + list[i].settled)) << i;
        EXPECT_EQ(list[i].settled % rokka::getBettingMoneys()[0], 0) << i;
        if (i > 0) {
            EXPECT_EQ(list[i].before, list[i - 1].after) << i;
        }
    }

    reopen();
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), list.back().after);
    EXPECT_EQ(zu::get<rokka::data::GamesWon>() + zu::get<rokka::data::GamesLost>() +
                  zu::get<rokka::data::InstantWins>(),
              3u);
    EXPECT_EQ(zu::get<rokka::data::GamesStarted>(), 1);
    EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 0);
    EXPECT_FALSE(zu::get<rokka::data::HasSavedGame>());
    preferences_->loadLastSavedGame();
    const rokka::GameData* saved = preferences_->getLastSavedGame();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->getThirteenState(), nullptr);
    EXPECT_TRUE(saved->getThirteenState()->isTerminal());
}

// The game is saved after every card: quitting in round 3 leaves a deal
// in progress that loads.
TEST_F(WholeDealsTest, SavedAfterEveryCard) {
    // A deal may end before round 3 (a special hand, a sole survivor): try
    // again in the next second, as the dealer's aid follows the clock.
    for (int attempt = 0; attempt < 5; ++attempt) {
        fs::remove_all(data());
        const ProgramRun run = play("quit-in-round-3.txt", "--autoplay");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        if (deals(run.output).empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    reopen();
    EXPECT_TRUE(zu::get<rokka::data::HasSavedGame>());
    preferences_->loadLastSavedGame();
    const rokka::GameData* saved = preferences_->getLastSavedGame();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->getThirteenState(), nullptr);
    EXPECT_FALSE(saved->getThirteenState()->isTerminal());
    EXPECT_GE(saved->getThirteenState()->getRound(), 3u);
    for (unsigned seat = 0; seat < 6; ++seat)
        EXPECT_NE(saved->getPlayerProfile(seat), nullptr) << seat;
}

// Leaving a deal in progress is fined ten stakes, in the first deal at a
// table and in the next ones alike; leaving once a deal is over is free.
TEST_F(WholeDealsTest, LeavingADealInProgressIsFined) {
    struct Case {
        const char* script;
        bool notice;
    };
    const Case cases[] = {
        {"leave-first-deal.txt", true},
        {"leave-second-deal.txt", true},
        {"leave-after-deal.txt", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(data());
        const ProgramRun run = play(c.script);
        ASSERT_EQ(run.exitCode, 0) << c.script << "\n" << run.output;
        const bool noticed =
            run.output.find("the fine notice shown for 20K chips") != std::string::npos;
        EXPECT_EQ(noticed, c.notice) << c.script << "\n" << run.output;
        reopen();
        if (c.notice) {
            EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 10 * rokka::getBettingMoneys()[0])
                << c.script;
        }
        preferences_.reset();
    }
}

TEST_F(WholeDealsTest, BindingWhilePausedOnlyRefreshes) {
    const ProgramRun run = play("bind-while-paused.txt", "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
}

TEST_F(WholeDealsTest, EditorRefusesAHandOfSeven) {
    const ProgramRun run = play("editor-refuses.txt", "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("edit refused: player 0 must hold 6 cards, not 7"), std::string::npos)
        << run.output;
}

}  // namespace
