// The program refuses to start on damaged or missing content, naming the
// file, with status 1 and before the data folder is touched; the content as
// shipped starts. Each case runs the real program on a copy of the resource
// folder (links to the shipped files) with one file damaged.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as it is, which matters because own() writes the result back as the
// copy. A file that cannot be opened reads as an empty string.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test works in a temporary folder of its own: "resources" mirrors the shipped tree with real
// directories and linked files, and "data" is only named to the program, not created here. Damage
// has to go through own() or remove a link, since writing through a link would change the shipped
// file.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        const fs::path shipped = ROKKA_RESOURCES;
        // The iterator yields a directory before its contents, so the parent of a nested link
        // exists by the time the link is made.
        for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path copy = resources() / fs::relative(entry.path(), shipped);
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
    }
    // remove_all deletes symbolic links without following them, so the shipped files stay.
    void TearDown() override { fs::remove_all(folder_); }

    fs::path resources() const { return folder_ / "resources"; }

    // The file of the copy, as a file of its own to damage.
    fs::path own(const std::string& name) const {
        const fs::path path = resources() / name;
        const std::string bytes = readWhole(path);
        // The link has to go after its target is read and before the write, or the stream would
        // open the shipped file and truncate it.
        fs::remove(path);
        // The temporary stream closes at the end of this statement, so callers can measure or
        // reopen the complete file at once.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    void cut(const std::string& name) const {
        const fs::path path = own(name);
        // Integer division rounds down: a file of 101 bytes keeps its first 50.
        fs::resize_file(path, fs::file_size(path) / 2);
    }

    ProgramRun start() const {
        // The variables are set for this one command, and 2>&1 puts error output into the same
        // text the tests search.
        const std::string command = "ROKKA_RESOURCES_DIR=" + resources().string() +
                                    " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
                                    "LIBGL_ALWAYS_SOFTWARE=1 ROKKA_HOUSE_ADS=0 "
                                    "ASAN_OPTIONS=detect_leaks=0 " ROKKA_PROGRAM " --data-dir " +
                                    (folder_ / "data").string() + " --frames 5 2>&1";
        return runProgram(command);
    }

    fs::path folder_;
};

// The baseline for the refusals below: an undamaged copy made of links starts, so a refusal there
// comes from the damage.
TEST_F(ContentCheckTest, TheShippedContentStarts) {
    const ProgramRun run = start();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot start"), std::string::npos) << run.output;
}

TEST_F(ContentCheckTest, EachKindOfDamageIsRefusedByName) {
    const std::string pictures = "Resources-main/iphonehd/";
    const std::string tables = "Resources-main/configs/";
    const std::string layouts = "Resources-gen/scenes/";
    const std::string fonts = "Resources-gen/fonts/";
    const struct {
        const char* name;
        std::string file;  // the file the refusal names
        std::function<void()> damage;
        const char* problem;
    } cases[] = {
        {"a truncated card sheet", pictures + "pack-0.png", [&] { cut(pictures + "pack-0.png"); },
         "is damaged: "},
        {"a damaged interface sheet", pictures + "pack-1.png",
         [&] {
             // Opening for both in and out keeps the content, so four bytes in the middle are
             // overwritten and the size stays the same.
             const fs::path path = own(pictures + "pack-1.png");
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(static_cast<std::streamoff>(fs::file_size(path) / 2));
             file.write("\x5a\xa5\x5a\xa5", 4);
         },
         "is damaged: a chunk fails its CRC"},
        {"a sheet gone", pictures + "pack-2.plist",
         [&] { fs::remove(resources() / pictures / "pack-2.plist"); }, "is missing"},
        {"a zero-byte string table", tables + "vi.lproj/strings.plist",
         [&] { fs::resize_file(own(tables + "vi.lproj/strings.plist"), 0); },
         "is damaged: holds no texts"},
        {"a text missing from one table", tables + "en.lproj/strings.plist",
         [&] {
             const fs::path path = own(tables + "en.lproj/strings.plist");
             // The text is read before the stream below truncates the file. The pattern takes the
             // key together with its string, leaving the other entries in place.
             const std::string text = readWhole(path);
             const std::regex entry(R"(<key>info_dialog_ok</key>\s*<string>[^<]*</string>)");
             std::ofstream(path, std::ios::binary | std::ios::trunc)
                 << std::regex_replace(text, entry, "");
         },
         "is damaged: no text for info_dialog_ok"},
        {"no fonts", fonts + "DejaVuSans.ttf",
         [&] {
             for (const auto& entry : fs::directory_iterator(resources() / fonts)) {
                 if (entry.path().extension() == ".ttf") {
                     fs::remove(entry.path());
                 }
             }
         },
         "is missing"},
        {"half a home layout", layouts + "home-scene/HomeScene.json",
         [&] { cut(layouts + "home-scene/HomeScene.json"); }, "is damaged: not a whole layout"},
        {"half a table layout", layouts + "game-scene/GameScene.json",
         [&] { cut(layouts + "game-scene/GameScene.json"); }, "is damaged: not a whole layout"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so that folder is dropped first and every case
        // starts from an undamaged copy. The damage functions ask for the folder when called, so
        // they reach the new one.
        TearDown();
        SetUp();
        c.damage();
        const ProgramRun run = start();
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // Only the start of the problem has to match, so "is damaged: " accepts any detail after
        // it.
        EXPECT_NE(
            run.output.find("rokka: cannot start: the game's file " + c.file + " " + c.problem),
            std::string::npos)
            << run.output;
        // Refused before the data folder was read, let alone written.
        EXPECT_FALSE(fs::exists(folder_ / "data" / "ZUB.TXT")) << run.output;
    }
}

}  // namespace
