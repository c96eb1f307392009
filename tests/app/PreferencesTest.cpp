#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "BuildSettings.h"
#include "ZUClock.h"
#include "components/ChipDigest.h"
#include "components/DataFileCipher.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "engine/rokka/StateBuilder.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace {

namespace data = rokka::data;
using rokka::Preferences;

// A fresh writable directory per test, the game's key, and no Preferences yet.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-preferences-XXXXXX";
        // mkdtemp writes the real name into pattern, so directory_ is set after it.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        files()->setWritablePath(directory_);
        // The key is in place before a test makes its Preferences, since initialize reads the file
        // with it.
        files()->setSavedDataKey(rokka::build::kFileKey);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static platform::FileSystem* files() { return platform::FileSystem::getInstance(); }
    std::string path() const { return directory_ + "/" + Preferences::kFileName; }

    // What is on disk once the writer has caught up.
    std::string readFile(Preferences& preferences) const {
        // Reading without this wait could see the document before the latest change. A failed
        // write is reported here, yet the file is still read.
        EXPECT_TRUE(preferences.waitForWrites());
        return readFile();
    }
    std::string readFile() const { return readFile(path()); }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string readFile(const std::string& name) {
        std::ifstream stream(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }
    void writeFile(const std::string& content) const { writeFile(path(), content); }
    // Replaces the whole content. The temporary stream closes at the end of the statement, so the
    // bytes can be read back at once.
    static void writeFile(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    std::string backupPath() const { return path() + Preferences::kBackupSuffix; }
    // The first copy set aside has this name; later ones add a number, as in "-2".
    std::string damagedPath() const { return path() + Preferences::kDamagedSuffix; }
    // Lists the top level only, so a test can state exactly which files a run leaves behind.
    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // Lets one test run several rounds. The directory itself stays, because it is the writable
    // path set in SetUp.
    void emptyDirectory() const {
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            std::filesystem::remove_all(entry.path());
        }
    }
    // Deciphers with the game's key whatever key is set at the moment, and parse throws on
    // anything that is not JSON, so it suits only files written under that key.
    nlohmann::json fileDocument(Preferences& preferences) const {
        return nlohmann::json::parse(
            rokka::decipherDataFile(readFile(preferences), rokka::build::kFileKey));
    }

    std::string directory_;
};

TEST_F(PreferencesTest, FreshInstallReadsEveryDefault) {
    // A fixed clock makes the defaults that mean "now" comparable with an exact number.
    zu::ManualClock clock(1'766'000'000);
    zu::ScopedClock useClock(clock);
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::BackgroundStyle>(), 0u);
    EXPECT_EQ(zu::get<data::CardFaceStyle>(), 0u);
    EXPECT_EQ(zu::get<data::CardBackStyle>(), 1u);
    EXPECT_TRUE(zu::get<data::ShowRemainingCards>());
    EXPECT_TRUE(zu::get<data::ShowTable>());
    EXPECT_TRUE(zu::get<data::SoundEffectEnabled>());
    EXPECT_TRUE(zu::get<data::BackgroundMusicEnabled>());
    for (unsigned counter :
         {zu::get<data::GamesWon>(), zu::get<data::GamesLost>(), zu::get<data::ChoppedTwos>(),
          zu::get<data::InstantWins>(), zu::get<data::PlayerProfileNumber>(),
          zu::get<data::LaunchCount>(), zu::get<data::BettingLevel>(),
          zu::get<data::LaunchesSinceVersion>(), zu::get<data::SecondLaunchCount>()}) {
        EXPECT_EQ(counter, 0u);
    }
    EXPECT_EQ(zu::get<data::ChosenLanguage>(), rokka::Language::Vietnamese);
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);
    EXPECT_EQ(zu::get<data::LastVersionCode>(), "");
    // Chips takes a seat number. Seat 0 starts with 50000, while seat 3 reads 0 when it has no
    // usable value.
    EXPECT_EQ(zu::get<data::Chips>(0u), 50000);
    EXPECT_FALSE(zu::get<data::HasSavedGame>());
    EXPECT_EQ(zu::get<data::SavedGame>(), "");
    EXPECT_EQ(zu::get<data::RateState>(), rokka::AppRate::NotAsked);
    EXPECT_FALSE(zu::get<data::DoubleWinnings>());
    EXPECT_TRUE(zu::get<data::DailyRewardNeverOpened>());
    EXPECT_EQ(zu::get<data::DailyRewardCount>(), 0);
    EXPECT_EQ(zu::get<data::GamesStarted>(), 0);
    EXPECT_EQ(zu::get<data::LeavePenalty>(), 0);
    for (std::int64_t time :
         {zu::get<data::RateReferenceTime>(), zu::get<data::LastDailyRewardTime>()}) {
        EXPECT_EQ(time, 1'766'000'000) << "the current time";
    }
    EXPECT_EQ(preferences.getLastSavedGame(), nullptr);
    // Defaults are answers, never written.
    EXPECT_FALSE(std::filesystem::exists(path()));
    // Reading defaults must not put them into the document in memory either.
    EXPECT_EQ(preferences.getGameData(), nlohmann::json::object());
}

