#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "components/PlayerProfile.h"
#include "engine/rokka/State.h"

namespace rokka {

// A saved game: the six seats' profiles (seat 0 is the human), the running
// point totals and the position to resume from. As text it is one compact
// JSON object: "profiles" (seat 5 first), "state" (the saved-state map, every
// value a string) and "total_points" (seat 0 first).
class GameData {
public:
    using State = engine_rokka::rokka::State;
    static constexpr std::size_t kSeatCount = 6;
    using TotalPoints = std::array<std::int64_t, kSeatCount>;

    // No profiles, all totals 0, no state.
    GameData() = default;
    GameData(const GameData& other);
    GameData& operator=(const GameData& other);
    GameData(GameData&&) noexcept = default;
    GameData& operator=(GameData&&) noexcept = default;
    // Deep copy of every owned object.
    void copy(const GameData& other);

    // A seat without a profile is logged and left out of "profiles"; reading
    // the text back then gives that seat the profile of its own number.
    std::string toString() const;
    // Replaces the content with the text's; false for empty or malformed
    // text, a number that is not a 64-bit integer, a seat above 5, a profile
    // above 19, or a state that does not load.
    // On an exception the state is cleared and the other members kept.
    bool parse(const std::string& text);
    bool parseThirteen(const std::string& text) { return parse(text); }

    // Null for an empty seat or a seat above 5.
    const PlayerProfile* getPlayerProfile(unsigned seat) const;
    void setPlayerProfile(unsigned seat, const PlayerProfile& profile);
    const TotalPoints& getTotalPoints() const { return totalPoints_; }
    void setTotalPoints(const TotalPoints& totals) { totalPoints_ = totals; }
    // The stake the deal was dealt at ("stake"; 0 when a file has none).
    std::int64_t getStake() const { return stake_; }
    void setStake(std::int64_t stake) { stake_ = stake; }
    // Null when there is no state.
    const State* getThirteenState() const { return state_.get(); }
    void setThirteenState(const State& state) { state_ = std::make_unique<State>(state); }

private:
    std::array<std::unique_ptr<PlayerProfile>, kSeatCount> profiles_;
    TotalPoints totalPoints_{};
    std::int64_t stake_ = 0;
    std::unique_ptr<State> state_;
};

}  // namespace rokka
