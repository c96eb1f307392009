/*
 * Keeps the player's values as texts in one JSON document, each member named by the item's number
 * followed by its key. The data handler's callbacks land in onSaving(), onLoading() and
 * onRemoving(), which work on document_ in memory; it is read from disk at first use, with
 * fallbacks to the backup and to copies moved aside. Each change encodes the whole document and
 * hands it to the background writer, unless damagedInPlace_ holds writing back. initialize() must
 * run before items are read or set, since it installs those callbacks.
 */
#include "components/Preferences.h"

#include <charconv>
#include <stdexcept>

#include "ZUAssert.h"
#include "ZUClock.h"
#include "common/Money.h"
#include "components/ChipDigest.h"
#include "components/DataFileCipher.h"
#include "components/DataItems.h"
#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace rokka {

namespace {

const platform::FrameProbe::Phase kDataSavePhase = platform::FrameProbe::phase("data_save");

constexpr const char* kSource = "Classes/components/Preferences";
constexpr unsigned kLastId = 60;
// Lets seat 0's chips, stored with a digest, be told from the other seats' chips, which are stored
// as plain numbers.
const std::string kSeatZeroKey = zu::DataFormat<unsigned>::createKey(0u);

Language& languageUntilChosen() {
    // A local static exists from the first call on, so the language can be set before initialize()
    // runs.
    static Language language = Language::Vietnamese;
    return language;
}

// 35 to 39 have never been used.
bool isRetired(unsigned id) {
    // Refused numbers are neither stored nor read. 26, 28 and 30 pass, and still have a kind and a
    // default below.
    return id == 23 || id == 27 || (id > 34 && id < 40) || id > kLastId;
}

// How each item's value text must read, so that no read of a damaged document
// can throw at the caller.
enum class Kind { Flag, Count, Int32, Int64, Text };

Kind kindOf(unsigned id) {
    switch (id) {
        case data::ShowRemainingCards::id:
        case data::ShowTable::id:
        case data::SoundEffectEnabled::id:
        case data::BackgroundMusicEnabled::id:
        case data::HasSavedGame::id:
        case data::DoubleWinnings::id:
        case data::DailyRewardNeverOpened::id:
        case data::Fullscreen::id:
        case data::GuidedDealDone::id:
        case 30:
            return Kind::Flag;
        case data::ChosenLanguage::id:
        case data::RateState::id:
        case data::DailyRewardCount::id:
        case data::GamesStarted::id:
            return Kind::Int32;
        case data::Chips::id:
        case data::RateReferenceTime::id:
        case data::LastDailyRewardTime::id:
        case data::LeavePenalty::id:
        case data::BestWin::id:
        case data::BiggestStakeWon::id:
        case 26:
        case 28:
            return Kind::Int64;
        case data::LastVersionCode::id:
        case data::SavedGame::id:
        case data::PlayerName::id:
            return Kind::Text;
        default:
            // Whatever is not listed, DealsAtDifficulty for one, must read as an unsigned 32-bit
            // count.
            return Kind::Count;
    }
}

template <class T>
bool isWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must fill the whole text and fit the type: for a 32-bit count "12" passes, while
    // "", "12x", "-1" and "4294967296" do not.
    return result.ec == std::errc() && result.ptr == end;
}

bool hasKind(Kind kind, const std::string& text) {
    switch (kind) {
        case Kind::Count:
            return isWhole<std::uint32_t>(text);
        case Kind::Int32:
            return isWhole<std::int32_t>(text);
        case Kind::Int64:
            return isWhole<std::int64_t>(text);
        case Kind::Flag:
        case Kind::Text:
            return true;
    }
    return false;
}

// What one file at a data-file path held.
struct StoredDocument {
    // Only Missing means there was no file; the other failures tell readDocument() that there was
    // something to keep.
    enum class Outcome { Missing, Unreadable, Damaged, Loaded };
    Outcome outcome = Outcome::Missing;
    nlohmann::json document;
    std::string content;  // the file as read, when it decoded
};

// Whether `name` holds a value that reads as anything but 0 (false, no fine).
bool holdsNonZero(const nlohmann::json& document, const std::string& name) {
    // A value that is absent, no string or no whole number counts as zero: "50" and "-5" give
    // true, "0" and "50x" false.
    const auto member = document.find(name);
    if (member == document.end() || !member->is_string()) {
        return false;
    }
    const std::string& text = member->get_ref<const std::string&>();
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value != 0;
}

