#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../app/TemporaryDataStore.h"
#include "ZUDataHandler.h"
#include "common/DealStake.h"
#include "common/Money.h"
#include "components/DataItems.h"
#include "engine/core/ControllerManager.h"
#include "engine/rokka/State.h"
#include "interfaces/debug-scene/EditedHands.h"
#include "interfaces/game-scene/ControlPanel.h"

namespace {

using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;

// Seat s holds cards 6s ... 6s + 5: no special hand, every card once.
Hands dealtHands() {
    Hands hands{};
    for (unsigned seat = 0; seat < 6; ++seat) {
        for (unsigned k = 0; k < 6; ++k)
            hands[seat].addCard(RokkaCard(seat * 6 + k));
    }
    return hands;
}

TEST(EditedHands, AcceptsSwapsAndTheUntouchedDeal) {
    const State state(0, dealtHands());
    Hands edited = dealtHands();
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
    // One card each way between players 1 and 3.
    edited[1].removeCard(RokkaCard(6));
    edited[3].addCard(RokkaCard(6));
    edited[3].removeCard(RokkaCard(18));
    edited[1].addCard(RokkaCard(18));
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
    // An undealt card in place of a dealt one.
    edited[5].removeCard(RokkaCard(35));
    edited[5].addCard(RokkaCard(51));
    EXPECT_FALSE(rokka::checkEditedHands(state, edited));
}

TEST(EditedHands, RefusesACardPlayedEarlierInTheDeal) {
    State state(0, dealtHands());
    const auto move = state.getLegalMoves(0).front();
    state.applyAction(move);
    Hands edited = state.getCollections();
    edited[3].removeCard(RokkaCard(18));
    edited[3].addCard(move.getCard());
    const auto problem = rokka::checkEditedHands(state, edited);
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, "player 3 holds a card that was played already");
}

TEST(EditedHands, RefusesHandsTheRulesCannotPlay) {
    const State state(0, dealtHands());
    struct Case {
        const char* what;
        void (*edit)(Hands&);
        const char* message;
    };
    const Case cases[] = {
        {"an undealt card added", [](Hands& h) { h[2].addCard(RokkaCard(40)); },
         "player 2 must hold 6 cards, not 7"},
        {"a card taken away", [](Hands& h) { h[4].removeCard(RokkaCard(24)); },
         "player 4 must hold 6 cards, not 5"},
        {"a card given away",
         [](Hands& h) {
             h[1].removeCard(RokkaCard(7));
             h[0].addCard(RokkaCard(7));
         },
         "player 0 must hold 6 cards, not 7"},
        {"a card in two hands",
         [](Hands& h) {
             h[5].removeCard(RokkaCard(30));
             h[5].addCard(RokkaCard(0));
         },
         "player 5 holds a card another player holds"},
    };
    for (const Case& c : cases) {
        Hands edited = dealtHands();
        c.edit(edited);
        const auto problem = rokka::checkEditedHands(state, edited);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(*problem, c.message) << c.what;
    }
}

TEST(DealStake, FixedWhenTheDealStartsUntilCleared) {
    TemporaryDataStore store;
    const auto stakes = rokka::getBettingMoneys();
    zu::set<rokka::data::BettingLevel>(2u);
    rokka::DealStake::begin();
    zu::set<rokka::data::BettingLevel>(7u);
    EXPECT_EQ(rokka::DealStake::current(), stakes[2]);
    EXPECT_EQ(rokka::DealStake::ofCurrentLevel(), stakes[7]);
    rokka::DealStake::clear();
    EXPECT_EQ(rokka::DealStake::current(), stakes[7]);
    zu::set<rokka::data::BettingLevel>(15u);
    EXPECT_EQ(rokka::DealStake::current(), stakes[11]);
}

TEST(ControlPanel, ThinkingFactorsByDifficulty) {
    const std::pair<unsigned, float> cases[] = {{0, 0.5f},  {1, 0.05f}, {2, 0.1f}, {3, 0.2f},
                                                {4, 0.35f}, {5, 0.5f},  {6, 0.5f}};
    for (const auto& [difficulty, factor] : cases)
        EXPECT_FLOAT_EQ(rokka::ControlPanel::difficultyFactor(difficulty), factor) << difficulty;
}

