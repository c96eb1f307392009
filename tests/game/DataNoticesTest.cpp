// The player is told what happened to the data file: the real program at
// home on a data folder each case prepares, driven by a script that waits
// for the notice, pictures it, closes it and finds home again.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BuildSettings.h"
#include "ProgramRun.h"
#include "ZUDataHandler.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "platform/files/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// How often `text` holds `part`.
int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

class DataNoticesTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-notices-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::create_directories(data());
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        setenv("ROKKA_HOUSE_ADS", "0", 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string data() const { return folder_ + "/data"; }
    std::string language() const { return GetParam(); }

    // A player's document between deals, with nothing at home to open a
    // dialog of its own (the daily gift collected a moment ago, the rating
    // prompt's launches not reached): in the data file and its backup.
    void writeDocument() const {
        auto* files = platform::FileSystem::getInstance();
        files->setWritablePath(data());
        files->setSavedDataKey(rokka::build::kFileKey);
        rokka::Preferences preferences;
        preferences.initialize();
        zu::set<rokka::data::Chips>(std::int64_t{56000}, 0u);
        zu::set<rokka::data::DailyRewardNeverOpened>(false);
        zu::set<rokka::data::LastDailyRewardTime>(static_cast<std::int64_t>(std::time(nullptr)));
        ASSERT_TRUE(preferences.waitForWrites());
    }

    // Runs the program at home in the case's language, pictures in the case's
    // folder; `onLine` hears each line of its output as it comes.
    ProgramRun run(const std::string& script,
                   const std::function<void(const std::string&)>& onLine = {}) const {
        const std::string command = "cd " + folder_ + " && " + ROKKA_PROGRAM +
                                    " --verbose --data-dir " + data() +
                                    " --screen home --language " + language() + " --script " +
                                    ROKKA_SCRIPTS + "/" + script + " 2>&1";
        return runProgram(command, onLine);
    }

    bool pictured(const std::string& name) const {
        return fs::file_size(folder_ + "/" + name + "-" + language() + ".png") > 0;
    }

    std::string folder_;
};

// A damaged data file: the notice says where it is kept and what the game
// goes on from; the next launch on the same folder has nothing to tell.
TEST_P(DataNoticesTest, DamagedDataFileIsToldOnceWithWhereItIsKept) {
    writeDocument();
    const std::string path = data() + "/ZUB.TXT";
    std::ofstream(path, std::ios::trunc) << "half a file";
    const ProgramRun first = run("data-notice-at-home.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(count(first.output, "DataNotices: data_notice_"), 1) << first.output;
    EXPECT_EQ(count(first.output, "DataNotices: data_notice_recovered: "), 1) << first.output;
    EXPECT_EQ(count(first.output, "DataNotices: shown data_notice_recovered"), 1) << first.output;
    EXPECT_NE(first.output.find(path + ".damaged"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("ZUB.TXT.bak."), std::string::npos) << first.output;
    EXPECT_TRUE(pictured("data-notice"));

    const ProgramRun next = run("data-notice-none.txt");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("DataNotices: "), std::string::npos) << next.output;
}

// Nothing can be written (a folder in the temporary file's place, as a full
// disk or a read-only folder would): the player hears it once however many
// writes fail, and hears once more when the game saves again.
TEST_P(DataNoticesTest, FailingWritesAndSavingAgainAreToldOnceEach) {
    writeDocument();
    const std::string blocker = data() + "/ZUB.TXT.tmp";
    fs::create_directories(blocker + "/in-the-way");
    const ProgramRun run = this->run("data-notice-saves-again.txt", [&](const std::string& line) {
        if (line.find("data_notice_write_failed") != std::string::npos) {
            fs::remove_all(blocker);
        }
    });
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(count(run.output, "DataNotices: data_notice_"), 2) << run.output;
    EXPECT_EQ(count(run.output, "DataNotices: data_notice_write_failed: "), 1) << run.output;
    EXPECT_EQ(count(run.output, "DataNotices: data_notice_saved_again: "), 1) << run.output;
    EXPECT_EQ(count(run.output, "DataNotices: shown data_notice_write_failed"), 1) << run.output;
    EXPECT_EQ(count(run.output, "DataNotices: shown data_notice_saved_again"), 1) << run.output;
    EXPECT_NE(run.output.find(data()), std::string::npos) << run.output;
    EXPECT_TRUE(pictured("data-write-failed"));
    EXPECT_TRUE(pictured("data-saved-again"));
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, DataNoticesTest, testing::Values("vi", "en"));

}  // namespace