TEST_F(PreferencesTest, WritesGoThroughToTheFileUnderComposedNames) {
    {
        Preferences preferences;
        preferences.initialize();
        zu::set<data::ChosenLanguage>(rokka::Language::English);
        // The seat becomes part of the member name: item 17 for seat 3 is stored as "17___3".
        zu::set<data::Chips>(-2500, 3u);
        zu::set<data::LastVersionCode>("1.0.3");
        // No value is stored yet, so the function gets the default 0 and leaves 1.
        zu::getAndSet<data::GamesWon>([](unsigned& won) { ++won; });
        const nlohmann::json expected = {
            {"12", "1"}, {"17___3", "-2500"}, {"15", "1.0.3"}, {"6", "1"}};
        // This call waits for the writer, which is why the next check can read the file directly.
        EXPECT_EQ(fileDocument(preferences), expected);
        // Compact, members in text order: "15" before "6".
        EXPECT_EQ(rokka::decipherDataFile(readFile(), rokka::build::kFileKey),
                  R"({"12":"1","15":"1.0.3","17___3":"-2500","6":"1"})");
        EXPECT_EQ(preferences.getGameData(), expected);
    }
    // The first Preferences is gone by now, so these values can come only from the file.
    Preferences relaunched;
    relaunched.initialize();
    EXPECT_EQ(zu::get<data::ChosenLanguage>(), rokka::Language::English);
    EXPECT_EQ(zu::get<data::Chips>(3u), -2500);
    EXPECT_EQ(zu::get<data::GamesWon>(), 1u);
}

// Each change hands one document to the writer under the next number; once
// the file holds a document, every older number counts as written too.
TEST_F(PreferencesTest, WritesAreNumberedAndKnownWrittenWithoutWaiting) {
    Preferences preferences;
    preferences.initialize();
    // The two changes below touch different items, and the file must end up with both.
    zu::set<data::Chips>(std::int64_t{61000}, 0u);
    const std::uint64_t first = preferences.getWriteCount();
    zu::set<data::GamesWon>(3u);
    const std::uint64_t second = preferences.getWriteCount();
    EXPECT_GT(first, 0u);
    // Numbers rise by one for each change, even if the writer has not caught up between them.
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(preferences.waitForWrites());
    EXPECT_TRUE(preferences.hasWritten(first));
    EXPECT_TRUE(preferences.hasWritten(second));
    // A number not yet handed out must not count as written.
    EXPECT_FALSE(preferences.hasWritten(second + 1));
    EXPECT_EQ(fileDocument(preferences)["6"], "3");
}

TEST_F(PreferencesTest, SeatZeroChipsAreGuardedByTheDigest) {
    Preferences preferences;
    preferences.initialize();
    zu::set<data::Chips>(123456, 0u);
    // Seat 0 is stored as the amount, an underscore and a digest of the amount's text. Seat 3 in
    // the test above is stored as the bare number.
    EXPECT_EQ(preferences.getGameData().at("17___0"), "123456_" + rokka::getChipDigest("123456"));
    EXPECT_EQ(zu::get<data::Chips>(0u), 123456);

    struct Case {
        std::string stored;
        std::int64_t chips;
    };
    // Any mismatch gives the starting 50000: another amount's digest, a missing or empty digest,
    // or one extra character. A matching digest is not enough, since "12x" is no number. Negative
    // and zero amounts with their own digest are valid.
    const Case cases[] = {
        {"999999_" + rokka::getChipDigest("123456"), 50000},
        {"123456", 50000},
        {"123456_", 50000},
        {"", 50000},
        {"-500_" + rokka::getChipDigest("-500"), -500},
        {"0_" + rokka::getChipDigest("0"), 0},
        {"12x_" + rokka::getChipDigest("12x"), 50000},
        {"123456_" + rokka::getChipDigest("123456") + "0", 50000},
    };
    for (const Case& c : cases) {
        // The document is edited directly because zu::set would store a matching digest with the
        // amount.
        nlohmann::json document = preferences.getGameData();
        document["17___0"] = c.stored;
        preferences.setGameData(document);
        EXPECT_EQ(zu::get<data::Chips>(0u), c.chips) << c.stored;
    }
}

