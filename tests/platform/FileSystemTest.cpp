/*
 * Checks how files are looked up, read, deciphered and written, against real folders on disk. Each
 * test gets its own temporary folder with a resource root and a writable folder side by side, and
 * a FileSystem pointed at both; tear-down destroys that instance and deletes the folder. Resource
 * files are planted directly on disk, past the class under test, while writes go through it and
 * are then judged by what is left in the writable folder. Several tests play a second actor, such
 * as a killed writer, a live one holding a lock or another process, because the rules for
 * temporary files concern what such writers leave behind.
 */
#include "platform/files/FileSystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/files/NameCipher.h"
#include "platform/files/Xxtea.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rokka-files-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the pattern must be a modifiable
        // string. dir_ is set after this succeeded; on failure it stays empty and tear-down finds
        // nothing to delete.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        files_ = FileSystem::getInstance();
        files_->setResourceRoot((dir_ / "res").string());
        files_->setWritablePath((dir_ / "writable").string());
    }
    void TearDown() override {
        // The instance is shared by the whole process. Without this, search paths, keys and cached
        // look-ups of one test would leak into the next.
        FileSystem::destroyInstance();
        fs::remove_all(dir_);
    }
    // Plants a resource as raw bytes, creating its folders. The stream is a temporary that closes
    // at the end of its statement, so the file is complete when this returns.
    void put(const std::string& relative, const std::string& content) {
        const fs::path p = dir_ / "res" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    std::string res(const std::string& relative) { return (dir_ / "res" / relative).string(); }

    fs::path dir_;
    FileSystem* files_ = nullptr;
};

TEST_F(FileSystemTest, LookUpGoesBySearchPathThenResolutionFolder) {
    put("Resources-main/a.png", "main");
    put("Resources-main/iphonehd/a.png", "main-hd");
    put("Resources-gen/a.png", "gen");
    put("Resources-gen/b.png", "gen-b");
    put("Resources-main/resources-iphonehd/c.png", "main-res-hd");
    put("Resources-main/iphonehd/c.png", "main-hd-c");
    put("root.txt", "root");

    // No search path: the resource root alone.
    EXPECT_EQ(files_->fullPathForFilename("root.txt"), res("root.txt"));

    // From here a.png exists in both search paths, and in the second also in a resolution folder.
    // The whole first path, its plain folder included, is tried before the second, so
    // Resources-gen/a.png beats Resources-main/iphonehd/a.png.
    files_->setSearchPaths({"Resources-gen", "Resources-main"});
    files_->setSearchResolutionsOrder({"iphonehd", "resources-iphonehd"});
    struct Case {
        const char* name;
        const char* expected;  // relative to the root; "" = not found
    };
    const Case cases[] = {
        {"a.png", "Resources-gen/a.png"},  // the first search path wins
        {"b.png", "Resources-gen/b.png"},
        {"c.png", "Resources-main/iphonehd/c.png"},  // resolution order within a path
        {"root.txt", ""},                            // the root is not a search path any more
        {"missing.png", ""},
    };
    for (const Case& c : cases) {
        // Tests the first character: an empty expectation stays empty instead of turning into the
        // path of the resource root.
        const std::string expected = *c.expected ? res(c.expected) : "";
        EXPECT_EQ(files_->fullPathForFilename(c.name), expected) << c.name;
    }
    files_->setSearchPaths({"Resources-main"});
    // Both Resources-main/a.png and its iphonehd version exist; the resolution folder is tried
    // before the plain one. The earlier answer from Resources-gen must not survive the change of
    // paths.
    EXPECT_EQ(files_->fullPathForFilename("a.png"), res("Resources-main/iphonehd/a.png"));
    EXPECT_TRUE(files_->isFileExist("a.png"));
    EXPECT_FALSE(files_->isFileExist("b.png"));
    EXPECT_EQ(*files_->readText("a.png"), "main-hd");
}

