#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ZUDataHandler.h"
#include "common/Language.h"
#include "components/DataFileWriter.h"
#include "components/GameData.h"

namespace rokka {

// The persisting handler of the data store (priority 0): one JSON document of
// every stored item, kept in memory and written through to "ZUB.TXT" in the
// writable directory on every change (off the main thread, newest document
// wins), enciphered with the file layer's saved-data key. Members are named by the decimal id
// followed by the key text
// ("12", "17___2"); every value is a string. Seat 0's chips carry a digest:
// "<balance>_<sha1>"; a balance without its digest reads as 50000.
//
// Reads are answered from memory, with the item's default while nothing is
// stored; the defaults are never written. Main thread only.
//
// Every write made between deals (no leave fine armed, no unfinished game
// saved) is written to "ZUB.TXT.bak" too, a copy of its own; writes during a
// deal leave it alone, so the backup always holds the last settled deal. A
// recovery from it charges no fine. A data file that
// cannot be read or does not decode is moved aside to "ZUB.TXT.damaged" (or,
// when that name is taken by an earlier one, "ZUB.TXT.damaged-2", -3, ...:
// no copy aside is ever replaced) and the document is recovered from the
// backup, else from the newest copy aside that reads now (a file written
// under another build's key), else from defaults. A damaged file that cannot
// be moved aside stays in place, and nothing is written over it until it can
// be.
class Preferences {
public:
    static constexpr const char* kFileName = "ZUB.TXT";
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr const char* kDamagedSuffix = ".damaged";
    // Names aside for damaged files; when all are taken, writes are held.
    static constexpr int kMostDamagedCopies = 100;
    // The suffix of copy n aside (1: kDamagedSuffix, then "-2", "-3", ...).
    static std::string damagedSuffix(int copy);
    // The document is an object of strings: one level. Deeper nesting is
    // damage, refused before anything recursive (the encoder) meets it.
    static constexpr int kMaxDocumentDepth = 8;

    // The game's instance, created on first use and destroyed at exit.
    static Preferences* getInstance();

    // The language read while the player has chosen none (the default of
    // data item 12, never written): the start-up sets the locale's.
    static void setLanguageUntilChosen(Language language);

    // The document is read on first need from the file named once, then.
    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // What reading the data file found and did, for telling the player (the
    // log says it too); filled once the document is read.
    struct ReadReport {
        bool damaged = false;       // the data file could not be used
        bool heldInPlace = false;   // and stays in place: nothing is saved yet
        std::string damagedPath;    // the data file, when damaged
        std::string keptAs;         // where the damaged file lies now
        std::string recoveredFrom;  // the file read instead; empty: defaults
        bool chipsReset = false;    // seat 0's chips failed their digest
        std::string chipsKeptAs;    // the copy of that file, when one was kept
    };
    const ReadReport& getReadReport() const { return readReport_; }
    // No deal is in progress in the document: no leave fine armed, no
    // unfinished game saved.
    static bool isBetweenDeals(const nlohmann::json& document);
    bool isBetweenDeals() { return isBetweenDeals(getDocument()); }

    // Once: installs the handler, then reads the saved game (and with it the
    // data file). Later calls return at once.
    void initialize();
    bool isInitialized() const { return initialized_; }

    void onSaving(unsigned id, const std::string& key, const std::string& value);
    bool onLoading(unsigned id, const std::string& key, std::string& value);
    void onRemoving(unsigned id, const std::string& key);

    // A copy of the document (read from the file first if needed).
    nlohmann::json getGameData();
    // Makes `document` the document and hands it whole to the background
    // writer. A failed write is logged; the previous file then stays whole.
    void setGameData(const nlohmann::json& document);
    // Blocks until every change is on disk; false when the last write failed
    // or a damaged file in place holds writes back.
    bool waitForWrites();
    // The number of the last document handed to the writer (0: none yet), and
    // whether the file holds it or a newer one; for callers that must know a
    // change is on disk without waiting for it.
    std::uint64_t getWriteCount() const { return writeCount_; }
    bool hasWritten(std::uint64_t count) const { return writer_.hasWritten(count); }
    // Whether the file on disk holds change `count` (or a newer one): false
    // after a failed write until one succeeds, and while writes are held.
    bool hasSaved(std::uint64_t count) const { return !damagedInPlace_ && writer_.hasSaved(count); }
    // Sets the members of `object` in the document and writes it.
    void flush(const nlohmann::json& object);

    // Keeps data item 19 as the last saved game when it parses.
    void loadLastSavedGame();
    // Keeps a copy, stores its text as item 19 and sets item 18.
    void saveGame(const GameData& game);
    // Null when no saved game could be read.
    const GameData* getLastSavedGame() const { return lastSavedGame_.get(); }

    // The document of a file's content; nothing for content that does not
    // decipher to a JSON object of at most kMaxDocumentDepth levels. Empty
    // content is damage too: the writer never leaves an empty file.
    static std::optional<nlohmann::json> decodeDocument(const std::string& content,
                                                        const std::string& key);
    static std::string encodeDocument(const nlohmann::json& document, const std::string& key);

private:
    const std::string& getPath();
    std::string backupPath() { return getPath() + kBackupSuffix; }
    nlohmann::json& getDocument();
    nlohmann::json readDocument();
    // Moves the damaged data file aside; false (and writes held) when it cannot.
    bool moveDamagedAside();
    // Seat 0's balance from its stored member text, when its digest verifies.
    static std::optional<std::int64_t> verifiedSeatZeroChips(const std::string& stored);
    // A file whose seat 0 balance fails its digest is copied aside as it was.
    void keepAsideIfChipsUnverified(const nlohmann::json& document, const std::string& content);
    static std::string defaultText(unsigned id);

    bool initialized_ = false;
    ReadReport readReport_;
    std::unique_ptr<zu::DataHandler> handler_;
    nlohmann::json document_;  // null until first needed
    std::string path_;
    bool damagedInPlace_ = false;  // nothing may replace the data file
    std::uint64_t writeCount_ = 0;
    std::unique_ptr<GameData> lastSavedGame_;
    DataFileWriter writer_;  // declared last: destroyed first, writing out the last change
};

}  // namespace rokka