// These items have no key, so their names are the bare numbers, "34" and "18".
const std::string kLeavePenaltyName = std::to_string(data::LeavePenalty::id);
const std::string kHasSavedGameName = std::to_string(data::HasSavedGame::id);

StoredDocument readStoredDocument(const std::string& path) {
    platform::FileSystem* files = platform::FileSystem::getInstance();
    if (!files->exists(path)) {
        return {};
    }
    // A read failure is no fresh install: the file may hold everything.
    const std::optional<std::string> content = files->readText(path);
    if (!content) {
        return {StoredDocument::Outcome::Unreadable, {}, {}};
    }
    auto document = Preferences::decodeDocument(*content, files->getSavedDataKey());
    if (!document) {
        return {StoredDocument::Outcome::Damaged, {}, {}};
    }
    return {StoredDocument::Outcome::Loaded, std::move(*document), *content};
}

}  // namespace

// Only a document between deals may become the backup, so that a recovery
// never charges a fine for a deal the damaged file may have settled, nor goes
// back to chips before a settlement.
bool Preferences::isBetweenDeals(const nlohmann::json& document) {
    const auto saved = document.find(kHasSavedGameName);
    // Both signs of a running deal must be absent. An empty document passes; one with a fine of
    // "500" or with the saved-game flag "1" does not, and setGameData() then leaves the backup as
    // it was.
    return !holdsNonZero(document, kLeavePenaltyName) && (saved == document.end() || *saved != "1");
}

Preferences* Preferences::getInstance() {
    // Destroyed at exit, which writes out the last change.
    static Preferences instance;
    return &instance;
}

void Preferences::initialize() {
    if (initialized_) {
        return;
    }
    handler_ = std::make_unique<zu::DataHandler>(0);
    handler_
        ->setCallback([this](unsigned id, const std::string& key, const std::string& value) {
            onSaving(id, key, value);
        })
        .setCallback([this](unsigned id, const std::string& key, std::string& value) {
            return onLoading(id, key, value);
        })
        .setCallback([this](unsigned id, const std::string& key) { onRemoving(id, key); });
    // Reads the saved game through zu::get, which needs the callbacks set above.
    loadLastSavedGame();
    initialized_ = true;
}

void Preferences::onSaving(unsigned id, const std::string& key, const std::string& value) {
    if (isRetired(id)) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    const std::string name = std::to_string(id) + key;
    nlohmann::json member = nlohmann::json::object();
    if (id == data::Chips::id && key == kSeatZeroKey) {
        // A balance of 5000 is stored as "5000_" and the digest of "5000"; verifiedSeatZeroChips()
        // takes it apart again.
        member[name] = value + "_" + getChipDigest(value);
    } else {
        member[name] = value;
    }
    flush(member);
}

bool Preferences::onLoading(unsigned id, const std::string& key, std::string& value) {
    if (isRetired(id)) {
        ZU_LOG_ASSERTION(kSource);
        return false;
    }
    const nlohmann::json& document = getDocument();
    const std::string name = std::to_string(id) + key;
    const auto member = document.find(name);
    const bool seatZeroChips = id == data::Chips::id && key == kSeatZeroKey;
    bool stored = member != document.end();
    // Only a damaged document holds other values; they read as absent. Seat
    // 0's chips carry their digest and are checked by it instead.
    if (stored && (!member->is_string() ||
                   (!seatZeroChips && !hasKind(kindOf(id), member->get<std::string>())))) {
        platform::log::error("Preferences: %s holds no value of its kind; reading its default",
                             name.c_str());
        stored = false;
    }
    const std::string text = stored ? member->get<std::string>() : std::string();

    if (seatZeroChips) {
        // A missing balance and one whose digest fails read alike, as the starting chips; nothing
        // is written back here.
        value = std::to_string(stored ? verifiedSeatZeroChips(text).value_or(kStartingChips)
                                      : kStartingChips);
    } else if (stored) {
        value = text;
    } else if (id == data::Chips::id) {
        // Computer seats get a balance before anything reads it; a read
        // before that is a fault of the caller, answered with no chips.
        platform::log::error("Preferences: no chips stored under %s", name.c_str());
        value = "0";
    } else {
        value = defaultText(id);
    }
    return true;
}

