#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimSeat.h"
#include "engine/rokka/Parameter.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/SearchShape.h"

// The headless table measures what the game ships: a seat named by its
// difficulty searches with exactly the settings and the shape the table's
// controller gives that difficulty at normal speed, and only a seat with
// options departs from them.
namespace {

using engine_rokka::rokka::Parameter;
using engine_rokka::rokka::RokkaController;
using engine_rokka::rokka::SearchShape;
using rokka_sim::SeatPolicy;

SeatPolicy parsed(const std::string& text) {
    std::string problem;
    const std::optional<SeatPolicy> policy = SeatPolicy::parse(text, problem);
    EXPECT_TRUE(policy.has_value()) << text << ": " << problem;
    return policy.value_or(SeatPolicy{});
}

TEST(SimConfiguration, EveryLevelSearchesAsTheTablesController) {
    RokkaController controller;
    controller.newGame();
    for (unsigned level = Parameter::kLowestDifficulty; level <= Parameter::kExpertDifficulty;
         ++level) {
        const SeatPolicy policy = parsed("level" + std::to_string(level));
        ASSERT_TRUE(policy.isSearch());
        EXPECT_EQ(policy.difficulty, level);
        EXPECT_TRUE(policy.searchesAsTheTable()) << level;
        // The table's thinking time at normal speed; its waiting time is
        // longer, so the search gets all of it.
        EXPECT_EQ(policy.thinkingMs, Parameter::thinkingMsOf(level, Parameter::kNormalPaceSeconds));
        EXPECT_LE(policy.thinkingMs, rokka_sim::SimSeat::kWaitingMs);
        controller.setDifficulty(level);
        const Parameter table = controller.searchParameter(policy.thinkingMs);
        const Parameter seat = policy.parameter(table.smallestCardBelief);
        EXPECT_EQ(seat, table) << level;
        EXPECT_EQ(policy.shape(seat), SearchShape::of(table)) << level;
    }
    const SeatPolicy expert = parsed("expert");
    EXPECT_EQ(expert.difficulty, Parameter::kExpertDifficulty);
    EXPECT_EQ(expert.thinkingMs, parsed("level6").thinkingMs);
}

// Each option changes exactly what it names, and nothing of a seat without
// options differs from the table.
TEST(SimConfiguration, OptionsChangeOnlyWhatTheyName) {
    const auto expertShape = [](const std::string& text) {
        const SeatPolicy policy = parsed(text);
        return policy.shape(policy.parameter({}));
    };
    const SearchShape shipped = SearchShape::of(Parameter::forExpert(350));
    struct Case {
        const char* text;
        bool asTheTable;
        SearchShape shape;
    };
    const auto with = [&shipped](auto change) {
        SearchShape shape = shipped;
        change(shape);
        return shape;
    };
    const Case cases[] = {
        {"expert", true, shipped},
        {"expert(time=100)", true, shipped},
        {"expert(c=1.5)", false, with([](SearchShape& s) { s.exploration = 1.5f; })},
        {"expert(iterations=5000)", false,
         with([](SearchShape& s) { s.iterationLimitPerTree = 5000; })},
        {"expert(folds=apart)", false, with([](SearchShape& s) { s.mergeHiddenMoves = false; })},
        {"expert(read=off)", false, with([](SearchShape& s) { s.expectSmallestCard = false; })},
        {"expert(own=0.3,reading=0.6)", false, with([](SearchShape& s) {
             s.ownSmallestCardShare = 0.3f;
             s.ruleReadingBelief = 0.6f;
         })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parsed(c.text).searchesAsTheTable(), c.asTheTable) << c.text;
        EXPECT_EQ(expertShape(c.text), c.shape) << c.text;
    }
    const SeatPolicy slipping = parsed("level3(slips=0.9,time=100)");
    EXPECT_TRUE(slipping.searchesAsTheTable());
    const Parameter parameter = slipping.parameter({});
    EXPECT_EQ(parameter.slipShare, 0.9f);
    EXPECT_EQ(parameter.timeLimitMs, 100);
    EXPECT_NE(parameter, Parameter::forDifficulty(3, 100));
    EXPECT_EQ(slipping.shape(parameter), SearchShape::of(Parameter::forDifficulty(3, 100)));
}

}  // namespace
