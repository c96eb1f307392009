// The game program on the offscreen driver, driven by input scripts; each
// case gets a data folder of its own, read back afterwards as the next
// launch would.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ProgramRun.h"
#include "ZUDataHandler.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "components/GameData.h"
#include "components/Preferences.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/State.h"
#include "platform/files/FileSystem.h"

namespace {

namespace fs = std::filesystem;

struct Deal {
    std::int64_t before = 0, settled = 0, after = 0;
};

// The first seed from `from` on whose deals 0 .. count - 1 are all played
// out: no special hand ends one the moment it is dealt, so a script that
// plays or leaves them always finds them under way.
std::uint32_t playedDealsSeed(unsigned count, std::uint32_t from = 1) {
    for (std::uint32_t seed = from;; ++seed) {
        bool played = true;
        for (unsigned index = 0; index < count && played; ++index) {
            engine_rokka::rokka::StateBuilder builder;
            engine_rokka::rokka::seedDeal(builder, seed, index);
            engine_rokka::rokka::State state = builder.build();
            state.checkInstantWin(state.getNextPlayerIndex());
            played = !state.isOver();
        }
        if (played) {
            return seed;
        }
    }
}

class WholeDealsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // The GL driver keeps allocations to process exit, which a sanitized
        // program would report as leaks.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    }
    void TearDown() override {
        preferences_.reset();
        fs::remove_all(folder_);
    }

    std::string data() const { return folder_ + "/data"; }

    // Runs the script on the table's seeded deals: `seed` from
    // playedDealsSeed for as many deals as the script needs under way.
    ProgramRun play(const std::string& script, std::uint32_t seed, const std::string& options = "",
                    bool houseAds = false, const std::string& screen = "game") {
        // Straight to the table (the program itself starts at the launch
        // screen), without house ads unless asked, whose rewarded card would
        // wait for a close; the GL driver's own leaks at exit are not the
        // program's; its informational lines are read too.
        const std::string command =
            std::string(houseAds ? "" : "ROKKA_HOUSE_ADS=0 ") + "ASAN_OPTIONS=detect_leaks=0 " +
            std::string(ROKKA_PROGRAM) + " --verbose --data-dir " + data() + " --screen " + screen +
            " --no-dealing-aid --seed " + std::to_string(seed) + " --script " + ROKKA_SCRIPTS +
            "/" + script + " " + options + " 2>&1";
        return runProgram(command);
    }

    static std::vector<Deal> deals(const std::string& output) {
        std::vector<Deal> list;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            unsigned number = 0;
            long long before = 0, settled = 0, after = 0;
            if (std::sscanf(line.c_str(), "rokka: deal %u over, chips %lld settled %lld now %lld",
                            &number, &before, &settled, &after) == 4) {
                list.push_back({before, settled, after});
            }
        }
        return list;
    }

    // The data folder as the next launch reads it.
    void reopen() {
        auto* files = platform::FileSystem::getInstance();
        files->setWritablePath(data());
        files->setSavedDataKey(rokka::build::kFileKey);
        preferences_ = std::make_unique<rokka::Preferences>();
        preferences_->initialize();
    }

    std::string folder_;
    std::unique_ptr<rokka::Preferences> preferences_;
};

// Only touches: the first card of the hand and the button the table offers
// for it, the continue button between deals.
TEST_F(WholeDealsTest, DealAfterDealByTouchSettlesAndCounts) {
    const ProgramRun run = play("three-deals.txt", playedDealsSeed(3), "--deals 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("script: "), std::string::npos) << run.output;
    const std::vector<Deal> list = deals(run.output);
    ASSERT_EQ(list.size(), 3u) << run.output;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].after, std::max<std::int64_t>(0, list[i].before + list[i].settled)) << i;
        EXPECT_EQ(list[i].settled % rokka::getBettingMoneys()[0], 0) << i;
        if (i > 0) {
            EXPECT_EQ(list[i].before, list[i - 1].after) << i;
        }
    }

    reopen();
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), list.back().after);
    EXPECT_EQ(zu::get<rokka::data::GamesWon>() + zu::get<rokka::data::GamesLost>() +
                  zu::get<rokka::data::InstantWins>(),
              3u);
    EXPECT_EQ(zu::get<rokka::data::GamesStarted>(), 1);
    EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 0);
    EXPECT_FALSE(zu::get<rokka::data::HasSavedGame>());
    preferences_->loadLastSavedGame();
    const rokka::GameData* saved = preferences_->getLastSavedGame();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->getThirteenState(), nullptr);
    EXPECT_TRUE(saved->getThirteenState()->isTerminal());
}