TEST_F(PreferencesTest, NineByteDocumentIsEighteenHexDigitsOnDisk) {
    Preferences preferences;
    preferences.initialize();
    zu::set<data::SoundEffectEnabled>(true);
    const std::string content = readFile(preferences);
    // Each byte of the document becomes two hex digits: 9 * 2 = 18.
    ASSERT_EQ(content.size(), 18u);
    const std::string json = R"({"5":"1"})";
    // Digits 2i and 2i + 1 hold byte i of the JSON combined by XOR with byte i of the key. With i
    // below 9 the key index does not wrap around here.
    for (std::size_t i = 0; i < json.size(); ++i) {
        EXPECT_EQ(std::stoul(content.substr(2 * i, 2), nullptr, 16),
                  static_cast<unsigned char>(json[i] ^ rokka::build::kFileKey[i % 44]));
    }
}

TEST_F(PreferencesTest, EmptyKeyStoresTheJsonItself) {
    // Replaces the key from SetUp before any Preferences exists.
    files()->setSavedDataKey("");
    Preferences preferences;
    preferences.initialize();
    zu::set<data::SoundEffectEnabled>(true);
    EXPECT_EQ(readFile(preferences), R"({"5":"1"})");
}

// Builds file content as the game would store it, so that a test can plant a document without a
// Preferences.
std::string encoded(const std::string& json) {
    return rokka::encipherDataFile(json, rokka::build::kFileKey);
}

// Item 14 holding `levels` arrays, one inside the other.
std::string nestedDocument(int levels) {
    // The object counts as a level too: levels = 2 gives {"14":[[]]}, which is three deep.
    return R"({"14":)" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// Whatever is wrong with the data file, it is kept byte for byte and the
// player continues from the backup.
TEST_F(PreferencesTest, DamagedDataFileIsKeptAsideAndTheBackupRestoresTheDocument) {
    // The backup below says 4 where this file says 5, so the value read later shows which of the
    // two was used.
    const std::string good = encoded(R"({"14":"5"})");
    // After the empty file come an odd number of digits, characters that are not hex, a document
    // that is no object, JSON cut short and a file under another key. The last entry has
    // kMaxDocumentDepth arrays inside the object, one level more than allowed.
    const std::string cases[] = {
        "",  // the writer never leaves an empty file
        good.substr(1),
        "zz" + good.substr(2),
        encoded("[1,2]"),
        encoded(R"({"14":)"),
        rokka::encipherDataFile(R"({"14":"5"})", "another key"),
        // Would overflow the stack in the encoder at the first save.
        encoded(nestedDocument(100000)),
        encoded(nestedDocument(Preferences::kMaxDocumentDepth)),
    };
    for (const bool withBackup : {false, true}) {
        for (const std::string& content : cases) {
            // The trace is cut to 40 characters because the deeply nested case runs to hundreds of
            // thousands.
            SCOPED_TRACE(content.substr(0, 40) + (withBackup ? " with a backup" : ""));
            emptyDirectory();
            writeFile(content);
            if (withBackup) {
                writeFile(backupPath(), encoded(R"({"14":"4","16":"2"})"));
            }
            Preferences preferences;
            preferences.initialize();
            // Without a backup there is nothing to recover, so the default 3 is read.
            EXPECT_EQ(zu::get<data::Difficulty>(), withBackup ? 4u : 3u);
            EXPECT_EQ(readFile(damagedPath()), content);

            // A first change after the recovery must add to the recovered document, not start a
            // new one, and must leave the copy aside untouched.
            zu::set<data::ShowTable>(false);
            const nlohmann::json expected =
                withBackup ? nlohmann::json{{"14", "4"}, {"16", "2"}, {"4", "0"}}
                           : nlohmann::json{{"4", "0"}};
            EXPECT_EQ(fileDocument(preferences), expected);
            EXPECT_EQ(readFile(damagedPath()), content);
        }
    }
}

// A balance that fails its digest at start-up (a flipped bit, a build with
// other salts) reads as the starting chips, and the next settlement writes
// over it: the file as it was is kept aside first, and only that once.
TEST_F(PreferencesTest, FileWhoseChipsFailTheirDigestIsKeptBeforeAnyWrite) {
    // The amount is 4200000 but the digest belongs to 4200001. Everything else in the document is
    // sound, so difficulty 5 is still read from it.
    const std::string content =
        encoded(R"({"14":"5","17___0":"4200000_)" + rokka::getChipDigest("4200001") + R"("})");
    writeFile(content);
    for (int launch = 0; launch < 2; ++launch) {
        Preferences preferences;
        preferences.initialize();
        // The second launch reads the 52000 written by the first, which carries a matching digest.
        EXPECT_EQ(zu::get<data::Chips>(0u), launch == 0 ? 50000 : 52000);
        EXPECT_EQ(zu::get<data::Difficulty>(), 5u);
        zu::set<data::Chips>(std::int64_t{52000}, 0u);
        EXPECT_TRUE(preferences.waitForWrites());
    }
    EXPECT_EQ(readFile(damagedPath()), content);
    // With a sound balance the second launch has no reason to set another copy aside.
    EXPECT_FALSE(std::filesystem::exists(damagedPath() + "-2"));
}

TEST_F(PreferencesTest, NestingUpToTheLimitIsNoDamage) {
    // One array fewer than the limit, plus the object around them, makes exactly kMaxDocumentDepth
    // levels.
    writeFile(encoded(nestedDocument(Preferences::kMaxDocumentDepth - 1)));
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);  // a member of the wrong kind
    EXPECT_FALSE(std::filesystem::exists(damagedPath()));
}