void Preferences::onRemoving(unsigned id, const std::string& key) {
    nlohmann::json& document = getDocument();
    // Removing an absent item changes nothing and so starts no write.
    if (document.erase(std::to_string(id) + key) > 0) {
        setGameData(document);
    }
}

std::optional<std::int64_t> Preferences::verifiedSeatZeroChips(const std::string& stored) {
    // The first underscore ends the balance; a text without one, such as "5000", has no digest and
    // is refused.
    const auto split = stored.find('_');
    if (split == std::string::npos) {
        return std::nullopt;
    }
    const std::string balance = stored.substr(0, split);
    // The digest is worked out anew from the balance text, so the two halves must agree before the
    // balance is parsed.
    if (stored.compare(split + 1, std::string::npos, getChipDigest(balance)) != 0) {
        return std::nullopt;
    }
    std::int64_t chips = 0;
    const auto [end, error] =
        std::from_chars(balance.data(), balance.data() + balance.size(), chips);
    // The balance must be a number to its last character and fit 64 bits, even when its digest
    // matches.
    if (error != std::errc() || end != balance.data() + balance.size()) {
        return std::nullopt;
    }
    return chips;
}

void Preferences::setLanguageUntilChosen(Language language) {
    // Changes only the answer given while item 12 is not stored.
    languageUntilChosen() = language;
}

std::string Preferences::defaultText(unsigned id) {
    switch (id) {
        case data::ChosenLanguage::id:
            return std::to_string(static_cast<int>(languageUntilChosen()));
        case data::CardBackStyle::id:
            return "1";
        case data::ShowRemainingCards::id:
        case data::ShowTable::id:
        case data::SoundEffectEnabled::id:
        case data::BackgroundMusicEnabled::id:
        case data::DailyRewardNeverOpened::id:
        case 30:
            return "1";
        case data::Difficulty::id:
            return "3";
        case data::MusicVolume::id:
        case data::EffectsVolume::id:
            return "100";
        case data::LastVersionCode::id:
        case data::SavedGame::id:
        case data::PlayerName::id:
            return std::string();
        case data::RateReferenceTime::id:
        case data::LastDailyRewardTime::id:
        case 26:
        case 28:
            // Worked out at each read and not stored, so the answer moves with the clock until a
            // time is saved.
            return std::to_string(zu::nowSeconds());
        default:
            // Serves the counts, the chip amounts and the flags that start as false.
            return "0";
    }
}

const std::string& Preferences::getPath() {
    if (path_.empty()) {
        const std::string directory = platform::FileSystem::getInstance()->getWritablePath();
        if (directory.empty()) {
            platform::log::error(
                "Preferences: no writable directory; %s goes to the working "
                "directory",
                kFileName);
        }
        // Without a directory this is the bare file name; it is kept in path_, so the lookup and
        // its log line happen once.
        path_ = directory + kFileName;
    }
    return path_;
}

nlohmann::json& Preferences::getDocument() {
    // Null means not read yet. readDocument() returns an object even when nothing could be loaded,
    // so the disk is read once.
    if (document_.is_null()) {
        document_ = readDocument();
    }
    return document_;
}

