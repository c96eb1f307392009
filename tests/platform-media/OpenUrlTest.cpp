#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/system/OpenUrl.h"

using namespace platform;

TEST(OpenUrl, PassesTheLinkAsOneArgumentWithoutAShell) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rokka-open-url-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args.txt";
    const auto pwned = dir / "pwned";
    // A stand-in opener that records its arguments, one a line.
    const auto script = dir / "fake-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                          << out.string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const std::string link = "https://example.com/a b?x=1&y=$(touch " + pwned.string() + ");ls";
    ASSERT_TRUE(spawnDetached({script.string(), link}));
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(text.str(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));

    EXPECT_FALSE(spawnDetached({(dir / "no-such-program").string()}));
    EXPECT_FALSE(spawnDetached({}));
    EXPECT_FALSE(openUrl(""));
    std::filesystem::remove_all(dir);
}