// A read error is no fresh install: the file may hold the player's chips.
// As root every file reads, so a folder in the file's place stands in for it.
TEST_F(PreferencesTest, DataFileThatCannotBeReadIsKeptAndNotOverwritten) {
    std::filesystem::create_directories(path() + "/inside");
    writeFile(backupPath(), encoded(R"({"14":"4"})"));
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::Difficulty>(), 4u);
    // The folder was moved as a whole, with its content, which freed the name for the new data
    // file.
    EXPECT_TRUE(std::filesystem::is_directory(damagedPath() + "/inside"));
    zu::set<data::ShowTable>(false);
    EXPECT_EQ(fileDocument(preferences), (nlohmann::json{{"14", "4"}, {"4", "0"}}));
}

TEST_F(PreferencesTest, DataFileWithoutReadPermissionIsKept) {
    // Permission bits do not stop root, so the case below could not arise.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    const std::string content = encoded(R"({"14":"5"})");
    writeFile(content);
    ASSERT_EQ(::chmod(path().c_str(), 0), 0);
    Preferences preferences;
    preferences.initialize();
    // No backup was planted, so the unreadable file leaves just the default.
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);
    zu::set<data::ShowTable>(false);
    EXPECT_TRUE(preferences.waitForWrites());
    // The copy aside still has mode 0, so it has to be made readable before its bytes can be
    // compared.
    ASSERT_EQ(::chmod(damagedPath().c_str(), 0600), 0);
    EXPECT_EQ(readFile(damagedPath()), content);
}

// Until the damaged file has its place aside, nothing is written over it.
TEST_F(PreferencesTest, DamagedFileThatCannotBeMovedAsideIsNeverReplaced) {
    // These are not hex digits, so the file counts as damaged.
    writeFile("zz");
    // Takes every name a damaged copy could get, from the first to number kMostDamagedCopies.
    for (int copy = 1; copy <= Preferences::kMostDamagedCopies; ++copy) {
        writeFile(path() + Preferences::damagedSuffix(copy), "an earlier damaged file");
    }
    Preferences preferences;
    preferences.initialize();
    zu::set<data::Difficulty>(5);
    const std::uint64_t change = preferences.getWriteCount();
    // The writer refuses: with no place aside, writing would destroy the damaged file. The new
    // value lives in memory alone.
    EXPECT_FALSE(preferences.waitForWrites());
    EXPECT_FALSE(preferences.hasSaved(change));
    EXPECT_EQ(readFile(), "zz");
    EXPECT_EQ(zu::get<data::Difficulty>(), 5u);

    // Frees one place in the middle. The next change tries the move again, and the document then
    // written holds the earlier change as well.
    std::filesystem::remove(damagedPath() + "-7");
    zu::set<data::ShowTable>(false);
    EXPECT_EQ(fileDocument(preferences), (nlohmann::json{{"14", "5"}, {"4", "0"}}));
    EXPECT_TRUE(preferences.hasSaved(preferences.getWriteCount()));
    EXPECT_EQ(readFile(damagedPath() + "-7"), "zz");
    // A free name was used; the copies that were already there keep their content.
    EXPECT_EQ(readFile(damagedPath()), "an earlier damaged file");
}