TEST_F(FileSystemTest, CacheIsDroppedWhenPathsChangeOrOnPurge) {
    files_->setSearchPaths({"p"});
    EXPECT_EQ(files_->fullPathForFilename("x.txt"), "");
    put("p/x.txt", "x");
    EXPECT_EQ(files_->fullPathForFilename("x.txt"), res("p/x.txt"));  // misses are not cached
    put("p/hd/x.txt", "x-hd");
    EXPECT_EQ(files_->fullPathForFilename("x.txt"), res("p/x.txt"));  // a hit is
    files_->purgeCachedEntries();
    files_->addSearchResolutionsOrder("hd");
    EXPECT_EQ(files_->fullPathForFilename("x.txt"), res("p/hd/x.txt"));
}

TEST_F(FileSystemTest, WritesAreAtomicAndLeaveNoTemporaryFiles) {
    const std::string writable = files_->getWritablePath();
    EXPECT_TRUE(fs::is_directory(writable));
    EXPECT_EQ(writable.back(), '/');
    const std::string path = writable + "ZUB.TXT";
    ASSERT_TRUE(files_->writeText(path, "first"));
    ASSERT_TRUE(files_->writeText(path, "second, longer"));
    EXPECT_EQ(*files_->readText(path), "second, longer");
    // One entry means the temporary file is gone. This count has to come before the next write,
    // which adds a folder beside ZUB.TXT.
    EXPECT_EQ(std::distance(fs::directory_iterator(writable), fs::directory_iterator()), 1);

    // Zero bytes inside and at the end show that the length is kept and nothing stops at a
    // terminator.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 0xFF, 0};
    // Neither sub nor sub/dir exists yet; the write creates them.
    ASSERT_TRUE(files_->writeBytes(writable + "sub/dir/data.bin", bytes));
    EXPECT_EQ(*files_->readBytes(writable + "sub/dir/data.bin"), bytes);
}

// A write to a file that fails, however it fails, leaves that file as it was:
// its temporary file taken by a folder, or a disk too full for the new text
// (a file-size limit below it). Nothing is left behind beside it.
TEST_F(FileSystemTest, FailedWriteKeepsTheOldFile) {
    const std::string path = files_->getWritablePath() + "keep.txt";
    rlimit unlimited{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    // Each failure is a pair of steps: block sets up the obstacle and unblock takes it away again,
    // so that the folder can be listed and the next case starts from a working state.
    const struct {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    } failures[] = {
        {"temporary file in the way", [&] { fs::create_directories(path + ".tmp/in-the-way"); },
         [&] { fs::remove_all(path + ".tmp"); }},
        {"disk full",
         [&] {
             rlimit full = unlimited;
             // Only the soft limit is lowered. The hard limit stays, so the process may raise the
             // soft one again without privileges.
             full.rlim_cur = 1024;
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
         },
         [&] { ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0); }},
    };
    // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the code can report.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // The old content must be in place before the obstacle, which would stop this write too.
        ASSERT_TRUE(files_->writeText(path, "old"));
        failure.block();
        // 4096 bytes against a limit of 1024: a part of the text may reach the disk before the
        // write fails, and that part must not end up in keep.txt.
        EXPECT_FALSE(files_->writeText(path, std::string(4096, 'n')));
        // Comes before the listing because the blocking folder would otherwise be counted as a
        // leftover.
        failure.unblock();
        EXPECT_EQ(*files_->readText(path), "old");
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(files_->getWritablePath())) {
            names.insert(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::set<std::string>{"keep.txt"});
    }
    EXPECT_FALSE(files_->readText(files_->getWritablePath() + "absent.txt").has_value());
}

