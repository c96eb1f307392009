/*
 * Checks how links are handed to an outside opener, using real child processes. Each test writes a
 * small shell script as the opener in its own temporary directory; the script puts the arguments
 * it gets into a file, which the test polls because the child runs on its own. One test starts the
 * script by path, the other puts it first on PATH and compares openUrl with isWebLink over one
 * table.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // runs; Linux refuses to execute a file still open for writing.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                          << out.string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    // A shell would split this at the space, & and ; and run the touch, leaving the file behind.
    // Passed as one argument it arrives as a single line.
    const std::string link = "https://example.com/a b?x=1&y=$(touch " + pwned.string() + ");ls";
    ASSERT_TRUE(spawnDetached({script.string(), link}));
    // The opener runs on its own: wait for its whole line, not for a while.
    std::string written;
    // Gives up after 2000 waits of 10 ms, about 20 seconds. The newline is part of the comparison
    // because the file exists, still empty, before the script has written to it.
    for (int i = 0; i < 2000 && written != link + "\n"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(out).rdbuf();
        written = text.str();
    }
    EXPECT_EQ(written, link + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));

    // A program that cannot be started must be reported to the caller, even though a started one
    // is left to itself.
    EXPECT_FALSE(spawnDetached({(dir / "no-such-program").string()}));
    EXPECT_FALSE(spawnDetached({}));
    EXPECT_FALSE(openUrl(""));
    std::filesystem::remove_all(dir);
}

TEST(OpenUrl, OnlyWebLinksWithAHostReachTheOpener) {
    // The last entry needs its explicit length: 20 characters of link, a zero byte and an x make
    // 22, where a plain literal would end at the zero byte.
    const std::pair<std::string, bool> cases[] = {
        {"https://example.com/promo?id=7", true},
        {"HTTP://example.com", true},
        {"http://user@example.com:8080/", true},
        {"https://[::1]/x", true},
        {"--help", false},
        {"-", false},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {"example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[/", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const auto& [link, web] : cases) {
        EXPECT_EQ(isWebLink(link), web) << link;
    }

    // Through a stand-in opener first on PATH: only the web links arrive, whole.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("rokka-open-url-hostile-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args.txt";
    const auto script = dir / "xdg-open";
    // The bar after each argument shows where it ends, so a link split in two would give an extra
    // bar. Appending keeps the lines of earlier links.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" >> " << out.string()
                          << "\nprintf '\\n' >> " << out.string() << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    std::string expected;
    for (const auto& [link, web] : cases) {
        EXPECT_EQ(openUrl(link), web) << link;
        if (web) {
            expected += link + "|\n";
            // One at a time, so the lines arrive in order.
            for (int i = 0; i < 2000; ++i) {
                std::stringstream text;
                text << std::ifstream(out).rdbuf();
                if (text.str() == expected) {
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    // The wait above ends silently on a timeout, so this last comparison is what reports a missing
    // line.
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    EXPECT_EQ(text.str(), expected);
    std::filesystem::remove_all(dir);
}