// A build of the game with another key reads the player's file as damaged
// and starts from defaults; back on this build, its file is damaged in turn.
// Neither copy aside replaces the other, and the player's own document comes
// back from the one that reads under this key.
TEST_F(PreferencesTest, FilesOfAnotherKeyAreAllKeptAndTheOwnOneComesBack) {
    {
        Preferences preferences;
        preferences.initialize();
        zu::set<data::Chips>(777000, 0u);
        zu::set<data::Difficulty>(5);
        // The file must be complete before it is read as the player's own below.
        ASSERT_TRUE(preferences.waitForWrites());
    }
    const std::string own = readFile();
    files()->setSavedDataKey("another build's key");
    {
        Preferences other;
        other.initialize();
        // Under the other key the player's file cannot be read, so it is set aside and the
        // defaults apply.
        EXPECT_EQ(zu::get<data::Chips>(0u), 50000);
        // Its writes reach the backup too, so that no file of this build is
        // left to recover from but the one aside.
        for (unsigned difficulty : {1u, 2u}) {
            // Waiting inside the loop keeps the two changes apart: the file ends with difficulty 2
            // and the backup with 1.
            zu::set<data::Difficulty>(difficulty);
            ASSERT_TRUE(other.waitForWrites());
        }
    }
    const std::string foreign = readFile();
    files()->setSavedDataKey(rokka::build::kFileKey);
    Preferences back;
    back.initialize();
    // The data file and its backup are both under the other key now, so this value has to come
    // from the first copy aside.
    EXPECT_EQ(zu::get<data::Chips>(0u), 777000);
    EXPECT_EQ(zu::get<data::Difficulty>(), 5u);
    EXPECT_EQ(readFile(damagedPath()), own);
    // The first name is taken, so the other build's file gets the next number.
    EXPECT_EQ(readFile(damagedPath() + "-2"), foreign);
}

// A write that fails (a full disk, a read-only folder; here a folder in the
// temporary file's place) leaves the file as it was, says so once rather
// than at every change, is never counted as saved, and the next write that
// succeeds says so too.
TEST_F(PreferencesTest, FailingWritesAreNotSavesAndAreLoggedOnce) {
    Preferences preferences;
    preferences.initialize();
    zu::set<data::Difficulty>(5);
    const std::string before = readFile(preferences);
    EXPECT_TRUE(preferences.hasSaved(preferences.getWriteCount()));

    std::filesystem::create_directories(path() + ".tmp/in-the-way");
    std::string errors;
    platform::log::setSink([&errors](platform::log::Level, std::string_view text) {
        if (text.find("Preferences") != std::string_view::npos) {
            errors += std::string(text) + "\n";
        }
    });
    for (unsigned level = 1; level <= 5; ++level) {
        zu::set<data::BettingLevel>(level);
        EXPECT_FALSE(preferences.waitForWrites());
    }
    const std::uint64_t failed = preferences.getWriteCount();
    EXPECT_TRUE(preferences.hasWritten(failed));
    EXPECT_FALSE(preferences.hasSaved(failed));
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(zu::get<data::BettingLevel>(), 5u);
    const std::string whileFailing = errors;

    std::filesystem::remove_all(path() + ".tmp");
    zu::set<data::ShowTable>(false);
    EXPECT_TRUE(preferences.waitForWrites());
    platform::log::resetSink();
    EXPECT_TRUE(preferences.hasSaved(failed));
    EXPECT_EQ(fileDocument(preferences), (nlohmann::json{{"14", "5"}, {"16", "5"}, {"4", "0"}}));
    EXPECT_THAT(whileFailing,
                testing::MatchesRegex("[^\n]*could not write[^\n]*kept in memory[^\n]*\n"));
    EXPECT_THAT(errors.substr(whileFailing.size()),
                testing::HasSubstr("written again after 5 failed writes"));
}