// A disk that stays full fails every write the same way: one error for the
// run of them, another when the reason changes or after a write succeeded.
TEST_F(FileSystemTest, AFailureRepeatedAtEveryWriteIsLoggedOnce) {
    const std::string path = files_->getWritablePath() + "ZUB.TXT";
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it must be reset before this test returns.
    platform::log::setSink([&errors](platform::log::Level level, std::string_view text) {
        if (level == platform::log::Level::Error) {
            errors.emplace_back(text);
        }
    });
    // A folder with something in it takes the name of the temporary file, so the write can neither
    // open it as a file nor simply delete it.
    fs::create_directories(path + ".tmp/in-the-way");
    for (int write = 0; write < 5; ++write) {
        EXPECT_FALSE(files_->writeText(path, "chips"));
    }
    const std::size_t whileBlocked = errors.size();
    fs::remove_all(path + ".tmp");
    // Now the target itself is a folder. The temporary file can be written, but renaming a file
    // over a folder fails, which is a different reason. Creating the folder works because no write
    // has succeeded yet and the path is free.
    fs::create_directories(path + "/in-the-way");
    for (int write = 0; write < 3; ++write) {
        EXPECT_FALSE(files_->writeText(path, "chips"));
    }
    const std::size_t afterAnotherReason = errors.size();
    fs::remove_all(path);
    // The success ends the run of failures, so the first reason is logged once more when it
    // returns.
    EXPECT_TRUE(files_->writeText(path, "chips"));
    fs::remove(path);
    fs::create_directories(path + ".tmp/in-the-way");
    EXPECT_FALSE(files_->writeText(path, "chips"));
    platform::log::resetSink();

    // Five failures for the first reason give one error, three for the second bring the total to
    // two, and the failure after the success makes three.
    EXPECT_EQ(whileBlocked, 1u);
    EXPECT_EQ(afterAnotherReason, 2u);
    EXPECT_EQ(errors.size(), 3u);
    fs::remove_all(path + ".tmp");
}

// A set, because directory iteration has no fixed order; tests can compare the whole content of a
// folder at once.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A write killed before its rename leaves its temporary file behind. Each
// target has one, so leftovers never pile up, and start-up clears them.
TEST_F(FileSystemTest, KilledWritesLeaveAtMostOneTemporaryFile) {
    const fs::path writable = files_->getWritablePath();
    const std::string path = (writable / "ZUB.TXT").string();
    ASSERT_TRUE(files_->writeText(path, "kept"));
    std::ofstream(path + ".tmp") << "half of a killed write";
    // The leftover does not block the next write: its temporary file has the same name, is written
    // anew and is then renamed away.
    ASSERT_TRUE(files_->writeText(path, "newer"));
    EXPECT_EQ(*files_->readText(path), "newer");
    EXPECT_EQ(namesIn(writable), std::set<std::string>{"ZUB.TXT"});

    // Older versions named theirs by process; names of other targets stay.
    const std::set<std::string> others{"ZUB.TXT", "ZUB.TXT.tmpx", "ZUB.TXT.tmp12-", "OTHER.tmp1-2",
                                       "ZUB.TXT.tmp-5"};
    // The older names are .tmp, a number, a dash and a number. .tmpx has no numbers, .tmp12- lacks
    // the second and .tmp-5 the first, so these stay, as does the leftover of OTHER.
    for (const char* name : {"ZUB.TXT.tmp", "ZUB.TXT.tmp4242-17", "ZUB.TXT.tmp1-123456789",
                             "ZUB.TXT.tmpx", "ZUB.TXT.tmp12-", "OTHER.tmp1-2", "ZUB.TXT.tmp-5"}) {
        std::ofstream(writable / name) << "left over";
    }
    // Three: the plain .tmp and the two with both numbers. ZUB.TXT itself is not touched.
    EXPECT_EQ(files_->removeStaleTemporaryFiles(path), 3);
    EXPECT_EQ(namesIn(writable), others);
    EXPECT_EQ(*files_->readText(path), "newer");
}