nlohmann::json Preferences::readDocument() {
    using Outcome = StoredDocument::Outcome;
    platform::FileSystem* files = platform::FileSystem::getInstance();
    files->removeStaleTemporaryFiles(getPath());
    files->removeStaleTemporaryFiles(backupPath());

    StoredDocument main = readStoredDocument(getPath());
    if (main.outcome == Outcome::Loaded) {
        keepAsideIfChipsUnverified(main.document, main.content);
        return std::move(main.document);
    }
    // An unreadable file is treated like a damaged one: it is to be moved aside before a save
    // could replace it. A missing one goes on quietly to the backup.
    if (main.outcome != Outcome::Missing) {
        platform::log::error("Preferences: %s %s", getPath().c_str(),
                             main.outcome == Outcome::Unreadable ? "cannot be read" : "is damaged");
        readReport_.damaged = true;
        readReport_.damagedPath = getPath();
        moveDamagedAside();
    }
    StoredDocument backup = readStoredDocument(backupPath());
    if (backup.outcome == Outcome::Loaded) {
        platform::log::warning("Preferences: the document is recovered from %s",
                               backupPath().c_str());
        readReport_.recoveredFrom = backupPath();
        keepAsideIfChipsUnverified(backup.document, backup.content);
        // Older builds kept the file one change behind, which may be a deal
        // already settled: a recovery that cannot know does not fine.
        if (holdsNonZero(backup.document, kLeavePenaltyName)) {
            platform::log::warning("Preferences: the backup's leave fine is not charged");
            // Cleared in memory; it reaches the disk with the next save.
            backup.document[kLeavePenaltyName] = "0";
        }
        return std::move(backup.document);
    }
    if (backup.outcome != Outcome::Missing) {
        platform::log::error("Preferences: the backup %s is damaged too", backupPath().c_str());
    }
    if (main.outcome != Outcome::Missing) {
        // A file moved aside under another key, by another build of the game,
        // is whole under ours: the newest of those is the player's.
        for (int copy = kMostDamagedCopies; copy >= 1; --copy) {
            // Names are given out from 1 upwards, so the highest number is tried first as the
            // latest: with 1 and 2 present, 2 is read before 1, and a copy that does not decode is
            // passed over.
            const std::string aside = getPath() + damagedSuffix(copy);
            if (!files->exists(aside)) {
                continue;
            }
            StoredDocument kept = readStoredDocument(aside);
            if (kept.outcome == Outcome::Loaded) {
                platform::log::warning("Preferences: the document is recovered from %s",
                                       aside.c_str());
                readReport_.recoveredFrom = aside;
                return std::move(kept.document);
            }
        }
    }
    if (main.outcome != Outcome::Missing) {
        platform::log::error("Preferences: starting from defaults");
    }
    return nlohmann::json::object();
}

void Preferences::keepAsideIfChipsUnverified(const nlohmann::json& document,
                                             const std::string& content) {
    const auto member = document.find(std::to_string(data::Chips::id) + kSeatZeroKey);
    // No balance stored is no mismatch: a fresh document has none. A balance that is not a string
    // counts as unverified.
    if (member == document.end() ||
        (member->is_string() && verifiedSeatZeroChips(member->get<std::string>()))) {
        return;
    }
    // The balance reads as the starting chips and the next settlement writes
    // over it: the file as it was is kept, so that nothing is lost for good
    // to a flipped bit or another build's digest.
    platform::FileSystem* files = platform::FileSystem::getInstance();
    for (int copy = 1; copy <= kMostDamagedCopies; ++copy) {
        // The copy is named after the main file even when the content came from the backup.
        const std::string aside = getPath() + damagedSuffix(copy);
        if (files->exists(aside)) {
            continue;
        }
        readReport_.chipsReset = true;
        if (files->writeText(aside, content)) {
            readReport_.chipsKeptAs = aside;
            platform::log::error(
                "Preferences: seat 0's chips do not match their digest; they read as %lld and "
                "the file as it was is kept as %s",
                static_cast<long long>(kStartingChips), aside.c_str());
            return;
        }
        // After a failed write no further name is tried; the same report as for a full set of
        // names follows.
        break;
    }
    readReport_.chipsReset = true;
    platform::log::error(
        "Preferences: seat 0's chips do not match their digest; they read as %lld and no "
        "copy of the file could be kept",
        static_cast<long long>(kStartingChips));
}

std::string Preferences::damagedSuffix(int copy) {
    // The first copy has the bare suffix, the second adds "-2", the third "-3".
    return copy <= 1 ? std::string(kDamagedSuffix)
                     : std::string(kDamagedSuffix) + "-" + std::to_string(copy);
}

bool Preferences::moveDamagedAside() {
    platform::FileSystem* files = platform::FileSystem::getInstance();
    // The one game on this folder (the folder lock) is the only one naming
    // copies, so a name seen free stays free until the rename.
    for (int copy = 1; copy <= kMostDamagedCopies; ++copy) {
        const std::string aside = getPath() + damagedSuffix(copy);
        if (files->exists(aside)) {
            continue;
        }
        if (!files->renameFile(getPath(), aside)) {
            // A rename that fails for one name is not tried with others; the file is left where it
            // is.
            break;
        }
        platform::log::error("Preferences: the damaged file is kept as %s", aside.c_str());
        readReport_.keptAs = aside;
        readReport_.heldInPlace = false;
        damagedInPlace_ = false;
        return true;
    }
    platform::log::error(
        "Preferences: the damaged file stays in place as %s; changes are kept in memory "
        "until it can be moved aside",
        getPath().c_str());
    readReport_.heldInPlace = true;
    // Makes setGameData() hold back its writes and try the move again at each change, and
    // waitForWrites() answer false.
    damagedInPlace_ = true;
    return false;
}

