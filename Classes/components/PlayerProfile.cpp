/*
 * Defines the fixed table of twenty profiles and finds the text key for a profile's name. The
 * named profiles are built first and then copied into AllProfiles, whose positions serve as the
 * profile numbers in saved games.
 */
#include "components/PlayerProfile.h"

namespace rokka {

PlayerProfile::PlayerProfile(unsigned index, std::string spriteFrameName, std::string name)
    : index_(index), spriteFrameName_(std::move(spriteFrameName)), name_(std::move(name)) {}

// The index stays that of the source profile. GameData saves only the index, so a name given here
// is replaced by the table's name after a save and load.
PlayerProfile::PlayerProfile(const PlayerProfile& profile, std::string name)
    : index_(profile.index_), spriteFrameName_(profile.spriteFrameName_), name_(std::move(name)) {}

// Defined before AllProfiles in this file, so they are built first.
const PlayerProfile PlayerProfile::Player1(0, "avatar-1.png", "Khang");
const PlayerProfile PlayerProfile::Player2(1, "avatar-2.png", "Nam");
const PlayerProfile PlayerProfile::Player3(2, "avatar-3.png", "Duy");
const PlayerProfile PlayerProfile::Player4(3, "avatar-4.png", "Quang");
const PlayerProfile PlayerProfile::Player5(4, "avatar-5.png", "Huy");
const PlayerProfile PlayerProfile::Player6(5, "avatar-6.png", "Linh");
// This name and the next are not in kNames, so getMultilingualNameKey answers "null" for them.
const PlayerProfile PlayerProfile::Player7(6, "avatar-7.png", "Tu\u1ea5n");
const PlayerProfile PlayerProfile::Player8(7, "avatar-8.png", "Th\u00e1i");
const PlayerProfile PlayerProfile::Player9(8, "avatar-9.png", "Duy");
const PlayerProfile PlayerProfile::Player10(9, "avatar-10.png", "Quang");
const PlayerProfile PlayerProfile::Player11(10, "avatar-11.png", "Huy");
const PlayerProfile PlayerProfile::Player12(11, "avatar-12.png", "Linh");
const PlayerProfile PlayerProfile::Player13(12, "avatar-13.png", "Khang");
const PlayerProfile PlayerProfile::Player14(13, "avatar-14.png", "Nam");
const PlayerProfile PlayerProfile::Player15(14, "avatar-15.png", "Duy");
const PlayerProfile PlayerProfile::Player16(15, "avatar-16.png", "Quang");
const PlayerProfile PlayerProfile::Player17(16, "avatar-17.png", "Huy");
const PlayerProfile PlayerProfile::Player18(17, "avatar-18.png", "Linh");
const PlayerProfile PlayerProfile::Player19(18, "avatar-19.png", "Khang");
const PlayerProfile PlayerProfile::Player20(19, "avatar-20.png", "Nam");

// GameData writes getIndex() and reads back AllProfiles.at(index), so each entry must stay at the
// position equal to its index.
const std::array<PlayerProfile, PlayerProfile::kCount> PlayerProfile::AllProfiles = {
    Player1,  Player2,  Player3,  Player4,  Player5,  Player6,  Player7,
    Player8,  Player9,  Player10, Player11, Player12, Player13, Player14,
    Player15, Player16, Player17, Player18, Player19, Player20,
};

std::string getMultilingualNameKey(const PlayerProfile& profile) {
    // The position makes the key: the third name gives "player_name_2". Reordering this list would
    // point names at other texts.
    static const char* const kNames[] = {"Khang", "Nam", "Duy", "Quang", "Huy", "Linh"};
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (profile.getName() == kNames[i]) {
            return "player_name_" + std::to_string(i);
        }
    }
    return "null";
}

}  // namespace rokka
