#pragma once

#include <array>
#include <string>

namespace rokka {

// Who sits in a seat: the avatar picture and the display name.
class PlayerProfile {
public:
    static constexpr std::size_t kCount = 20;

    PlayerProfile(unsigned index, std::string spriteFrameName, std::string name);
    // A copy of `profile` under another name.
    PlayerProfile(const PlayerProfile& profile, std::string name);

    void setName(std::string name) { name_ = std::move(name); }
    unsigned getIndex() const { return index_; }
    const std::string& getSpriteFrameName() const { return spriteFrameName_; }
    const std::string& getName() const { return name_; }

    static const PlayerProfile Player1, Player2, Player3, Player4, Player5, Player6, Player7,
        Player8, Player9, Player10, Player11, Player12, Player13, Player14, Player15, Player16,
        Player17, Player18, Player19, Player20;
    // Entry i has index i and the avatar "avatar-<i + 1>.png".
    static const std::array<PlayerProfile, kCount> AllProfiles;

private:
    unsigned index_;
    std::string spriteFrameName_;
    std::string name_;
};

// The text key of the profile's name: "player_name_0" to "player_name_5" for
// Khang, Nam, Duy, Quang, Huy and Linh (exact match), "null" for any other.
std::string getMultilingualNameKey(const PlayerProfile& profile);

}  // namespace rokka
