/*
 * Checks how GameData turns a game into JSON text and back, what it refuses to load, and how it
 * copies. Most tests build on one path: midDealState() plays a random deal part way, sampleGame()
 * adds profiles and totals, and toString() gives valid text. The helpers below then replace one
 * part of that text to see how parse() reacts. The last test covers the profile table that the
 * saved indexes point into.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>

#include "components/GameData.h"
#include "components/PlayerProfile.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::State;
using rokka::GameData;
using rokka::PlayerProfile;

// A fresh deal, checked for a special hand as the game deals it, played on
// at random into its second or third round.
State midDealState() {
    for (;;) {
        State state = engine_rokka::rokka::StateBuilder().build();
        state.checkInstantWin(state.getNextPlayerIndex());
        // Plays until the round number reaches 3. A deal that ends before that, at once through a
        // special hand or during play, is dropped and a new one is built.
        while (!state.isOver() && state.getRound() < 3) {
            state.playRandomMove();
        }
        if (!state.isOver()) {
            return state;
        }
    }
}

GameData sampleGame(const State& state) {
    GameData game;
    for (unsigned seat = 0; seat < GameData::kSeatCount; ++seat) {
        // Seat 0 gets profile 19 and seat 5 gets profile 14, so seat and profile numbers never
        // agree and swapping them would show.
        game.setPlayerProfile(seat, PlayerProfile::AllProfiles[19 - seat]);
    }
    game.setTotalPoints({4, -1, 0, -2, 1, -2});
    game.setThirteenState(state);
    return game;
}

TEST(GameData, TextRoundTripsThroughAMidDealState) {
    const State state = midDealState();
    const GameData saved = sampleGame(state);
    GameData loaded;
    // Stops the test on failure, because the checks below dereference what was loaded.
    ASSERT_TRUE(loaded.parseThirteen(saved.toString()));
    ASSERT_NE(loaded.getThirteenState(), nullptr);
    // The saved-state map is what a save keeps of a deal.
    EXPECT_EQ(loaded.getThirteenState()->save(), state.save());
    EXPECT_FALSE(loaded.getThirteenState()->isOver());
    EXPECT_EQ(loaded.getTotalPoints(), saved.getTotalPoints());
    for (unsigned seat = 0; seat < GameData::kSeatCount; ++seat) {
        ASSERT_NE(loaded.getPlayerProfile(seat), nullptr);
        // Picture numbers are one above the index: seat 0 has index 19 and "avatar-20.png".
        EXPECT_EQ(loaded.getPlayerProfile(seat)->getIndex(), 19 - seat);
        EXPECT_EQ(loaded.getPlayerProfile(seat)->getSpriteFrameName(),
                  "avatar-" + std::to_string(20 - seat) + ".png");
    }
    EXPECT_EQ(loaded.toString(), saved.toString());
}

TEST(GameData, TextListsSeatFiveFirstAndMembersInOrder) {
    const std::string text = sampleGame(midDealState()).toString();
    // Matched against the raw text, since parsing into nlohmann::json sorts the members and would
    // hide their written order.
    EXPECT_THAT(text,
                testing::StartsWith(R"({"profiles":[{"player_index":5,"profile_index":14},)"));
    EXPECT_THAT(text, testing::HasSubstr(R"({"player_index":0,"profile_index":19}],"state":{)"));
    EXPECT_THAT(text, testing::EndsWith(R"("total_points":[4,-1,0,-2,1,-2]})"));
    const auto object = nlohmann::json::parse(text);
    // Numbers in the state are written as strings too; a plain number there is refused on loading,
    // as a case further down shows.
    for (const auto& [key, value] : object.at("state").items()) {
        EXPECT_TRUE(value.is_string()) << key;
    }
}

// A valid saved game with its "profiles" member replaced.
std::string withProfiles(const std::string& profiles) {
    // The argument must itself be valid JSON, or this parse throws before GameData sees the text.
    auto object = nlohmann::json::parse(sampleGame(midDealState()).toString());
    object["profiles"] = nlohmann::json::parse(profiles);
    return object.dump();
}

TEST(GameData, EmptyProfilesGiveEachSeatItsOwnEntry) {
    GameData game;
    // A seat missing from the list is no error: seat n falls back to entry n of the table.
    ASSERT_TRUE(game.parse(withProfiles("[]")));
    for (unsigned seat = 0; seat < GameData::kSeatCount; ++seat) {
        EXPECT_EQ(game.getPlayerProfile(seat)->getIndex(), seat);
        EXPECT_EQ(game.getPlayerProfile(seat)->getName(),
                  PlayerProfile::AllProfiles[seat].getName());
    }
}

// A valid saved game with its "total_points" written as given.
std::string withTotals(const std::string& totals) {
    std::string text = sampleGame(midDealState()).toString();
    const std::string member = R"("total_points":)";
    // Cuts everything after the member name and closes the object again, which works because
    // "total_points" is written last. Splicing text keeps the digits as given; parsing and dumping
    // would turn 184467440737095516150 into a floating-point number.
    text.replace(text.find(member) + member.size(), std::string::npos, totals + "}");
    return text;
}

TEST(GameData, RefusesMalformedSavedGames) {
    const std::string valid = sampleGame(midDealState()).toString();
    // Parses the valid text anew for each edit, so a case carries its own change and none of the
    // others.
    auto edited = [&](auto edit) {
        auto object = nlohmann::json::parse(valid);
        edit(object);
        return object.dump();
    };
    // Several cases sit just past a limit: profile 20 where the last is 19, seat 6 where the last
    // is 5, and 9223372036854775808, one above the largest signed 64-bit value. A whole number
    // written as 0.0 is refused as well, since the type counts and not the value.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        withProfiles(R"([{"player_index":0,"profile_index":20}])"),
        withProfiles(R"([{"player_index":6,"profile_index":0}])"),
        withProfiles(R"([{"player_index":-1,"profile_index":0}])"),
        withProfiles(R"([{"player_index":0}])"),
        withProfiles(R"([{"player_index":"0","profile_index":1}])"),
        edited([](nlohmann::json& o) { o.erase("state"); }),
        edited([](nlohmann::json& o) { o["state"] = nlohmann::json::object(); }),
        edited([](nlohmann::json& o) { o["state"] = nlohmann::json::array({"1"}); }),
        edited([](nlohmann::json& o) { o["state"]["round"] = 2; }),
        edited([](nlohmann::json& o) { o["total_points"] = {"a"}; }),
        edited([](nlohmann::json& o) { o.erase("total_points"); }),
        // Numbers that are no 64-bit integers: converting them is undefined.
        withTotals("[4.8e51,0,0,0,0,0]"),
        withTotals("[0,1.5,0,0,0,0]"),
        withTotals("[0,0,9223372036854775808,0,0,0]"),
        withTotals("[0,0,0,0,0,184467440737095516150]"),
        withProfiles(R"([{"player_index":0.0,"profile_index":1}])"),
        withProfiles(R"([{"player_index":0,"profile_index":4.8e51}])"),
        withProfiles(R"([{"player_index":18446744073709551615,"profile_index":1}])"),
    };
    for (const std::string& text : cases) {
        GameData game;
        EXPECT_FALSE(game.parse(text)) << text.substr(0, 120);
    }
}

TEST(GameData, LargestTotalsStillLoad) {
    GameData game;
    // Both ends of the signed 64-bit range are accepted, so the refusal above must begin exactly
    // one past them.
    ASSERT_TRUE(game.parse(withTotals("[9223372036854775807,-9223372036854775808,0,0,0,0]")));
    EXPECT_EQ(game.getTotalPoints()[0], INT64_MAX);
    EXPECT_EQ(game.getTotalPoints()[1], INT64_MIN);
}

TEST(GameData, FailedParseClearsTheStateOnly) {
    GameData game = sampleGame(midDealState());
    // The text holds a valid state but a bad profile index. The old state must go all the same,
    // while seat 0 keeps profile 19 from before the call.
    EXPECT_FALSE(game.parse(withProfiles(R"([{"player_index":0,"profile_index":20}])")));
    EXPECT_EQ(game.getThirteenState(), nullptr);
    EXPECT_EQ(game.getPlayerProfile(0)->getIndex(), 19u);
}

TEST(GameData, CopiesAreDeep) {
    const GameData original = sampleGame(midDealState());
    GameData copy(original);
    // Changing the copy must leave the original alone, so each object needs its own profiles and
    // its own state.
    copy.setPlayerProfile(0, PlayerProfile::AllProfiles[0]);
    copy.setThirteenState(State());
    EXPECT_EQ(original.getPlayerProfile(0)->getIndex(), 19u);
    EXPECT_NE(original.getPlayerProfile(0), copy.getPlayerProfile(0));
    EXPECT_NE(original.getThirteenState()->save(), copy.getThirteenState()->save());

    GameData empty;
    EXPECT_EQ(empty.getPlayerProfile(0), nullptr);
    EXPECT_EQ(empty.getThirteenState(), nullptr);
    // Assignment onto an empty object must create the profiles and state that were null.
    empty = original;
    EXPECT_EQ(empty.toString(), original.toString());
}

TEST(GameData, SeatWithoutProfileIsLeftOutOfTheText) {
    GameData game = sampleGame(midDealState());
    // Assigning an empty game must clear the six profiles set before; a leftover one would raise
    // the count of 1 checked at the end.
    game = GameData();
    game.setPlayerProfile(2, PlayerProfile::AllProfiles[9]);
    // Has to start before toString(), whose report about the missing data goes to stderr. The text
    // must still come out as valid JSON.
    testing::internal::CaptureStderr();
    const std::string text = game.toString();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("Classes/components/GameData function:toString line:"));
    EXPECT_EQ(nlohmann::json::parse(text).at("profiles").size(), 1u);
}

TEST(PlayerProfile, TableOfTwentyWithAvatarsAndNameKeys) {
    const auto& all = PlayerProfile::AllProfiles;
    for (unsigned i = 0; i < PlayerProfile::kCount; ++i) {
        EXPECT_EQ(all[i].getIndex(), i);
        EXPECT_EQ(all[i].getSpriteFrameName(), "avatar-" + std::to_string(i + 1) + ".png");
    }
    // The escapes are the UTF-8 bytes of one accented letter. The character after them is no hex
    // digit, so it ends the last escape.
    EXPECT_EQ(all[6].getName(), "Tu\xe1\xba\xa5n");
    EXPECT_EQ(all[19].getName(), "Nam");

    // A name without a key gives the text "null", not a null pointer. Matching is exact: an empty
    // name or a lower-case first letter finds nothing.
    const std::pair<const char*, const char*> keys[] = {
        {"Khang", "player_name_0"},  {"Nam", "player_name_1"}, {"Duy", "player_name_2"},
        {"Quang", "player_name_3"},  {"Huy", "player_name_4"}, {"Linh", "player_name_5"},
        {"Tu\xe1\xba\xa5n", "null"}, {"Th\xc3\xa1i", "null"},  {"", "null"},
        {"khang", "null"},
    };
    for (const auto& [name, key] : keys) {
        // Each profile is made from entry 0 with another name, so the key must follow from the
        // name and not from the index.
        EXPECT_EQ(rokka::getMultilingualNameKey(PlayerProfile(all[0], name)), key) << name;
    }
}

}  // namespace