// The table deals what the seed names: the game saved as it is dealt holds
// the seed's first deal, led by seat 0.
TEST_F(WholeDealsTest, SeededRunDealsTheSeedsDeals) {
    for (const std::uint32_t seed : {playedDealsSeed(1), playedDealsSeed(1, 1000)}) {
        fs::remove_all(data());
        const ProgramRun run = play("quit-when-dealt.txt", seed);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        reopen();
        ASSERT_TRUE(zu::get<rokka::data::HasSavedGame>()) << seed;
        preferences_->loadLastSavedGame();
        const rokka::GameData* saved = preferences_->getLastSavedGame();
        ASSERT_NE(saved, nullptr);
        const engine_rokka::rokka::State* state = saved->getThirteenState();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->getCollections(), engine_rokka::rokka::seededHands(seed, 0)) << seed;
        EXPECT_EQ(state->getNextPlayerIndex(), 0u) << seed;
        preferences_.reset();
    }
}

// The game is saved after every card: quitting in round 3 leaves a deal
// in progress that loads. Only a special hand ends a deal before round 3,
// and the seed deals none.
TEST_F(WholeDealsTest, SavedAfterEveryCard) {
    const ProgramRun run = play("quit-in-round-3.txt", playedDealsSeed(1), "--autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(deals(run.output).empty()) << run.output;
    reopen();
    EXPECT_TRUE(zu::get<rokka::data::HasSavedGame>());
    preferences_->loadLastSavedGame();
    const rokka::GameData* saved = preferences_->getLastSavedGame();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->getThirteenState(), nullptr);
    EXPECT_FALSE(saved->getThirteenState()->isTerminal());
    EXPECT_GE(saved->getThirteenState()->getRound(), 3u);
    for (unsigned seat = 0; seat < 6; ++seat) {
        EXPECT_NE(saved->getPlayerProfile(seat), nullptr) << seat;
    }
}

// Leaving a deal in progress is fined ten stakes, in the first deal at a
// table and in the next ones alike, while its cards are still being dealt
// too; leaving once a deal is over is free.
TEST_F(WholeDealsTest, LeavingADealInProgressIsFined) {
    struct Case {
        const char* script;
        unsigned dealsUnderWay;
        bool notice;
    };
    const Case cases[] = {
        {"leave-first-deal.txt", 1, true},
        {"leave-while-dealing.txt", 1, true},
        {"leave-second-deal.txt", 2, true},
        {"leave-after-deal.txt", 1, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(data());
        const ProgramRun run = play(c.script, playedDealsSeed(c.dealsUnderWay));
        ASSERT_EQ(run.exitCode, 0) << c.script << "\n" << run.output;
        const bool noticed =
            run.output.find("the fine notice shown for 20K chips") != std::string::npos;
        EXPECT_EQ(noticed, c.notice) << c.script << "\n" << run.output;
        reopen();
        if (c.notice) {
            EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 10 * rokka::getBettingMoneys()[0])
                << c.script;
        }
        preferences_.reset();
    }
}

// The desktop has no ad inventory: with the house ads a player's game has,
// continue deals at once and home shows no banner.
TEST_F(WholeDealsTest, NoInterstitialOrBannerWithoutInventory) {
    const ProgramRun run =
        play("no-ads-on-the-desktop.txt", playedDealsSeed(2), "--autoplay", true);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A deal left by a quit in round 3 is offered on the next start. Continued,
// it is played to its end from where it stood, with no fine: the deal's
// chips are settled on the balance it was left with, counted once in the
// statistics and the records. Declined, the fine of leaving it is charged.
TEST_F(WholeDealsTest, ADealLeftByAQuitGoesOnFromHome) {
    const std::uint32_t seed = playedDealsSeed(1);
    for (const bool resume : {true, false}) {
        fs::remove_all(data());
        const ProgramRun quit = play("quit-in-round-3.txt", seed, "--autoplay");
        ASSERT_EQ(quit.exitCode, 0) << quit.output;
        reopen();
        ASSERT_TRUE(zu::get<rokka::data::HasSavedGame>());
        const std::int64_t chipsAtQuit = zu::get<rokka::data::Chips>(0u);
        const std::int64_t fine = zu::get<rokka::data::LeavePenalty>();
        ASSERT_EQ(fine, 10 * rokka::getBettingMoneys()[0]);
        const unsigned counted = zu::get<rokka::data::GamesWon>() +
                                 zu::get<rokka::data::GamesLost>() +
                                 zu::get<rokka::data::InstantWins>();
        preferences_.reset();

        const ProgramRun next = play(resume ? "resume-and-finish.txt" : "resume-declined.txt", seed,
                                     "--autoplay", false, "home");
        ASSERT_EQ(next.exitCode, 0) << next.output;
        reopen();
        EXPECT_FALSE(zu::get<rokka::data::HasSavedGame>()) << resume;
        EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 0) << resume;
        const std::vector<Deal> played = deals(next.output);
        if (!resume) {
            EXPECT_TRUE(played.empty()) << next.output;
            EXPECT_EQ(zu::get<rokka::data::Chips>(0u),
                      std::max<std::int64_t>(0, chipsAtQuit - fine));
            preferences_.reset();
            continue;
        }
        EXPECT_NE(next.output.find("the saved deal goes on"), std::string::npos) << next.output;
        ASSERT_EQ(played.size(), 1u) << next.output;
        EXPECT_EQ(played[0].before, chipsAtQuit);
        EXPECT_EQ(played[0].after, played[0].before + played[0].settled);
        EXPECT_EQ(zu::get<rokka::data::Chips>(0u), played[0].after);
        // Once, whether seat 0 finished before the quit or after it.
        EXPECT_EQ(zu::get<rokka::data::GamesWon>() + zu::get<rokka::data::GamesLost>() +
                      zu::get<rokka::data::InstantWins>(),
                  counted == 0 ? 1u : counted);
        EXPECT_EQ(zu::get<rokka::data::DealsAtDifficulty>(3u), 1u);
        preferences_.reset();
    }
}