TEST(ControlPanel, OnlyTheSixthDifficultySearchesAsTheExpert) {
    using engine_rokka::rokka::SearchStyle;
    for (unsigned difficulty = 0; difficulty <= 7; ++difficulty)
        EXPECT_EQ(rokka::ControlPanel::searchStyleOf(difficulty),
                  difficulty == 6 ? SearchStyle::Expert : SearchStyle::TypeVote)
            << difficulty;
}

}  // namespace

namespace {

// Sixty frames of 1/60 s are one second of engine time: dropping the
// fraction of each frame would leave the engine 40 ms behind.
TEST(ControlPanel, PumpCarriesFractionsOfAMillisecond) {
    auto& scheduler = engine_rokka::core::ControllerManager::getInstance().getScheduler();
    bool ran = false;
    scheduler.scheduleOnce(
        "pump_probe", [&ran](std::int64_t) { ran = true; }, 1000);
    platform::RefPtr<rokka::ControlPanel> panel = rokka::ControlPanel::create();
    ASSERT_TRUE(panel);
    for (int frame = 0; frame < 59; ++frame)
        panel->pump(1.0f / 60);
    EXPECT_FALSE(ran);
    panel->pump(1.0f / 60);
    panel->pump(0.0001f);
    EXPECT_TRUE(ran);
    scheduler.unschedule("pump_probe");
}

}  // namespace

namespace {

// Five opponents, no two alike even in name (the built-in list repeats
// names), each with fresh chips.
TEST(ControlPanel, OpponentsDifferAndGetFreshChips) {
    TemporaryDataStore store;
    platform::RefPtr<rokka::ControlPanel> panel = rokka::ControlPanel::create();
    ASSERT_TRUE(panel);
    for (int round = 0; round < 50; ++round) {
        for (unsigned seat = 1; seat <= 5; ++seat)
            zu::set<rokka::data::Chips>(std::int64_t{0}, seat);
        panel->generatePlayerProfiles();
        std::set<std::string> names;
        std::set<unsigned> numbers;
        for (unsigned seat = 1; seat <= 5; ++seat) {
            names.insert(panel->getProfile(seat).getName());
            numbers.insert(panel->getProfile(seat).getIndex());
            EXPECT_GT(zu::get<rokka::data::Chips>(seat), 0) << seat;
        }
        EXPECT_EQ(names.size(), 5u);
        EXPECT_EQ(numbers.size(), 5u);
    }
}

}  // namespace

namespace {

TEST(ControlPanel, CountsOneResultOfThePlayerPerFinish) {
    using engine_rokka::rokka::PlayerRanking;
    TemporaryDataStore store;
    struct Case {
        unsigned player;
        PlayerRanking ranking;
        unsigned won, lost, instant;
    };
    const Case cases[] = {
        {0, PlayerRanking::Won, 1, 0, 0},      {0, PlayerRanking::ToiTrang, 0, 0, 1},
        {0, PlayerRanking::Lost, 0, 1, 0},     {0, PlayerRanking::GucTung, 0, 1, 0},
        {0, PlayerRanking::DenLang, 0, 1, 0},  {0, PlayerRanking::ToiTrangLost, 0, 1, 0},
        {0, PlayerRanking::Spared, 0, 0, 0},   {3, PlayerRanking::Won, 0, 0, 0},
        {4, PlayerRanking::ToiTrang, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zu::set<rokka::data::GamesWon>(0u);
        zu::set<rokka::data::GamesLost>(0u);
        zu::set<rokka::data::InstantWins>(0u);
        rokka::ControlPanel::countResult(c.player, c.ranking);
        const int ranking = static_cast<int>(c.ranking);
        EXPECT_EQ(zu::get<rokka::data::GamesWon>(), c.won) << c.player << " " << ranking;
        EXPECT_EQ(zu::get<rokka::data::GamesLost>(), c.lost) << c.player << " " << ranking;
        EXPECT_EQ(zu::get<rokka::data::InstantWins>(), c.instant) << c.player << " " << ranking;
    }
}

}  // namespace