// The damaged original survives a disk too full for a copy of it.
TEST_F(PreferencesTest, FullDiskNeverCostsTheDamagedOriginal) {
    // The content is no hex, so it is damaged, and at 8192 bytes it is larger than the 1024 the
    // child may write.
    const std::string original(8192, 'z');
    writeFile(original);
    // A child process takes the limit, because lowering the hard limit would last for the rest of
    // the test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process at the limit; ignored, the write fails with an
        // error that the writer can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::log::setLevel(platform::log::Level::Silent);
        Preferences preferences;
        preferences.initialize();
        // The child leaves through _exit, so it does not run TearDown and delete the directory
        // that the parent checks. The exit code carries the result of the write.
        zu::set<data::Difficulty>(5);
        ::_exit(preferences.waitForWrites() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a normal exit from a death by signal, for which the exit code means nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // All 8192 bytes are there although the child could write no file beyond 1024, so the original
    // was moved, not copied.
    EXPECT_EQ(readFile(damagedPath()), original);
    EXPECT_EQ(nlohmann::json::parse(rokka::decipherDataFile(readFile(), rokka::build::kFileKey)),
              (nlohmann::json{{"14", "5"}}));
}

// One bad write or flipped bit between deals costs nothing: the backup holds
// the same document, in a file of its own.
TEST_F(PreferencesTest, LostDataFileBetweenDealsCostsNothing) {
    const std::function<void()> losses[] = {
        [this] { writeFile(readFile().substr(2)); },
        [this] { writeFile(std::string()); },
        [this] { std::filesystem::remove(path()); },
    };
    for (const auto& lose : losses) {
        emptyDirectory();
        {
            Preferences preferences;
            preferences.initialize();
            zu::set<data::Chips>(123456, 0u);
            zu::set<data::Difficulty>(4);
            ASSERT_TRUE(preferences.waitForWrites());
            zu::set<data::Difficulty>(5);
            ASSERT_TRUE(preferences.waitForWrites());
        }
        lose();
        Preferences relaunched;
        relaunched.initialize();
        EXPECT_EQ(zu::get<data::Chips>(0u), 123456);
        EXPECT_EQ(zu::get<data::Difficulty>(), 5u);
    }
}

// A deal as the game writes it: the fine armed and the game saved as it
// starts, then the settlement, one change at a time in `order`.
struct SettledDeal {
    static constexpr std::int64_t kChipsBefore = 46000;
    static constexpr std::int64_t kFine = 30000;
    static constexpr std::int64_t kChipsAfter = 56000;

    static void start(Preferences& preferences) {
        zu::set<data::LeavePenalty>(kFine);
        zu::set<data::SavedGame>("a deal in progress");
        zu::set<data::HasSavedGame>(true);
        ASSERT_TRUE(preferences.waitForWrites());
    }
    static void settle(Preferences& preferences, const std::vector<int>& order) {
        const std::function<void()> changes[] = {
            [] { zu::set<data::Chips>(kChipsAfter, 0u); },
            [] { zu::getAndSet<data::GamesWon>([](unsigned& won) { ++won; }); },
            [] { zu::set<data::LeavePenalty>(std::int64_t{0}); },
            [] { zu::set<data::HasSavedGame>(false); },
        };
        for (int change : order) {
            changes[change]();
            ASSERT_TRUE(preferences.waitForWrites());
        }
    }
};

// The backup holds no deal in progress: a data file damaged after a settled
// deal comes back with the chips, statistics and fine exactly as settled,
// whatever order the settlement's changes came in; one damaged while the
// next deal runs comes back to the same, with no fine for a deal the
// recovery cannot know of.
TEST_F(PreferencesTest, BackupRecoveryKeepsTheLastSettledDeal) {
    std::vector<int> order = {0, 1, 2, 3};
    do {
        for (const bool nextDealStarted : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(order) +
                         (nextDealStarted ? " then the next deal" : ""));
            emptyDirectory();
            {
                Preferences preferences;
                preferences.initialize();
                zu::set<data::Chips>(SettledDeal::kChipsBefore, 0u);
                zu::set<data::GamesWon>(3u);
                ASSERT_TRUE(preferences.waitForWrites());
                SettledDeal::start(preferences);
                SettledDeal::settle(preferences, order);
                if (nextDealStarted) {
                    SettledDeal::start(preferences);
                }
            }
            writeFile(readFile().substr(0, readFile().size() / 2));
            Preferences relaunched;
            relaunched.initialize();
            EXPECT_EQ(zu::get<data::Chips>(0u), SettledDeal::kChipsAfter);
            EXPECT_EQ(zu::get<data::GamesWon>(), 4u);
            EXPECT_EQ(zu::get<data::LeavePenalty>(), 0);
            EXPECT_FALSE(zu::get<data::HasSavedGame>());
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// A backup another build left one change behind may hold a deal in
// progress: recovered from, it charges no fine.
TEST_F(PreferencesTest, BackupWithAnArmedFineIsRecoveredWithoutIt) {
    writeFile("zz");
    writeFile(backupPath(), encoded(R"({"14":"4","18":"1","34":"30000"})"));
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::Difficulty>(), 4u);
    EXPECT_EQ(zu::get<data::LeavePenalty>(), 0);
}

TEST_F(PreferencesTest, StartUpClearsTemporaryFilesOfKilledWrites) {
    writeFile(encoded(R"({"14":"5"})"));
    for (const char* name : {"ZUB.TXT.tmp", "ZUB.TXT.tmp4242-1073741", "ZUB.TXT.bak.tmp"}) {
        writeFile(directory_ + "/" + name, "left over by a killed write");
    }
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::Difficulty>(), 5u);
    // The leftovers are gone, and a sound start adds no backup and no damaged copy.
    EXPECT_EQ(names(), std::set<std::string>{Preferences::kFileName});
}

// A damaged document must never make a read throw at its caller.
TEST_F(PreferencesTest, MembersOfTheWrongKindReadAsAbsent) {
    Preferences preferences;
    preferences.initialize();
    // Sets the document past the typed setters, which store strings. It mixes JSON numbers and
    // null with strings that do not convert: -1 for an unsigned item, 4294967296 (2 to the 32nd)
    // and 2147483648 (2 to the 31st), each one past the 32-bit range, and a number with text
    // behind it.
    preferences.setGameData({{"14", 5},
                             {"17___0", 1000000},
                             {"15", nullptr},
                             {"16", "-1"},
                             {"13", "4294967296"},
                             {"31", "2147483648"},
                             {"32", "12 o'clock"},
                             {"12", ""},
                             {"17___3", "lots"},
                             {"4", "yes"}});
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);
    EXPECT_EQ(zu::get<data::Chips>(0u), 50000);
    EXPECT_EQ(zu::get<data::LastVersionCode>(), "");
    EXPECT_EQ(zu::get<data::BettingLevel>(), 0u);
    EXPECT_EQ(zu::get<data::LaunchCount>(), 0u);
    EXPECT_EQ(zu::get<data::DailyRewardCount>(), 0);
    // The default is the current time, and no manual clock is set here, so only its sign is
    // checked.
    EXPECT_GT(zu::get<data::LastDailyRewardTime>(), 0);
    EXPECT_EQ(zu::get<data::ChosenLanguage>(), rokka::Language::Vietnamese);
    EXPECT_EQ(zu::get<data::Chips>(3u), 0);
    // ShowTable defaults to true, so false shows that "yes" was taken as an answer that is not
    // "1", unlike the members above.
    EXPECT_FALSE(zu::get<data::ShowTable>());
}

