#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/InputScript.h"
#include "app/ProgramOptions.h"

namespace {

using rokka::parseInputScript;
using rokka::parseProgramOptions;
using rokka::ScriptStep;

const std::vector<std::string> kScreens = {"game", "editor"};

class TemporaryFolder {
public:
    TemporaryFolder() {
        char pattern[] = "/tmp/rokka-options-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(ProgramOptions, ReadsEveryOption) {
    TemporaryFolder folder;
    const std::string script = folder.path() + "/moves.txt";
    std::ofstream(script) << "0 quit\n";
    const auto result = parseProgramOptions(
        {"--autoplay", "--debug", "--language", "en", "--difficulty", "5", "--fast", "--deals",
         "20", "--screen", "editor", "--script", script, "--bench", folder.path() + "/bench.json",
         "--data-dir", folder.path() + "/new/data"},
        kScreens);
    ASSERT_FALSE(result.error) << *result.error;
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_TRUE(result.options.debug);
    EXPECT_EQ(result.options.deals, 20u);
    EXPECT_EQ(result.options.language, "en");
    EXPECT_EQ(result.options.difficulty, 5u);
    EXPECT_TRUE(result.options.fast);
    EXPECT_EQ(result.options.screen, "editor");
    EXPECT_EQ(result.options.scriptFile, script);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/new/data"));
}

TEST(ProgramOptions, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--deals"}, "--deals wants a positive number"},
        {{"--deals", "0"}, "--deals wants a positive number"},
        {{"--deals", "12x"}, "--deals wants a positive number"},
        {{"--deals", "-3"}, "--deals wants a positive number"},
        {{"--screen", "casino"}, "--screen: unknown screen casino (game, editor)"},
        {{"--script", "/nonexistent/script.txt"}, "--script: cannot read /nonexistent/script.txt"},
        {{"--data-dir", "/proc/version/data"},
         "--data-dir: cannot use the folder /proc/version/data"},
        {{"--bench"}, "--bench wants a file"},
        {{"--language", "fr"}, "--language wants vi or en"},
        {{"--difficulty", "6"}, "--difficulty wants 1 to 5"},
        {{"--difficulty", "3x"}, "--difficulty wants 1 to 5"},
        {{"--turbo"}, "unknown option --turbo"},
    };
    for (const Case& c : cases) {
        const auto result = parseProgramOptions(c.arguments, kScreens);
        ASSERT_TRUE(result.error) << c.arguments.front();
        EXPECT_EQ(*result.error, c.message);
    }
}

TEST(InputScript, ParsesEveryCommand) {
    const auto script = parseInputScript(
        "# a deal\n"
        "0.5 tap 240 40\n"
        "0 down @card:2   # the third card\n"
        "0.1 move 250 60\n"
        "0.1 up @card:2\n"
        "1 key back\n"
        "0 await human-turn 20\n"
        "0 await game-over|human-turn\n"
        "0.2 tap? @button:offered\n"
        "\n"
        "0 screenshot shots/deal.png\n"
        "2 quit\n");
    ASSERT_FALSE(script.error) << *script.error;
    ASSERT_EQ(script.steps.size(), 10u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, ScriptStep::Kind::Tap);
    EXPECT_DOUBLE_EQ(s[0].delay, 0.5);
    EXPECT_EQ(s[0].point.x, 240);
    EXPECT_EQ(s[0].point.y, 40);
    EXPECT_EQ(s[1].kind, ScriptStep::Kind::Down);
    EXPECT_EQ(s[1].name, "card:2");
    EXPECT_EQ(s[4].key, platform::KeyCode::Back);
    EXPECT_EQ(s[5].kind, ScriptStep::Kind::Await);
    EXPECT_EQ(s[5].name, "human-turn");
    EXPECT_DOUBLE_EQ(s[5].timeout, 20);
    EXPECT_DOUBLE_EQ(s[6].timeout, 60);
    EXPECT_EQ(s[6].name, "game-over|human-turn");
    EXPECT_TRUE(s[7].optional);
    EXPECT_FALSE(s[0].optional);
    EXPECT_EQ(s[8].name, "shots/deal.png");
    EXPECT_EQ(s[9].kind, ScriptStep::Kind::Quit);
}

TEST(InputScript, NamesTheFirstBadLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap 1 2", "line 1: a step starts with its delay in seconds"},
        {"0 tap 1 2\n-1 tap 1 2", "line 2: a step starts with its delay in seconds"},
        {"0 jump", "line 1: unknown command 'jump'"},
        {"0 tap 10", "line 1: tap wants X Y or @target"},
        {"0 tap @", "line 1: an empty target"},
        {"0 key f13", "line 1: unknown key 'f13'"},
        {"0 await", "line 1: await wants a condition"},
        {"0 await human-turn -2", "line 1: await wants a positive time limit"},
        {"0 await human-turn soon", "line 1: await wants a time limit in seconds"},
        {"0 quit now", "line 1: unexpected 'now'"},
        {"0 key? back", "line 1: only touches may be optional"},
        {"nan tap 1 2", "line 1: a step starts with its delay in seconds"},
    };
    for (const auto& [text, message] : cases) {
        const auto script = parseInputScript(text);
        ASSERT_TRUE(script.error) << text;
        EXPECT_EQ(*script.error, message);
        EXPECT_TRUE(script.steps.empty());
    }
}

TEST(FrameStats, PercentilesByNearestRank) {
    rokka::FrameStats stats;
    for (int ms = 1; ms <= 100; ++ms)
        stats.addFrame(ms / 1000.0);
    EXPECT_DOUBLE_EQ(stats.percentileMs(0.5), 50);
    EXPECT_DOUBLE_EQ(stats.percentileMs(0.95), 95);
    EXPECT_DOUBLE_EQ(stats.percentileMs(0.99), 99);
    EXPECT_DOUBLE_EQ(stats.worstMs(), 100);
    EXPECT_EQ(stats.countAboveMs(33), 67u);
    const std::string json = stats.toJson(3);
    EXPECT_NE(json.find("\"frames\":100"), std::string::npos);
    EXPECT_NE(json.find("\"p95_ms\":95.00"), std::string::npos);
    EXPECT_NE(json.find("\"deals\":3"), std::string::npos);
    EXPECT_DOUBLE_EQ(rokka::FrameStats().percentileMs(0.5), 0);
}

}  // namespace
