/*
 * Turns a saved game into compact JSON text and back, and copies it deeply. parse() builds state,
 * totals and profiles in locals and moves them into the members only when the whole text has been
 * read, so a text that throws halfway cannot leave a mixture of two games. toString() writes the
 * names that parse() looks up, so the two must change together.
 */
#include "components/GameData.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>

#include "ZUAssert.h"

namespace rokka {

namespace {

constexpr const char* kSource = "Classes/components/GameData";

// Only JSON integers that fit 64 signed bits; the parser keeps larger ones
// as floats, and converting those would be undefined.
std::int64_t readInteger(const nlohmann::json& value) {
    // Non-negative numbers are parsed as unsigned, hence the second test: 9223372036854775807
    // passes, 9223372036854775808 is refused, and so is 1.0, which is a float.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() &&
         value.get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        throw std::invalid_argument("not a whole number");
    }
    return value.get<std::int64_t>();
}

}  // namespace

GameData::GameData(const GameData& other) {
    copy(other);
}

GameData& GameData::operator=(const GameData& other) {
    if (this != &other) {
        copy(other);
    }
    return *this;
}

void GameData::copy(const GameData& other) {
    totalPoints_ = other.totalPoints_;
    stake_ = other.stake_;
    for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
        profiles_[seat] = other.profiles_[seat]
                              ? std::make_unique<PlayerProfile>(*other.profiles_[seat])
                              : nullptr;
    }
    state_ = other.state_ ? std::make_unique<State>(*other.state_) : nullptr;
}

std::string GameData::toString() const {
    nlohmann::json profiles = nlohmann::json::array();
    // The test comes before the decrement, so the unsigned counter visits 5 down to 0 and stops
    // without wrapping round.
    for (std::size_t seat = kSeatCount; seat-- > 0;) {
        if (!profiles_[seat]) {
            ZU_LOG_ASSERTION(kSource);
            continue;
        }
        profiles.push_back(
            {{"player_index", seat}, {"profile_index", profiles_[seat]->getIndex()}});
    }
    nlohmann::json object;
    object["profiles"] = std::move(profiles);
    if (stake_ > 0) {
        object["stake"] = stake_;
    }
    object["state"] = state_ ? nlohmann::json(state_->save()) : nlohmann::json::object();
    object["total_points"] = totalPoints_;
    return object.dump();
}

bool GameData::parse(const std::string& text) {
    // Empty text returns before anything is touched, so even the present state stays.
    if (text.empty()) {
        return false;
    }
    try {
        const nlohmann::json object = nlohmann::json::parse(text);

        const nlohmann::json& stateObject = object.at("state");
        if (!stateObject.is_object()) {
            throw std::invalid_argument("state");
        }
        engine_rokka::SavedStateMap map;
        for (const auto& [key, value] : stateObject.items()) {
            // A value that is not a string throws here and ends in the catch below.
            map.emplace(key, value.get<std::string>());
        }
        auto state = std::make_unique<State>();
        // A state that fails to load does not stop the reading: the members are still replaced,
        // and the caller learns of it by the return value.
        const bool loaded = state->load(map);

        TotalPoints totals{};
        const nlohmann::json& points = object.at("total_points");
        // Fewer than six totals leave the rest at 0, and more than six are ignored.
        for (std::size_t i = 0; i < kSeatCount && i < points.size(); ++i) {
            totals[i] = readInteger(points.at(i));
        }

        std::array<std::unique_ptr<PlayerProfile>, kSeatCount> profiles;
        for (std::size_t seat = 0; seat < kSeatCount; ++seat) {
            // Each seat starts with the profile of its own number, so a seat absent from
            // "profiles" still gets one.
            profiles[seat] = std::make_unique<PlayerProfile>(PlayerProfile::AllProfiles[seat]);
        }
        for (const nlohmann::json& entry : object.at("profiles")) {
            const std::int64_t seat = readInteger(entry.at("player_index"));
            const std::int64_t index = readInteger(entry.at("profile_index"));
            if (seat < 0 || index < 0) {
                throw std::out_of_range("profiles");
            }
            // Both at() calls throw for an index past the end, such as seat 6 or profile 20; the
            // check above is for negatives, which the cast would turn into huge numbers.
            profiles.at(static_cast<std::size_t>(seat)) = std::make_unique<PlayerProfile>(
                PlayerProfile::AllProfiles.at(static_cast<std::size_t>(index)));
        }

        // Files from before the stake was kept have none: 0, the current level's.
        const auto stake = object.find("stake");
        const std::int64_t dealtAt = stake != object.end() ? readInteger(*stake) : 0;

        state_ = std::move(state);
        totalPoints_ = totals;
        stake_ = dealtAt > 0 ? dealtAt : 0;
        profiles_ = std::move(profiles);
        return loaded;
    } catch (const std::exception&) {
        state_.reset();
        return false;
    }
}

const PlayerProfile* GameData::getPlayerProfile(unsigned seat) const {
    return seat < kSeatCount ? profiles_[seat].get() : nullptr;
}

void GameData::setPlayerProfile(unsigned seat, const PlayerProfile& profile) {
    if (seat >= kSeatCount) {
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    profiles_[seat] = std::make_unique<PlayerProfile>(profile);
}

}  // namespace rokka