TEST_F(FileSystemTest, TemporaryFileOfALiveWriterIsNotStale) {
    const std::string path = files_->getWritablePath() + "ZUB.TXT";
    const std::string temp = path + ".tmp";
    std::ofstream(temp) << "being written";
    // An flock belongs to the open file, not to the process. The lock taken here therefore
    // conflicts with one tried through a second open of the same file, and this test can play the
    // live writer without a second process.
    const int fd = ::open(temp.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(files_->removeStaleTemporaryFiles(path), 0);
    EXPECT_TRUE(fs::exists(temp));
    ::close(fd);
    // Closing the descriptor gave up the lock, as the end of a writer's process would, so the same
    // file now counts as left over.
    EXPECT_EQ(files_->removeStaleTemporaryFiles(path), 1);
    EXPECT_FALSE(fs::exists(temp));
}

// Writers of one target in two processes take turns on its temporary file:
// every write lands whole, none truncates the other's before its rename.
TEST_F(FileSystemTest, WritesOfOneTargetFromTwoProcessesLandWhole) {
    const std::string path = files_->getWritablePath() + "shared.txt";
    // Texts of different letters and lengths: a mixed or cut-off file equals neither of them.
    const std::string texts[] = {std::string(3000, 'a'), std::string(5000, 'b')};
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        // The child does its work here and leaves by _exit. Returning would run the fixture's
        // tear-down in the child as well and delete the folder under the other writer.
        if (writers[w] == 0) {
            bool ok = true;
            for (int i = 0; i < 25; ++i) {
                // The write stands before ok, so it is carried out in every round, even after an
                // earlier failure.
                ok = files_->writeText(path, texts[w]) && ok;
                const auto read = files_->readText(path);
                // The other process may have replaced the file since the write above, so either
                // text is right as long as it is whole.
                ok = ok && read && (*read == texts[0] || *read == texts[1]);
            }
            ::_exit(ok ? 0 : 1);
        }
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Checks that fail in a child do not reach this process, so the exit status carries the
        // result.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(namesIn(files_->getWritablePath()), std::set<std::string>{"shared.txt"});
}

TEST_F(FileSystemTest, WriteKeepingPreviousTurnsTheReplacedFileIntoTheBackup) {
    const fs::path writable = files_->getWritablePath();
    const std::string path = (writable / "ZUB.TXT").string();
    const std::string backup = path + ".bak";
    ASSERT_TRUE(files_->writeTextKeepingPrevious(path, "first", backup));
    // There was no file to replace yet, so no backup appears.
    EXPECT_FALSE(fs::exists(backup));
    ASSERT_TRUE(files_->writeTextKeepingPrevious(path, "second", backup));
    ASSERT_TRUE(files_->writeTextKeepingPrevious(path, "third", backup));
    EXPECT_EQ(*files_->readText(path), "third");
    // One generation is kept: the second write moved "first" into the backup, and the third
    // replaced it there with "second".
    EXPECT_EQ(*files_->readText(backup), "second");
    // A stale link of a killed write is replaced, not in the way.
    std::ofstream(backup + ".tmp") << "stale";
    ASSERT_TRUE(files_->writeTextKeepingPrevious(path, "fourth", backup));
    EXPECT_EQ(*files_->readText(backup), "third");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(namesIn(writable), (std::set<std::string>{"ZUB.TXT", "ZUB.TXT.bak"}));
}

// Callers tell a damaged file from a missing one by these failures.
TEST_F(FileSystemTest, ReadsOfWhatIsNoReadableFileFail) {
    const std::string folder = files_->getWritablePath() + "ZUB.TXT";
    fs::create_directory(folder);
    // The folder exists although reading it fails; the two answers together tell a damaged file
    // from a missing one.
    EXPECT_TRUE(files_->exists(folder));
    EXPECT_FALSE(files_->readText(folder).has_value());
    EXPECT_FALSE(files_->exists(folder + ".absent"));

    const std::string empty = files_->getWritablePath() + "empty.txt";
    // Creates an empty file. With round brackets this would declare a variable called empty
    // instead.
    std::ofstream{empty};
    // An empty file is a successful read of an empty string, not a failed one.
    EXPECT_EQ(files_->readText(empty), std::string());
}

TEST_F(FileSystemTest, ReadOfAFileWithoutReadPermissionFails) {
    // Permission bits do not stop root, so the read would succeed and the check would mean
    // nothing.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::string path = files_->getWritablePath() + "locked.txt";
    std::ofstream(path) << "secret";
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    EXPECT_FALSE(files_->readText(path).has_value());
    // Asking whether a file exists needs access to its folder, not read permission on the file.
    EXPECT_TRUE(files_->exists(path));
}

TEST_F(FileSystemTest, EncipheredResourceContentIsDecipheredOnRead) {
    const std::string key = "0123456789012345678901234567890123456789abcd";
    const std::string text = "Xin chào, thế giới";
    auto block = xxtea::encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                xxtea::makeKey(key));
    // Enciphered content is marked by a leading 0xFF byte before the block.
    put("secret.txt", std::string(1, '\xFF') + std::string(block.begin(), block.end()));
    put("photo.jpg", "\xFF\xD8\xFF\xE0 not ours");

    EXPECT_NE(*files_->readText("secret.txt"), text);  // no key: as read
    files_->setResourceContentKey(key);
    EXPECT_EQ(*files_->readText("secret.txt"), text);
    // This file begins with the same marker byte, yet must come back unchanged although a key is
    // set.
    EXPECT_EQ(*files_->readText("photo.jpg"), "\xFF\xD8\xFF\xE0 not ours");

    // Files the game wrote are never deciphered.
    const std::string mine = files_->getWritablePath() + "copy.txt";
    files_->writeText(mine, std::string(1, '\xFF') + std::string(block.begin(), block.end()));
    EXPECT_NE(*files_->readText(mine), text);
}