TEST_F(PreferencesTest, RetiredAndUnknownIdsAreNeitherStoredNorAnswered) {
    Preferences preferences;
    preferences.initialize();
    for (unsigned id : {23u, 27u, 35u, 1000u}) {
        // Captured anew for each id, so that every one of them must log both its refused save and
        // its refused load.
        testing::internal::CaptureStderr();
        // Goes below the typed items, which offer no way to name an id that they do not define.
        zu::detail::set0(id, "", "1");
        std::string value;
        EXPECT_FALSE(zu::detail::get0(id, "", value)) << id;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_THAT(errors, testing::HasSubstr("Classes/components/Preferences function:onSaving"));
        EXPECT_THAT(errors,
                    testing::HasSubstr("Classes/components/Preferences function:onLoading"));
    }
    EXPECT_EQ(preferences.getGameData(), nlohmann::json::object());
    // A refused item must not cause a write of the unchanged document.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(PreferencesTest, RemovedItemReadsItsDefaultAgain) {
    Preferences preferences;
    preferences.initialize();
    zu::set<data::Difficulty>(5);
    zu::remove<data::Difficulty>();
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);
    // Removing is a change like any other: the file is written again, now with an empty object.
    EXPECT_EQ(fileDocument(preferences), nlohmann::json::object());
}

// Writes fail once the file would grow past the limit: the old document must
// survive on disk while the new value lives on in memory.
TEST_F(PreferencesTest, FailedWriteLeavesThePreviousFileWhole) {
    Preferences preferences;
    preferences.initialize();
    zu::set<data::Difficulty>(5);
    const std::string before = readFile(preferences);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = before.size() + 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Logged lines are caught in memory: a captured stderr is a file too.
    std::string errors;
    platform::log::setSink(
        [&errors](platform::log::Level, std::string_view text) { errors += text; });
    zu::set<data::LastVersionCode>("a version code long enough to pass the limit");
    const bool written = preferences.waitForWrites();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    platform::log::resetSink();

    EXPECT_FALSE(written);
    EXPECT_THAT(errors, testing::HasSubstr("could not write"));
    EXPECT_FALSE(preferences.hasSaved(preferences.getWriteCount()));
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(zu::get<data::LastVersionCode>(), "a version code long enough to pass the limit");
    const std::set<std::string> both = {Preferences::kFileName,
                                        std::string(Preferences::kFileName) + ".bak"};
    EXPECT_EQ(names(), both);

    zu::set<data::Difficulty>(4);
    EXPECT_EQ(fileDocument(preferences).at("15"), "a version code long enough to pass the limit");
}

