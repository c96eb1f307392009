/*
 * Checks four parts of the program as plain objects, with no game started: the command line, the
 * input script's text, the frame statistics and the touch latency. Arguments run through one
 * helper that turns a parse failure into its message, so accepted and refused command lines are
 * compared alike. Script text comes back either as steps or as an error naming a line. The two
 * measuring classes are fed made-up durations and time points, never a real clock, which makes
 * their figures exact enough to work out by hand. Those figures are then read back through getters
 * and through the JSON they write.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/InputLatency.h"
#include "app/InputScript.h"
#include "app/ProgramOptions.h"
#include "platform/cli/CommandLine.h"

namespace {

using rokka::parseInputScript;
using rokka::ProgramOptions;
using rokka::ScriptStep;

// The order matters: a refused --screen lists these names in its message as "game, editor".
const std::vector<std::string> kScreens = {"game", "editor"};

// The outcome of one command line. The tests look at the options only after finding the problem
// empty.
struct Parsed {
    ProgramOptions options;
    // The problem named, empty when the arguments were accepted.
    std::string problem;
};

// Takes the arguments by value, and argv only borrows their characters, so the strings must stay
// unchanged until the parse is over.
Parsed parseProgramOptions(std::vector<std::string> arguments) {
    Parsed parsed;
    CLI::App app("", "rokka");
    platform::cli::setUp(app, "1.0");
    rokka::addProgramOptions(app, parsed.options, kScreens);
    // The parser takes the first entry for the program's name and skips it; without it the first
    // real argument would be lost.
    std::vector<const char*> argv = {"rokka"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    try {
        // CLI11 reports a refused argument by throwing, so the text has to be made in the handler,
        // while both the error and the app still exist.
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        parsed.problem = platform::cli::describe(app, error);
    }
    return parsed;
}

// Owns a folder of its own under /tmp and removes it with all its contents when it goes out of
// scope. That also happens when an ASSERT leaves the test early, since a failed ASSERT returns
// from the test's function.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array; the
        // returned pointer leads into it, and path_ keeps a copy that outlives it.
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
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // parse, which refuses a script it cannot read.
    std::ofstream(script) << "0 quit\n";
    const auto result = parseProgramOptions(
        {"--autoplay", "--debug", "--language", "en", "--difficulty", "5", "--fast", "--deals",
         "20", "--screen", "editor", "--script", script, "--bench", folder.path() + "/bench.json",
         "--data-dir", folder.path() + "/new/data", "--seed", "4294967295"});
    ASSERT_EQ(result.problem, "");
    EXPECT_TRUE(result.options.autoplay);
    EXPECT_TRUE(result.options.debug);
    EXPECT_EQ(result.options.deals, 20u);
    EXPECT_EQ(result.options.language, "en");
    EXPECT_EQ(result.options.difficulty, 5u);
    EXPECT_TRUE(result.options.fast);
    EXPECT_EQ(result.options.screen, "editor");
    EXPECT_EQ(result.options.scriptFile, script);
    EXPECT_EQ(result.options.seed, 4294967295u);
    // Neither "new" nor "data" existed before: parsing itself creates the data folder, missing
    // parents included.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/new/data"));

    const auto expert = parseProgramOptions({"--difficulty", "6"});
    ASSERT_EQ(expert.problem, "");
    EXPECT_EQ(expert.options.difficulty, 6u);
}

TEST(ProgramOptions, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The messages are compared whole, so a change of wording must be made here too. The numbers
    // sit just outside their ranges: 0 and 7 for a difficulty of 1 to 6, 4294967296 for a seed
    // that ends at 4294967295. "12x" must not pass as 12. Negative values are joined with "=", as
    // a separate word with a leading dash could be read as an option. /proc/version is a file, so
    // no folder can be made under it.
    const std::vector<Case> cases = {
        {{"--deals"}, "--deals wants a value"},
        {{"--deals", "0"}, "--deals: '0' is not a whole number from 1 to 4294967295"},
        {{"--deals", "12x"}, "--deals: '12x' is not a whole number from 1 to 4294967295"},
        {{"--deals=-3"}, "--deals: '-3' is not a whole number from 1 to 4294967295"},
        {{"--screen", "casino"}, "--screen: 'casino' is none of game, editor"},
        {{"--script", "/nonexistent/script.txt"}, "--script: cannot read /nonexistent/script.txt"},
        {{"--data-dir", "/proc/version/data"},
         "--data-dir: cannot use the folder /proc/version/data"},
        {{"--bench"}, "--bench wants a value"},
        {{"--language", "fr"}, "--language: 'fr' is none of vi, en"},
        {{"--difficulty", "0"}, "--difficulty: '0' is not a whole number from 1 to 6"},
        {{"--difficulty", "7"}, "--difficulty: '7' is not a whole number from 1 to 6"},
        {{"--difficulty", "3x"}, "--difficulty: '3x' is not a whole number from 1 to 6"},
        {{"--seed"}, "--seed wants a value"},
        {{"--seed", "4294967296"},
         "--seed: '4294967296' is not a whole number from 0 to 4294967295"},
        {{"--seed=-1"}, "--seed: '-1' is not a whole number from 0 to 4294967295"},
        {{"--turbo"}, "unknown option '--turbo'"},
        {{"deal"}, "unexpected argument 'deal'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseProgramOptions(c.arguments).problem, c.message) << c.arguments.front();
    }
}

// The text's twelve lines give ten steps, as the comment line and the blank one yield none; the
// steps are numbered from 0, so the optional tap is s[7].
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
    // The message is streamed only when the assertion fails, so an absent error is never
    // dereferenced.
    ASSERT_FALSE(script.error) << *script.error;
    ASSERT_EQ(script.steps.size(), 10u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, ScriptStep::Kind::Tap);
    EXPECT_DOUBLE_EQ(s[0].delay, 0.5);
    EXPECT_EQ(s[0].point.x, 240);
    EXPECT_EQ(s[0].point.y, 40);
    EXPECT_EQ(s[1].kind, ScriptStep::Kind::Down);
    // The target loses its "@", and the comment at the end of that line is cut off.
    EXPECT_EQ(s[1].name, "card:2");
    EXPECT_EQ(s[4].key, platform::KeyCode::Back);
    EXPECT_EQ(s[5].kind, ScriptStep::Kind::Await);
    EXPECT_EQ(s[5].name, "human-turn");
    EXPECT_DOUBLE_EQ(s[5].timeout, 20);
    // An await without a limit of its own gets 60 seconds; its alternatives stay together in one
    // name, "|" included.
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

// With samples of 1 to 100 ms the rank equals the value: 0.95 of 100 samples is the 95th, 95 ms,
// with nothing interpolated. Frames above 33 ms are 34 to 100, which makes 67. Without any frame a
// percentile is 0.
TEST(FrameStats, PercentilesByNearestRank) {
    rokka::FrameStats stats;
    for (int ms = 1; ms <= 100; ++ms) {
        stats.addFrame(ms / 1000.0);
    }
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

// Slow frames say which phases took their time: the largest part of each is
// counted, what no phase covers is "unattributed", and the slowest are
// listed slowest first.
TEST(FrameStats, SlowFramesNameThePhasesThatTookTheirTime) {
    using platform::FrameProbe;
    const FrameProbe::Phase upload = FrameProbe::phase("stats-test-upload");
    const FrameProbe::Phase save = FrameProbe::phase("stats-test-save");
    // Takes milliseconds but stores seconds, as the totals do. A phase counts as run once when it
    // took any time, so a phase given 0 adds nothing to phase_runs.
    auto phases = [&](double uploadMs, double saveMs) {
        FrameProbe::Totals totals;
        totals.seconds[upload] = uploadMs / 1000;
        totals.seconds[save] = saveMs / 1000;
        totals.counts[upload] = uploadMs > 0;
        totals.counts[save] = saveMs > 0;
        return totals;
    };
    rokka::FrameDrawing whole;
    whole.drawCalls = 40;
    rokka::FrameDrawing skipped;
    skipped.skipped = true;
    rokka::FrameStats stats;
    // Launch work is kept apart: the upload total below is 1 + 25 + 2 = 28 ms, without these 80.
    stats.setLaunchPhases(phases(80, 0));
    stats.addFrame(0.002, whole, phases(1, 0.5));  // fast: listed nowhere
    stats.addFrame(0.030, {}, phases(25, 1));      // an upload
    stats.addFrame(0.020, skipped, phases(2, 3));  // mostly outside every phase
    for (int i = 0; i < 20; ++i) {
        // These last 17.0 to 18.9 ms, of which 16 are the save, so at most 2.9 ms stay
        // unattributed and the save is the largest part of each.
        stats.addFrame(0.017 + i / 10000.0, {}, phases(0, 16));  // saves
    }
    EXPECT_EQ(stats.getSlowFrameCount(), 22u);

    // The second argument is raw member text put into the top-level object, and brings its own
    // leading comma.
    const nlohmann::json json = nlohmann::json::parse(stats.toJson(1, ",\"extra\":1"));
    EXPECT_EQ(json["frames"], 23);
    EXPECT_EQ(json["drawn_frames"], 22);
    EXPECT_EQ(json["extra"], 1);
    EXPECT_NEAR(json["phases_ms"]["stats-test-upload"].get<double>(), 28, 0.01);
    EXPECT_EQ(json["phase_runs"]["stats-test-save"], 23);
    EXPECT_NEAR(json["phase_frame_max_ms"]["stats-test-upload"].get<double>(), 25, 0.01);
    EXPECT_NEAR(json["launch_phases_ms"]["stats-test-upload"].get<double>(), 80, 0.01);
    // From the 20 ms frame: its phases cover 2 + 3 ms, which leaves 15, more than either phase.
    EXPECT_NEAR(json["phase_frame_max_ms"]["unattributed"].get<double>(), 15, 0.01);
    const auto& slow = json["slow_frames"];
    EXPECT_EQ(slow["count"], 22);
    EXPECT_EQ(slow["largest_phase"]["stats-test-upload"], 1);
    EXPECT_EQ(slow["largest_phase"]["stats-test-save"], 20);
    EXPECT_EQ(slow["largest_phase"]["unattributed"], 1);
    // Slow frames only: the 0.5 ms of saving in the fast frame is left out.
    EXPECT_NEAR(slow["phases_ms"]["stats-test-save"].get<double>(), 20 * 16 + 1 + 3, 0.01);
    ASSERT_EQ(slow["slowest"].size(), rokka::FrameStats::kListedSlowFrames);
    const auto& worst = slow["slowest"][0];
    // Frames are numbered from 1, fast ones included, so the upload is frame 2. Its 30 ms less 25
    // and 1 leave the 4 unattributed.
    EXPECT_EQ(worst["frame"], 2);
    EXPECT_NEAR(worst["ms"].get<double>(), 30, 0.01);
    EXPECT_NEAR(worst["phases"]["stats-test-upload"].get<double>(), 25, 0.01);
    EXPECT_NEAR(worst["phases"]["unattributed"].get<double>(), 4, 0.01);
    EXPECT_EQ(worst["drawn"], "whole");
    // The frame before a slow one is described even when it was fast itself, hence the 40 draw
    // calls of frame 1.
    EXPECT_EQ(worst["previous"]["draw_calls"], 40);
    EXPECT_EQ(slow["slowest"][1]["frame"], 3);
    EXPECT_EQ(slow["slowest"][1]["drawn"], "none");
    for (std::size_t i = 1; i < slow["slowest"].size(); ++i) {
        EXPECT_GE(slow["slowest"][i - 1]["ms"].get<double>(),
                  slow["slowest"][i]["ms"].get<double>());
    }
}

TEST(FrameStats, WholeRedrawsAreCountedByCauseAndScreensByCoresUsed) {
    rokka::FrameStats stats;
    rokka::FrameDrawing target;
    target.wholeCause = platform::WholeRedraw::RenderTarget;
    rokka::FrameDrawing most;
    most.wholeCause = platform::WholeRedraw::MostOfTheWindow;
    rokka::FrameDrawing part;
    part.whole = false;
    rokka::FrameDrawing skipped;
    skipped.skipped = true;
    for (const rokka::FrameDrawing& drawing : {target, target, most, part, skipped}) {
        stats.addFrame(0.001, drawing, {});
    }
    // The arguments are the screen, the seconds that passed, the processor seconds used, and two
    // flags: whether a frame was drawn and whether the screen was at rest. For "home" that makes 6
    // seconds, 0.64 / 6 cores and 3 frames drawn in 6 seconds, 0.5 a second. Its last two entries
    // are at rest: 0.04 / 4 = 0.01 cores and one frame in 4 seconds, 0.25.
    stats.addScreenTime("home", 1.0, 0.5, {true, false});
    stats.addScreenTime("game", 2.0, 0.1);
    stats.addScreenTime("home", 1.0, 0.1, {true, false});
    // Left alone long enough: its own figures too.
    stats.addScreenTime("home", 2.0, 0.02, {false, true});
    stats.addScreenTime("home", 2.0, 0.02, {true, true});

    const nlohmann::json json = nlohmann::json::parse(stats.toJson(0));
    const auto& whole = json["whole_redraws"];
    EXPECT_EQ(whole["render_target"], 2);
    EXPECT_EQ(whole["most_of_the_window"], 1);
    // A cause that never came up is still written, as 0, while "none" is no cause and gets no
    // entry.
    EXPECT_EQ(whole["clip"], 0);
    EXPECT_FALSE(whole.contains("none"));
    const auto& home = json["screens"]["home"];
    EXPECT_NEAR(home["seconds"].get<double>(), 6.0, 0.01);
    EXPECT_NEAR(home["cores"].get<double>(), 0.64 / 6, 0.001);
    EXPECT_NEAR(home["drawn_per_second"].get<double>(), 0.5, 0.01);
    EXPECT_NEAR(home["at_rest"]["seconds"].get<double>(), 4.0, 0.01);
    EXPECT_NEAR(home["at_rest"]["cores"].get<double>(), 0.01, 0.001);
    EXPECT_NEAR(home["at_rest"]["drawn_per_second"].get<double>(), 0.25, 0.01);
    EXPECT_NEAR(json["screens"]["game"]["cores"].get<double>(), 0.05, 0.001);
    // The at-rest figures appear only for a screen that was at rest at some time.
    EXPECT_FALSE(json["screens"]["game"].contains("at_rest"));
}

// A touch is answered by the first frame that draws something new where it
// landed; one overtaken by the next touch or left a second without an answer
// counts as unanswered.
TEST(InputLatency, TimesEachTouchToTheFrameThatAnswersIt) {
    using Clock = rokka::InputLatency::Clock;
    using std::chrono::milliseconds;
    // Each time is an offset from this fixed point, so the test neither sleeps nor depends on the
    // machine's speed.
    const Clock::time_point t0{};
    rokka::InputLatency latency;
    EXPECT_EQ(latency.toJsonMember(), "");

    latency.touched(t0);
    // Nothing new was drawn where the touch landed, so it waits on and is answered at 12 ms, not
    // 5.
    latency.frameShown(false, t0 + milliseconds(5));
    latency.frameShown(true, t0 + milliseconds(12));
    EXPECT_FALSE(latency.isWaiting());
    latency.frameShown(true, t0 + milliseconds(30));  // no touch waits: nothing

    latency.touched(t0 + milliseconds(100));
    latency.touched(t0 + milliseconds(200));  // overtakes the one before
    latency.frameShown(true, t0 + milliseconds(240));

    latency.touched(t0 + milliseconds(300));
    // 900 ms after the touch it still waits; the frame at 1301 is 1001 ms after it and gives it
    // up. The drawing at 1310 then comes too late to count.
    latency.frameShown(false, t0 + milliseconds(1200));
    EXPECT_TRUE(latency.isWaiting());
    latency.frameShown(false, t0 + milliseconds(1301));
    EXPECT_FALSE(latency.isWaiting());
    latency.frameShown(true, t0 + milliseconds(1310));

    EXPECT_EQ(latency.getTouchCount(), 4u);
    // The touches at 100 and 300. The answered ones took 12 and 240 - 200 = 40 ms, and the median
    // by nearest rank is the lower of the two.
    EXPECT_EQ(latency.getUnansweredCount(), 2u);
    EXPECT_DOUBLE_EQ(latency.percentileMs(0.5), 12);
    EXPECT_DOUBLE_EQ(latency.maxMs(), 40);
    // The member starts with a comma so that it can follow others; dropping it and adding braces
    // makes a document that parses alone.
    const nlohmann::json json = nlohmann::json::parse("{" + latency.toJsonMember().substr(1) + "}");
    EXPECT_EQ(json["input"]["answered"], 2);
    EXPECT_EQ(json["input"]["unanswered"], 2);
    EXPECT_NEAR(json["input"]["max_ms"].get<double>(), 40, 0.001);
}

}  // namespace
