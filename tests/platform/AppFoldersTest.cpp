/*
 * Checks where the program keeps its data and finds its resources, using real folders on disk. The
 * fixture makes a scratch folder and saves the environment variables, each test points those
 * variables into the scratch folder and calls prepareDataFolder or findResourceFolder, and
 * TearDown puts everything back. The environment belongs to the whole process, so a test may
 * change only variables on the fixture's list, or the change would leak into the next test.
 */
#include "platform/files/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A scratch folder and saved environment variables, restored afterwards.
class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X at the end and overwrites them in place, so this is a string
        // that can be changed, and it holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "rokka-folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // Copies the text, since a later setenv may invalidate the pointer from getenv. An
            // unset variable is kept as nullopt, distinct from one set to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // saved_ has the same order as kVariables, so one index serves both.
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
        fs::remove_all(dir_);
    }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the code under test looks for it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so a match with some text also proves that the file
    // exists.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // nullopt removes the variable, while an empty string sets it to empty; the table below tests
    // both.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    // Any variable a test here changes must be listed, because only these are restored.
    static constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "ROKKA_TEST_RESOURCES"};
    fs::path dir_;
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(AppFoldersTest, DataFolderIsOneLevelUnderTheXdgDataHome) {
    struct Case {
        const char* what;
        std::optional<std::string> home, dataHome;
        std::string expected;  // relative to the scratch folder; "" for none
    };
    const std::string d = dir_.string();
    // An empty or relative XDG_DATA_HOME counts as not set, so those rows end in the same folder
    // under HOME. By the third row that folder already exists, and it must be accepted as it is.
    const Case cases[] = {
        {"XDG_DATA_HOME wins", d + "/home", d + "/data", "data/rokka/"},
        {"default under HOME", d + "/home", std::nullopt, "home/.local/share/rokka/"},
        {"empty XDG_DATA_HOME", d + "/home", "", "home/.local/share/rokka/"},
        {"relative XDG_DATA_HOME is ignored", d + "/home", "data", "home/.local/share/rokka/"},
        {"no home at all", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.dataHome);
        // Both variables are written for every row, so nothing carries over from the row before.
        const std::string folder = prepareDataFolder("rokka");
        if (c.expected.empty()) {
            EXPECT_EQ(folder, "") << c.what;
            continue;
        }
        EXPECT_EQ(folder, d + "/" + c.expected) << c.what;
        EXPECT_TRUE(fs::is_directory(folder)) << c.what;
    }
}

TEST_F(AppFoldersTest, FilesOfTheDoubledFolderMoveUpWithoutLoss) {
    // With this base the right folder is rokka and the doubled one is rokka/rokka inside it.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    const fs::path folder = dir_ / "rokka";
    const fs::path doubled = folder / "rokka";
    write(doubled / "ZUB.TXT", "old data file");
    write(doubled / "settings" / "audio", "music on");
    write(doubled / "device-id", "old id");
    // A newer install already made its own id: it stays, and so does the old one.
    write(folder / "device-id", "new id");

    EXPECT_EQ(prepareDataFolder("rokka"), folder.string() + "/");
    // Files and whole subfolders move up one level, as long as the name is still free there.
    EXPECT_EQ(read(folder / "ZUB.TXT"), "old data file");
    EXPECT_EQ(read(folder / "settings" / "audio"), "music on");
    EXPECT_EQ(read(folder / "device-id"), "new id");
    // The name was taken, so the old file stays where it was; a clash must never overwrite or
    // delete either one.
    EXPECT_EQ(read(doubled / "device-id"), "old id");
    EXPECT_FALSE(fs::exists(doubled / "ZUB.TXT"));

    // Once nothing is left in it, the doubled folder goes.
    fs::remove(folder / "device-id");
    // The name is free now, so the file left behind moves up on this call, which leaves the
    // doubled folder empty.
    EXPECT_EQ(prepareDataFolder("rokka"), folder.string() + "/");
    EXPECT_EQ(read(folder / "device-id"), "old id");
    EXPECT_FALSE(fs::exists(doubled));
    // A second start finds nothing to move and changes nothing.
    EXPECT_EQ(prepareDataFolder("rokka"), folder.string() + "/");
    EXPECT_EQ(read(folder / "ZUB.TXT"), "old data file");
}

TEST_F(AppFoldersTest, ResourcesComeFromTheOverrideOrBesideTheProgram) {
    fs::create_directories(dir_ / "res");
    setenv("ROKKA_TEST_RESOURCES", (dir_ / "res").c_str(), 1);
    EXPECT_EQ(findResourceFolder("rokka", "ROKKA_TEST_RESOURCES"), (dir_ / "res").string() + "/");

    // An override that points to a missing folder gives an empty result and does not fall back to
    // the search beside the program.
    setenv("ROKKA_TEST_RESOURCES", (dir_ / "missing").c_str(), 1);
    EXPECT_EQ(findResourceFolder("rokka", "ROKKA_TEST_RESOURCES"), "");

    // This suite runs from the build tree, whose share/rokka/ links the content.
    unsetenv("ROKKA_TEST_RESOURCES");
    const std::string found = findResourceFolder("rokka", "ROKKA_TEST_RESOURCES");
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.ends_with("/share/rokka/")) << found;
    EXPECT_TRUE(fs::exists(found + "Resources-gen/fonts")) << found;
    // The name of the override variable may be null. An unknown program yields an empty string,
    // not a guessed path.
    EXPECT_EQ(findResourceFolder("no-such-program", nullptr), "");
}

}  // namespace