nlohmann::json Preferences::getGameData() {
    return getDocument();
}

void Preferences::setGameData(const nlohmann::json& document) {
    // The file on disk is looked at before anything replaces it.
    getDocument();
    // flush() and onRemoving() pass document_ itself, already changed; only another document needs
    // copying.
    if (&document != &document_) {
        document_ = document;
    }
    // Once the move succeeds the whole document is written, so the changes held back until then go
    // with it.
    if (damagedInPlace_ && !moveDamagedAside()) {
        return;
    }
    platform::FrameProbe::Scope timed(kDataSavePhase);
    const std::string key = platform::FileSystem::getInstance()->getSavedDataKey();
    // Encoding is done on the calling thread, the disk work on the writer's. During a deal the
    // copy path is empty, so the backup keeps the last state between deals.
    writeCount_ = writer_.write(getPath(), encodeDocument(document_, key),
                                isBetweenDeals(document_) ? backupPath() : std::string());
}

bool Preferences::waitForWrites() {
    const bool written = writer_.waitUntilWritten();
    // The writer knows nothing of changes held back, so a damaged file still in place makes the
    // answer false even when the last write succeeded.
    return written && !damagedInPlace_;
}

void Preferences::flush(const nlohmann::json& object) {
    nlohmann::json& document = getDocument();
    for (const auto& [name, value] : object.items()) {
        // Merges: names not in the object keep their values.
        document[name] = value;
    }
    setGameData(document);
}

void Preferences::loadLastSavedGame() {
    const std::string text = zu::get<data::SavedGame>();
    auto game = std::make_unique<GameData>();
    // Text that fails leaves lastSavedGame_ as it was; no text at all is the ordinary case and
    // gets no warning.
    if (game->parseThirteen(text)) {
        lastSavedGame_ = std::move(game);
    } else if (!text.empty()) {
        platform::log::warning("Preferences: the saved game does not load; a new game starts");
    }
}

void Preferences::saveGame(const GameData& game) {
    lastSavedGame_ = std::make_unique<GameData>(game);
    zu::set<data::SavedGame>(game.toString());
    // The flag follows the text, so a document written between the two does not announce a game it
    // lacks.
    zu::set<data::HasSavedGame>(true);
}

std::optional<nlohmann::json> Preferences::decodeDocument(const std::string& content,
                                                          const std::string& key) {
    const std::string text = decipherDataFile(content, key);
    // Even a document without items is "{}", so an empty text is taken as a failed decoding.
    if (text.empty()) {
        return std::nullopt;
    }
    // The parser itself keeps no recursion, so refusing a level as it opens
    // keeps the whole document within the limit.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The outermost level opens at depth 0, so exactly kMaxDocumentDepth levels fit: with a
        // limit of 2, {"a":[1]} would pass and {"a":[[1]]} would be refused.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxDocumentDepth) {
            // Returning false would only drop the nested part and go on; throwing refuses the
            // whole document.
            throw std::length_error("nested too deep");
        }
        return true;
    };
    try {
        nlohmann::json document = nlohmann::json::parse(text, limitDepth);
        if (document.is_object()) {
            return document;
        }
    } catch (const nlohmann::json::exception&) {
    } catch (const std::length_error&) {
    }
    // Reached for text that is no JSON, is nested too deep, or is JSON but no object, such as [1].
    return std::nullopt;
}

// The text is dumped compactly, then enciphered; setGameData() passes the same saved-data key that
// readStoredDocument() decodes with.
std::string Preferences::encodeDocument(const nlohmann::json& document, const std::string& key) {
    // Texts that are not UTF-8 are replaced rather than failing the whole write.
    const std::string text =
        document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return encipherDataFile(text, key);
}

}  // namespace rokka
