/*
 * Reads the promotion file into three links and a list of sister games, checking each value before
 * it is stored. load fetches the text and loadText replaces the whole content with it, so nothing
 * from an earlier file survives, even after a failure. The lookups serve callers and also the
 * loading itself, where they detect ids and numbers already taken.
 */
#include "services/PromotionSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Log.h"
#include "platform/data/Value.h"
#include "platform/files/FileSystem.h"
#include "platform/system/OpenUrl.h"
#include "services/JSONUtils.h"

namespace rokka {

namespace {

// A link from the file, or "" (logged) when it is none the browser may get.
std::string readLink(const platform::Value& settings, const char* key, const std::string& name) {
    const platform::Value* value = settings.find(key);
    // A missing key and an empty text are both ordinary ways to say "no link", so neither is
    // logged; a value of another kind, such as a number, is.
    if (value == nullptr || (value->isString() && value->asString().empty())) {
        return {};
    }
    if (value->isString() && platform::isWebLink(value->asString())) {
        return value->asString();
    }
    platform::log::error("%s: \"%s\" is no web link; it is left out", name.c_str(), key);
    return {};
}

}  // namespace

PromotionSettings& PromotionSettings::getInstance() {
    static PromotionSettings settings;
    return settings;
}

bool PromotionSettings::isValidGameId(const std::string& id) {
    // all_of is true for an empty text, hence the separate check. The cast matters because isalnum
    // is undefined for negative char values.
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

// Destroys the listed games, so pointers from findSisterGame and references into getSisterGames
// must not be held across a reset or a load.
void PromotionSettings::reset() {
    storePage_.clear();
    makerPage_.clear();
    helpLink_.clear();
    sisterGames_.clear();
}

bool PromotionSettings::load(const std::string& file) {
    const auto text = platform::FileSystem::getInstance()->readText(file);
    if (!text) {
        // loadText, which clears the old content otherwise, is not reached on this path.
        reset();
        platform::log::error("%s cannot be read; no outside links or sister games",
                             platform::log::printable(file).c_str());
        return false;
    }
    return loadText(*text, file);
}

bool PromotionSettings::loadText(const std::string& text, const std::string& name) {
    reset();
    const platform::Value settings = JSONUtils::gI()->valueFromString(text);
    if (!settings.isMap()) {
        platform::log::error("%s is no JSON object; no outside links or sister games",
                             name.c_str());
        return false;
    }
    storePage_ = readLink(settings, "storePage", name);
    makerPage_ = readLink(settings, "makerPage", name);
    helpLink_ = readLink(settings, "helpLink", name);
    for (const platform::Value& entry : settings["sisterGames"].asArray()) {
        SisterGame game;
        game.id = entry["id"].isString() ? entry["id"].asString() : std::string();
        const platform::Value& number = entry["number"];
        // -1 stands for any number that is not of the integer kind, such as the text "3"; the
        // range check below then refuses it.
        const std::int64_t n =
            number.getKind() == platform::Value::Kind::Integer ? number.asInt() : -1;
        game.logoLayout = entry["logoLayout"].isString() ? entry["logoLayout"].asString() : "";
        game.storeLink = entry["storeLink"].isString() ? entry["storeLink"].asString() : "";
        const char* problem = nullptr;
        // The first failing test names the problem. The range test must precede the cast to
        // GameId, which has 8 bits: 256 would turn into 0. Of two entries with the same id or
        // number the earlier one wins, but a refused entry claims neither, because only accepted
        // games are searched.
        if (!isValidGameId(game.id)) {
            problem = "an id that is not letters and digits";
        } else if (findSisterGame(game.id) != nullptr) {
            problem = "an id listed before";
        } else if (n < 0 || n >= kSisterGameCount) {
            problem = "a number outside 0 to 8";
        } else if (findSisterGame(static_cast<GameId>(n)) != nullptr) {
            problem = "a number listed before";
        } else if (game.logoLayout.empty() ||
                   !platform::FileSystem::isConfinedName(game.logoLayout)) {
            problem = "a logo layout outside the resources";
        } else if (!platform::isWebLink(game.storeLink)) {
            problem = "a store link that is no web link";
        }
        if (problem != nullptr) {
            platform::log::error("%s: a sister game (%s) has %s; it is left out", name.c_str(),
                                 platform::log::printable(game.id).c_str(), problem);
            continue;
        }
        game.number = static_cast<GameId>(n);
        sisterGames_.push_back(std::move(game));
    }
    // True means the text was a JSON object; the list may still be empty because entries were left
    // out.
    return true;
}

// Points into the list, or null when no game has the id. A linear search is enough, since unique
// numbers from 0 to 8 allow at most nine entries.
const SisterGame* PromotionSettings::findSisterGame(const std::string& id) const {
    auto it = std::find_if(sisterGames_.begin(), sisterGames_.end(),
                           [&id](const SisterGame& game) { return game.id == id; });
    return it == sisterGames_.end() ? nullptr : &*it;
}

const SisterGame* PromotionSettings::findSisterGame(GameId number) const {
    auto it = std::find_if(sisterGames_.begin(), sisterGames_.end(),
                           [number](const SisterGame& game) { return game.number == number; });
    return it == sisterGames_.end() ? nullptr : &*it;
}

}  // namespace rokka
