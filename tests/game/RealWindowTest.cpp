// The program in a real X window (Xvfb, SDL's x11 driver): F11 fills the
// screen and lays every screen out for it, a second F11 gives the window its
// size and its layout back. Skipped with a line saying why when Xvfb is not
// installed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "platform/image/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 640;

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (runProgram("command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1 "
                       "&& command -v xauth >/dev/null 2>&1")
                .exitCode != 0) {
            GTEST_SKIP() << "Xvfb, xvfb-run or xauth is not installed (scripts/install-deps "
                            "--test installs them): the real-window check is skipped";
        }
        char pattern[] = "/tmp/rokka-real-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

    // Runs the program on a fresh X server of kScreenWidth x kScreenHeight in
    // a window of kWindowWidth x kWindowHeight, playing `steps` on `screen`.
    ProgramRun runInAWindow(const std::string& screen, const std::string& steps) {
        const std::string script = folder_ + "/" + screen + ".txt";
        std::ofstream(script) << steps;
        const std::string command =
            "ROKKA_HOUSE_ADS=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " +
            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24' " +
            ROKKA_PROGRAM + " --data-dir " + folder_ + "/data --language en --seed 3 --size " +
            std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight) + " --screen " +
            screen + " --script " + script + " 2>&1";
        return runProgram(command);
    }

    // The window's picture has the window's size and the screen drew all of
    // it: the felt shows at every edge (a screen laid out for another size
    // leaves undrawn bands or pushes its background off).
    static void expectLaidOutFor(const std::string& file, int width, int height) {
        SCOPED_TRACE(file);
        const std::optional<platform::Image> shot = platform::Image::load(file);
        ASSERT_TRUE(shot.has_value()) << "no picture";
        EXPECT_EQ(shot->getWidth(), width);
        EXPECT_EQ(shot->getHeight(), height);
        const int w = shot->getWidth();
        const int h = shot->getHeight();
        const int edge = 3;
        // The corners and the middles of the sides: a dialog dropping in
        // from the top passes the top edge's middle.
        const std::vector<std::pair<int, int>> points = {
            {edge, edge},          {w - 1 - edge, edge}, {edge, h / 2},
            {w - 1 - edge, h / 2}, {edge, h - 1 - edge}, {w - 1 - edge, h - 1 - edge}};
        for (const auto& [x, y] : points) {
            const platform::Image::Pixel p = shot->at(x, y);
            EXPECT_TRUE(p.g >= p.r && p.g >= p.b && p.g < 200)
                << "not the felt at (" << x << ", " << y << "): " << int(p.r) << " " << int(p.g)
                << " " << int(p.b);
        }
    }

    std::string folder_;
};

TEST_F(RealWindowTest, F11FillsTheScreenAndASecondGivesTheWindowBack) {
    struct Case {
        const char* screen;
        const char* ready;
    };
    for (const Case& c : {Case{"home", "home"}, Case{"game", "human-turn"}}) {
        SCOPED_TRACE(c.screen);
        const std::string shot = folder_ + "/" + c.screen;
        const ProgramRun run = runInAWindow(
            c.screen, std::string("0 await ") + c.ready + " 60\n0.5 screenshot " + shot +
                          "-window.png\n0.1 key f11\n1.0 screenshot " + shot +
                          "-full.png\n0.1 key f11\n1.0 screenshot " + shot + "-back.png\n0 quit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        expectLaidOutFor(shot + "-window.png", kWindowWidth, kWindowHeight);
        expectLaidOutFor(shot + "-full.png", kScreenWidth, kScreenHeight);
        expectLaidOutFor(shot + "-back.png", kWindowWidth, kWindowHeight);
    }
}

}  // namespace
