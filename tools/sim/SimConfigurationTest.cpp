#include <gtest/gtest.h>

#include <memory>

#include "SimSeat.h"
#include "engine/core/ControllerManager.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RokkaController.h"

// The headless table measures what the game ships: a seat named by its
// difficulty searches with exactly the settings the table's controller
// gives that difficulty at normal speed.
namespace {

using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::RokkaController;
using rokka_sim::SeatPolicy;

// Every setting a search reads (the log is no setting).
void expectSameSettings(const Parameter& a, const Parameter& b, unsigned level) {
    EXPECT_EQ(a.style, b.style) << level;
    EXPECT_EQ(a.timeLimitMs, b.timeLimitMs) << level;
    EXPECT_EQ(a.parallelTaskCount, b.parallelTaskCount) << level;
    EXPECT_EQ(a.treesPerTask, b.treesPerTask) << level;
    EXPECT_EQ(a.iterationLimitPerTree, b.iterationLimitPerTree) << level;
    EXPECT_EQ(a.informationSets, b.informationSets) << level;
    EXPECT_EQ(a.inferHands, b.inferHands) << level;
    EXPECT_EQ(a.weighedWorlds, b.weighedWorlds) << level;
    EXPECT_EQ(a.smallCardShare, b.smallCardShare) << level;
    EXPECT_EQ(a.foldsFaceDown, b.foldsFaceDown) << level;
    EXPECT_EQ(a.mergeHiddenMoves, b.mergeHiddenMoves) << level;
    EXPECT_EQ(a.smallestCardBelief, b.smallestCardBelief) << level;
    EXPECT_EQ(a.readSmallestCardRule, b.readSmallestCardRule) << level;
    EXPECT_EQ(a.ruleReadingBelief, b.ruleReadingBelief) << level;
    EXPECT_EQ(a.expectSmallestCard, b.expectSmallestCard) << level;
    EXPECT_EQ(a.certainBelief, b.certainBelief) << level;
    EXPECT_EQ(a.ownSmallestCardShare, b.ownSmallestCardShare) << level;
    EXPECT_EQ(a.solveReadWorlds, b.solveReadWorlds) << level;
    EXPECT_EQ(a.solvedDecisions, b.solvedDecisions) << level;
    EXPECT_EQ(a.solvedWorldLimit, b.solvedWorldLimit) << level;
    EXPECT_EQ(a.solveInTrees, b.solveInTrees) << level;
    EXPECT_EQ(a.exploration, b.exploration) << level;
    EXPECT_EQ(a.slipShare, b.slipShare) << level;
}

TEST(SimConfiguration, EveryLevelSearchesAsTheTablesController) {
    RokkaController controller;
    controller.newGame();
    for (unsigned level = Parameter::kLowestDifficulty; level <= Parameter::kExpertDifficulty;
         ++level) {
        SeatPolicy policy;
        ASSERT_TRUE(SeatPolicy::parse("level" + std::to_string(level), policy));
        EXPECT_EQ(policy.difficulty, level);
        // The table's thinking time at normal speed; its waiting time is
        // longer, so the search gets all of it.
        EXPECT_EQ(policy.thinkingMs, Parameter::thinkingMsOf(level, Parameter::kNormalPaceSeconds));
        EXPECT_LE(policy.thinkingMs, rokka_sim::SimSeat::kWaitingMs);
        controller.setDifficulty(level);
        const Parameter table = controller.searchParameter(policy.thinkingMs);
        if (level == Parameter::kExpertDifficulty) {
            ASSERT_EQ(policy.kind, SeatPolicy::Kind::Expert);
            EXPECT_TRUE(policy.isShippedExpert());
            expectSameSettings(policy.expertParameter(table.smallestCardBelief), table, level);
        } else {
            // The seat sets this difficulty and thinks through the controller.
            ASSERT_EQ(policy.kind, SeatPolicy::Kind::Search);
            expectSameSettings(Parameter::forDifficulty(policy.difficulty, policy.thinkingMs),
                               table, level);
        }
    }
}

TEST(SimConfiguration, OnlyTheMeasuredVariantsDepartFromTheShippedExpert) {
    for (const char* text : {"expert:350", "level6"}) {
        SeatPolicy policy;
        ASSERT_TRUE(SeatPolicy::parse(text, policy));
        EXPECT_TRUE(policy.isShippedExpert()) << text;
    }
    for (const char* text :
         {"seen-expert:350", "infer-expert:350", "uniform-expert:350", "isexpert:350",
          "noread-expert:350", "solve-expert:350", "own3-expert:350"}) {
        SeatPolicy policy;
        ASSERT_TRUE(SeatPolicy::parse(text, policy));
        EXPECT_FALSE(policy.isShippedExpert()) << text;
    }
    SeatPolicy old;
    ASSERT_FALSE(SeatPolicy::parse("expert:350:200:5000", old));
}

}  // namespace
