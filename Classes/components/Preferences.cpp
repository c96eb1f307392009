#include "components/Preferences.h"

#include <charconv>

#include "ZUAssert.h"
#include "ZUClock.h"
#include "common/Money.h"
#include "components/ChipDigest.h"
#include "components/DataFileCipher.h"
#include "components/DataItems.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/components/Preferences";
constexpr unsigned kLastId = 34;
const std::string kSeatZeroKey = zu::DataFormat<unsigned>::createKey(0u);

bool isRetired(unsigned id) {
    return id == 23 || id == 27 || id > kLastId;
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
        case 26:
        case 28:
            return Kind::Int64;
        case data::LastVersionCode::id:
        case data::SavedGame::id:
            return Kind::Text;
        default:
            return Kind::Count;
    }
}

template <class T>
bool isWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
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

}  // namespace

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
        value = std::to_string(stored ? readSeatZeroChips(text) : kStartingChips);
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
    if (document.erase(std::to_string(id) + key) > 0) {
        setGameData(document);
    }
}

std::int64_t Preferences::readSeatZeroChips(const std::string& stored) {
    const auto split = stored.find('_');
    if (split == std::string::npos) {
        return kStartingChips;
    }
    const std::string balance = stored.substr(0, split);
    if (stored.compare(split + 1, std::string::npos, getChipDigest(balance)) != 0) {
        return kStartingChips;
    }
    std::int64_t chips = 0;
    const auto [end, error] =
        std::from_chars(balance.data(), balance.data() + balance.size(), chips);
    if (error != std::errc() || end != balance.data() + balance.size()) {
        return kStartingChips;
    }
    return chips;
}

std::string Preferences::defaultText(unsigned id) {
    switch (id) {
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
        case data::LastVersionCode::id:
        case data::SavedGame::id:
            return std::string();
        case data::RateReferenceTime::id:
        case data::LastDailyRewardTime::id:
        case 26:
        case 28:
            return std::to_string(zu::nowSeconds());
        default:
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
        path_ = directory + kFileName;
    }
    return path_;
}

nlohmann::json& Preferences::getDocument() {
    if (document_.is_null()) {
        platform::FileSystem* files = platform::FileSystem::getInstance();
        std::string content;
        if (files->isFileExist(getPath())) {
            content = files->readText(getPath()).value_or(std::string());
        }
        auto document = decodeDocument(content, files->getSavedDataKey());
        if (!document) {
            // The next save replaces the file: keep the damaged one aside.
            const std::string aside = getPath() + ".damaged";
            platform::log::error(
                "Preferences: %s is damaged; starting from defaults, the old "
                "file kept as %s",
                getPath().c_str(), aside.c_str());
            files->writeText(aside, content);
            document = nlohmann::json::object();
        }
        document_ = std::move(*document);
    }
    return document_;
}

nlohmann::json Preferences::getGameData() {
    return getDocument();
}

void Preferences::setGameData(const nlohmann::json& document) {
    if (&document != &document_) {
        document_ = document;
    }
    const std::string key = platform::FileSystem::getInstance()->getSavedDataKey();
    writer_.write(getPath(), encodeDocument(document_, key));
}

bool Preferences::waitForWrites() {
    return writer_.waitUntilWritten();
}

void Preferences::flush(const nlohmann::json& object) {
    nlohmann::json& document = getDocument();
    for (const auto& [name, value] : object.items()) {
        document[name] = value;
    }
    setGameData(document);
}

void Preferences::loadLastSavedGame() {
    const std::string text = zu::get<data::SavedGame>();
    auto game = std::make_unique<GameData>();
    if (game->parseThirteen(text)) {
        lastSavedGame_ = std::move(game);
    } else if (!text.empty()) {
        platform::log::warning("Preferences: the saved game does not load; a new game starts");
    }
}

void Preferences::saveGame(const GameData& game) {
    lastSavedGame_ = std::make_unique<GameData>(game);
    zu::set<data::SavedGame>(game.toString());
    zu::set<data::HasSavedGame>(true);
}

std::optional<nlohmann::json> Preferences::decodeDocument(const std::string& content,
                                                          const std::string& key) {
    if (content.empty()) {
        return nlohmann::json::object();
    }
    const std::string text = decipherDataFile(content, key);
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(text);
        if (document.is_object()) {
            return document;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

std::string Preferences::encodeDocument(const nlohmann::json& document, const std::string& key) {
    // Texts that are not UTF-8 are replaced rather than failing the whole write.
    const std::string text =
        document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return encipherDataFile(text, key);
}

}  // namespace rokka
