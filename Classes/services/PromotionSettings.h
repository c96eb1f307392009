#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rokka {

// The number of a sister game, 0 to 8; which game has which number is
// configuration (PromotionSettings), not code.
enum class GameId : std::uint8_t {};
inline constexpr int kSisterGameCount = 9;

// One of the maker's other games, as the configuration file lists it.
struct SisterGame {
    // Letters and digits: home's button of the game is named after it and
    // bound to the selector "onPlay" + id + "ButtonPressed".
    std::string id;
    GameId number{};
    // The layout of its logo (a LogoSprite), e.g. "common/sister-games/LogoTienLen".
    std::string logoLayout;
    std::string storeLink;
};

// The game's outside links and the sister games it shows, read at start-up
// from one JSON file under the resources ("configs/promotion.json"):
//
//   {"storePage": "https://...", "makerPage": "https://...", "helpLink": "",
//    "sisterGames": [{"id": "TienLen", "number": 0,
//                     "logoLayout": "common/sister-games/LogoTienLen",
//                     "storeLink": "https://..."}]}
//
// Everything is checked as it is read: a link that is no web link reads as
// none (logged), and a sister game with an id that is not letters and digits,
// a number outside 0 to 8 or already taken, a logo layout outside the
// resources or a store link that is no web link is left out (logged). What
// has no link is hidden by the screens that show it. Main thread only.
class PromotionSettings {
public:
    static constexpr const char* kFile = "configs/promotion.json";

    static PromotionSettings& getInstance();

    // Reads a file through the file layer (a resource name or a full path);
    // false, and nothing listed, when it is missing or no JSON object.
    bool load(const std::string& file = kFile);
    // The same from text; `name` only names it in the log.
    bool loadText(const std::string& text, const std::string& name);
    // Nothing listed, no links.
    void reset();

    // This game's store page, the maker's page, the help page ("" for none).
    const std::string& getStorePage() const { return storePage_; }
    const std::string& getMakerPage() const { return makerPage_; }
    const std::string& getHelpLink() const { return helpLink_; }
    // In the file's order.
    const std::vector<SisterGame>& getSisterGames() const { return sisterGames_; }
    const SisterGame* findSisterGame(const std::string& id) const;
    const SisterGame* findSisterGame(GameId number) const;

    // Letters and digits only, 1 to 32 of them.
    static bool isValidGameId(const std::string& id);

private:
    PromotionSettings() = default;

    std::string storePage_;
    std::string makerPage_;
    std::string helpLink_;
    std::vector<SisterGame> sisterGames_;
};

}  // namespace rokka