TEST_F(FileSystemTest, EncipheredNamesAreFoundUnderTheirPlainNames) {
    const std::string key = "names key";
    const NameCipher cipher(key);
    // The whole path goes through the cipher, search path and resolution folder included, so a
    // look-up has to encipher the path it has put together and not just the name it was asked for.
    put(cipher.encipherPath("Resources-main/iphonehd/pack-0.plist"), "sheet");
    files_->setResourceNameKey(key);
    files_->setSearchPaths({"Resources-main"});
    files_->setSearchResolutionsOrder({"iphonehd"});
    EXPECT_TRUE(files_->isFileExist("pack-0.plist"));
    EXPECT_EQ(*files_->readText("pack-0.plist"), "sheet");
    EXPECT_FALSE(files_->isFileExist("pack-1.plist"));
}

TEST_F(FileSystemTest, FontAliases) {
    files_->setFontAlias("fonts/UTM Cookies.ttf", "fonts/DejaVuSans-Bold.ttf");
    EXPECT_EQ(files_->resolveFontName("fonts/UTM Cookies.ttf"), "fonts/DejaVuSans-Bold.ttf");
    // A name without an alias comes back as it is.
    EXPECT_EQ(files_->resolveFontName("fonts/Other.ttf"), "fonts/Other.ttf");
}

TEST_F(FileSystemTest, WritableFilesAreNeverDecipheredHoweverTheyAreNamed) {
    const std::string key = "0123456789012345678901234567890123456789abcd";
    const std::string text = "Xin chào, thế giới";
    auto block = xxtea::encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                xxtea::makeKey(key));
    const std::string enciphered = std::string(1, '\xFF') + std::string(block.begin(), block.end());
    files_->setResourceContentKey(key);
    ASSERT_TRUE(files_->writeText(files_->getWritablePath() + "mine.bin", enciphered));
    // Creates the res folder, which the link below and the path through ".." need.
    put("placeholder", "");
    fs::create_directory_symlink(dir_ / "writable", dir_ / "res" / "linked");
    // Five spellings that end at one file in the writable folder. What counts is where the file
    // really lies, so a detour through the resource folder or a link inside it must not cause
    // deciphering.
    const std::string ways[] = {
        files_->getWritablePath() + "mine.bin",
        (dir_ / "res" / ".." / "writable" / "mine.bin").string(),
        dir_.string() + "//writable/mine.bin",
        (dir_ / "res" / "linked" / "mine.bin").string(),
        "linked/mine.bin",  // through the resource look-up
    };
    for (const std::string& way : ways) {
        const auto read = files_->readText(way);
        ASSERT_TRUE(read.has_value()) << way;
        EXPECT_EQ(*read, enciphered) << way;
    }
}