// A saved deal that does not read is dropped on the next start: no offer, no
// fine, the chips as they were.
TEST_F(WholeDealsTest, ADamagedSavedDealIsDroppedWithoutAFine) {
    const std::uint32_t seed = playedDealsSeed(1);
    const ProgramRun quit = play("quit-in-round-3.txt", seed, "--autoplay");
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    reopen();
    const std::int64_t chips = zu::get<rokka::data::Chips>(0u);
    zu::set<rokka::data::SavedGame>(
        std::string(R"({"profiles": [], "state": {"round": "3"}, "total_points": []})"));
    preferences_->waitForWrites();
    preferences_.reset();

    const ProgramRun next = play("home-after-a-damaged-deal.txt", seed, "", false, "home");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("the saved deal does not load"), std::string::npos) << next.output;
    reopen();
    EXPECT_FALSE(zu::get<rokka::data::HasSavedGame>());
    EXPECT_EQ(zu::get<rokka::data::LeavePenalty>(), 0);
    EXPECT_EQ(zu::get<rokka::data::Chips>(0u), chips);
}

// Every deal can be played without a mouse: Right chooses a card, Space
// plays its default move, Enter continues once the deal is over.
TEST_F(WholeDealsTest, AWholeDealByKeyboard) {
    const ProgramRun run = play("deal-by-keyboard.txt", playedDealsSeed(2));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<Deal> played = deals(run.output);
    ASSERT_EQ(played.size(), 1u) << run.output;
    EXPECT_EQ(played[0].after, played[0].before + played[0].settled);
    EXPECT_EQ(run.output.find("refused move"), std::string::npos) << run.output;
}

// The debug panel pauses the table and shows every hand: a player's game
// never opens it, only a run started with --debug.
TEST_F(WholeDealsTest, TheDebugPanelOpensOnlyWithDebug) {
    const ProgramRun refused = play("debug-panel-by-tab.txt", playedDealsSeed(1));
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("debug-shown"), std::string::npos) << refused.output;
    fs::remove_all(data());
    const ProgramRun debug = play("debug-panel-by-tab.txt", playedDealsSeed(1), "--debug");
    EXPECT_EQ(debug.exitCode, 0) << debug.output;
}

// A deal played by the hint alone: the menu opens how to play, every hinted
// card is one the rules take (none refused), the trick area and the key L
// recall the last round, and the end is explained.
TEST_F(WholeDealsTest, TheTableTeachesThroughItsMenuHintLastRoundAndEnd) {
    const ProgramRun run = play("learn-table.txt", playedDealsSeed(1));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("script: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("refused move"), std::string::npos) << run.output;
    EXPECT_EQ(deals(run.output).size(), 1u) << run.output;
}

// A fresh player's first deal is guided on the real table, callout after
// callout to the end; the next deal is not, and the next launch remembers.
TEST_F(WholeDealsTest, TheFirstDealIsGuidedOnceAndRemembered) {
    const ProgramRun run = play("learn-guide.txt", playedDealsSeed(2));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("script: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
    reopen();
    EXPECT_TRUE(zu::get<rokka::data::GuidedDealDone>());
}

TEST_F(WholeDealsTest, BindingWhilePausedOnlyRefreshes) {
    const ProgramRun run = play("bind-while-paused.txt", playedDealsSeed(1), "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("function:"), std::string::npos) << run.output;
}

TEST_F(WholeDealsTest, EditorRefusesAHandOfSeven) {
    const ProgramRun run = play("editor-refuses.txt", playedDealsSeed(1), "--debug");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("edit refused: Player 0 must hold 6 cards, not 7"), std::string::npos)
        << run.output;
}

}  // namespace