rokka::GameData savedGame() {
    engine_rokka::rokka::State state = engine_rokka::rokka::StateBuilder().build();
    // Runs before the first move, so that a deal decided at once skips the loop.
    state.checkInstantWin(state.getNextPlayerIndex());
    // Random play may end the game before round 2, hence the second condition.
    while (state.getRound() < 2 && !state.isOver()) {
        state.playRandomMove();
    }
    rokka::GameData game;
    for (unsigned seat = 0; seat < rokka::GameData::kSeatCount; ++seat) {
        // Index 0 is left out; the seats take the profiles from 1 on.
        game.setPlayerProfile(seat, rokka::PlayerProfile::AllProfiles[seat + 1]);
    }
    // The first total must stay 1: a test below searches the text for it.
    game.setTotalPoints({1, 0, 0, 0, 0, -1});
    game.setThirteenState(state);
    return game;
}

TEST_F(PreferencesTest, SavedGameSurvivesARelaunch) {
    // The moves are random, so one game is made and used for every comparison.
    const rokka::GameData game = savedGame();
    {
        Preferences preferences;
        preferences.initialize();
        preferences.saveGame(game);
        // saveGame fills both items, the flag and the text.
        EXPECT_TRUE(zu::get<data::HasSavedGame>());
        EXPECT_EQ(zu::get<data::SavedGame>(), game.toString());
        ASSERT_NE(preferences.getLastSavedGame(), nullptr);
        EXPECT_EQ(preferences.getLastSavedGame()->toString(), game.toString());
    }
    Preferences relaunched;
    // Nothing waited for the writer above, so the end of the first Preferences has to finish the
    // pending write.
    relaunched.initialize();
    ASSERT_NE(relaunched.getLastSavedGame(), nullptr);
    EXPECT_EQ(relaunched.getLastSavedGame()->toString(), game.toString());
}

// Reached at start-up: a number the saved game never writes refuses it.
TEST_F(PreferencesTest, SavedGameWithAFloatTotalIsRefusedAtStartUp) {
    std::string text = savedGame().toString();
    const std::string totals = R"("total_points":[1,)";
    // Swaps the first total for a float far outside any integer type; the text is still valid
    // JSON, so the refusal has to come from loading the game.
    text.replace(text.find(totals), totals.size(), R"("total_points":[4.8e51,)");
    writeFile(encoded(nlohmann::json{{"18", "1"}, {"19", text}}.dump()));
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(preferences.getLastSavedGame(), nullptr);
}

TEST_F(PreferencesTest, SavedGameThatDoesNotLoadMeansNoSavedGame) {
    {
        Preferences preferences;
        preferences.initialize();
        // Well-formed JSON whose parts are all empty, stored through the item and not through
        // saveGame.
        zu::set<data::SavedGame>(R"({"profiles":[],"state":{},"total_points":[]})");
    }
    Preferences relaunched;
    relaunched.initialize();
    EXPECT_EQ(relaunched.getLastSavedGame(), nullptr);
}

// A file a newer version wrote: items this one does not know, a saved game
// it cannot read and a value of a kind it does not expect. It plays on from
// what it can read, and its writes keep everything else as the newer
// version left it.
TEST_F(PreferencesTest, FileOfANewerVersionKeepsWhatThisOneDoesNotKnow) {
    // Items 14 and 19 are known here but hold content that this version cannot use; 23 and 40 are
    // ids it does not answer.
    const nlohmann::json newer = {
        {"17___0", "321000_" + rokka::getChipDigest("321000")},
        {"14", "expert"},
        {"19", R"({"format":2,"seats":[]})"},
        {"18", "1"},
        {"23", "a retired item"},
        {"40", "an item of a later version"},
    };
    writeFile(encoded(newer.dump()));
    Preferences preferences;
    preferences.initialize();
    EXPECT_EQ(zu::get<data::Chips>(0u), 321000);
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u);
    EXPECT_EQ(preferences.getLastSavedGame(), nullptr);
    // Values that cannot be used are not damage as long as the document itself parses, so no copy
    // is set aside.
    EXPECT_FALSE(std::filesystem::exists(damagedPath()));

    zu::set<data::BettingLevel>(2u);
    // One member is added and the rest stays, including "expert", which was read as the default 3
    // but must not be written back as 3.
    nlohmann::json expected = newer;
    expected["16"] = "2";
    EXPECT_EQ(fileDocument(preferences), expected);
}

}  // namespace