TEST_F(FileSystemTest, NamesFromDataStayInsideTheResources) {
    // Judges the text of a name without looking at the disk. A component that is exactly ".." is
    // refused, even in "a/..", while dots inside a longer component are fine. The last entry gives
    // its length, since the string would otherwise end at the zero byte.
    const std::pair<std::string, bool> names[] = {
        {"pack-0.png", true},
        {"scenes/common/Info.json", true},
        {"a/./b", true},
        {"..hidden/x", true},
        {"x..", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../outside.png", false},
        {"a/../../outside", false},
        {"a/..", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& [name, confined] : names) {
        EXPECT_EQ(FileSystem::isConfinedName(name), confined) << name;
    }

    put("pack/sheet.png", "in");
    put("pack/sub/deeper.png", "deeper");
    put("beside.png", "beside");
    const fs::path outside = dir_ / "outside.png";
    std::ofstream(outside) << "secret";
    // The names of these links look harmless, so the check has to follow them: alias.png ends
    // inside pack, leak.png outside the resources, and up.png inside the resources but above pack.
    fs::create_symlink(outside, dir_ / "res" / "pack" / "leak.png");
    fs::create_symlink(dir_ / "res" / "pack" / "sheet.png", dir_ / "res" / "pack" / "alias.png");
    fs::create_symlink(dir_ / "res" / "beside.png", dir_ / "res" / "pack" / "up.png");
    files_->setSearchPaths({"pack"});

    struct Case {
        const char* name;
        bool found;
    };
    for (const Case c :
         {Case{"sheet.png", true}, Case{"sub/deeper.png", true}, Case{"alias.png", true},
          Case{"leak.png", false}, Case{"up.png", false}, Case{"../beside.png", false},
          Case{"../outside.png", false}, Case{"missing.png", false}}) {
        // up.png is refused although its target is a resource: the bound is the search path's
        // folder, not the resource root.
        EXPECT_EQ(!files_->fullPathForConfinedName(c.name).empty(), c.found) << c.name;
    }
    EXPECT_EQ(files_->fullPathForConfinedName(outside.string()), "");

    const std::string folder = (dir_ / "res" / "pack").string();
    // The same rules hold when the caller names the folder itself instead of going through the
    // search paths.
    for (const Case c :
         {Case{"sheet.png", true}, Case{"sub/deeper.png", true}, Case{"alias.png", true},
          Case{"leak.png", false}, Case{"up.png", false}, Case{"../beside.png", false},
          Case{"/etc/hostname", false}, Case{"missing.png", false}}) {
        EXPECT_EQ(!files_->confinedPathIn(folder, c.name).empty(), c.found) << c.name;
    }
}

TEST_F(FileSystemTest, WholeFileReadsRefuseFilesPastTheLimit) {
    put("big.bin", std::string(4096, 'x'));
    // The limit is inclusive: 4096 bytes pass at 4096. At 4095 the read fails as a whole instead
    // of returning a shortened file.
    files_->setMaxReadBytes(4096);
    EXPECT_EQ(files_->readBytes("big.bin")->size(), 4096u);
    files_->setMaxReadBytes(4095);
    EXPECT_FALSE(files_->readBytes("big.bin").has_value());
    // A full path is held to the limit just like a looked-up name.
    EXPECT_FALSE(files_->readText(res("big.bin")).has_value());
}

}  // namespace
