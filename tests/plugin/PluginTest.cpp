/*
 * Checks the plugin layer from the bottom up: calling methods by name with typed arguments,
 * reporting results to a listener, sharing loaded plugins by count, and the desktop answers built
 * on top. A small echo plugin serves the general tests, while the desktop ones get their
 * surroundings through a DesktopFacts value that points at temporary folders. Log sink, registry
 * and PATH are shared by the whole process, so the tests and helpers that change them also put
 * them back or clear them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/PluginRegistry.h"

namespace {

using namespace platform::plugin;
namespace fs = std::filesystem;

// Echoes its arguments back, one method per parameter and result type.
class EchoPlugin : public Plugin {
public:
    // Each lambda's return type decides which typed call can read it: "text" answers callText,
    // "twice" answers callInt. The optional third argument of paramAt is the value used when the
    // parameter is missing or of another type.
    EchoPlugin() : Plugin("Echo") {
        addMethod("text", [](const PluginParams& p) { return paramAt<std::string>(p, 0) + "!"; });
        addMethod("twice", [](const PluginParams& p) { return paramAt<int>(p, 0) * 2; });
        addMethod("half", [](const PluginParams& p) { return paramAt<float>(p, 0) / 2; });
        addMethod("not", [](const PluginParams& p) { return !paramAt<bool>(p, 0); });
        addMethod("keys", [](const PluginParams& p) {
            std::string keys;
            for (const auto& [k, v] : paramAt<TextMap>(p, 0)) {
                keys += k + "=" + v + ";";
            }
            return keys;
        });
        // Works by its side effect and so returns an empty result. The fallback "?" makes a
        // missing second argument visible in last.
        addMethod("remember", [this](const PluginParams& p) {
            last = paramAt<std::string>(p, 0) + paramAt<std::string>(p, 1, "?");
            return PluginResult{};
        });
    }
    // Gives tests a public way to send a result; the report starts on whichever thread calls this.
    void report(int code) { reportResult(code, "message " + std::to_string(code)); }
    std::string last;
};

// Collects log lines while it lives. The sink holds this, so the destructor has to reset it before
// lines goes away. Each text is copied, since a string_view doesn't own its characters.
class LogCapture {
public:
    LogCapture() {
        platform::log::setSink(
            [this](platform::log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { platform::log::resetSink(); }
    std::vector<std::string> lines;
};

class TempFolder {
public:
    TempFolder() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one program apart.
        path = fs::temp_directory_path() /
               ("rokka-plugin-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

TEST(Plugin, MethodsByNameWithEveryParameterType) {
    EchoPlugin echo;
    EXPECT_EQ(echo.callText("text", {std::string("xin chào")}), "xin chào!");
    EXPECT_EQ(echo.callInt("twice", {21}), 42);
    EXPECT_FLOAT_EQ(echo.callFloat("half", {3.0f}), 1.5f);
    EXPECT_FALSE(echo.callBool("not", {true}));
    EXPECT_EQ(echo.callText("keys", {TextMap{{"a", "1"}, {"b", "2"}}}), "a=1;b=2;");
    echo.call("remember", {std::string("x"), std::string("y")});
    EXPECT_EQ(echo.last, "xy");
    // A missing or mistyped argument reads as its default.
    echo.call("remember", {std::string("x"), 5});
    EXPECT_EQ(echo.last, "x?");
}

TEST(Plugin, UnknownMethodOrWrongResultTypeAnswersTheDefault) {
    EchoPlugin echo;
    LogCapture log;
    EXPECT_FALSE(echo.callBool("missing"));
    EXPECT_EQ(echo.callInt("missing"), 0);
    EXPECT_EQ(echo.callFloat("missing"), 0.0f);
    EXPECT_EQ(echo.callText("missing"), "");
    echo.call("missing");
    EXPECT_EQ(echo.callInt("text", {std::string("a")}), 0);
    // Five calls to a missing method and one with the wrong result type log one line each, in call
    // order, so index 5 is the type mismatch.
    ASSERT_EQ(log.lines.size(), 6u);
    EXPECT_NE(log.lines[0].find("Echo has no method missing"), std::string::npos);
    EXPECT_NE(log.lines[5].find("does not return an int"), std::string::npos);
}

TEST(Plugin, ResultsMayArriveFromAnotherThread) {
    EchoPlugin echo;
    std::atomic<int> received{0};
    echo.report(1);  // nobody listens yet: dropped
    echo.setResultListener([&](int code, const std::string& message) {
        EXPECT_EQ(message, "message " + std::to_string(code));
        received += code;
    });
    std::thread other([&] { echo.report(63); });
    // The join makes sure the report is finished before the sum is read. The codes are added up,
    // so had the early report of 1 been kept the total would be 64 and not 63.
    other.join();
    EXPECT_EQ(received.load(), 63);
}

TEST(PluginRegistry, LoadsByNameAndCountsLoads) {
    PluginRegistry& registry = PluginRegistry::getInstance();
    // The registry is a singleton, so it is emptied here and again at the end to keep tests
    // independent of their order.
    registry.clear();
    LogCapture log;
    EXPECT_EQ(registry.load("AdsNobody"), nullptr);
    // An unknown name gives null and exactly one log line.
    EXPECT_EQ(log.lines.size(), 1u);

    int created = 0;
    registry.registerFactory("Echo", [&created] {
        ++created;
        return std::make_unique<EchoPlugin>();
    });
    Plugin* first = registry.load("Echo");
    ASSERT_NE(first, nullptr);
    // A second load hands back the same instance and raises its count to 2. The first unload
    // lowers it to 1 and the plugin stays; the second lets it go. A later load then has to run the
    // factory again, which makes created 2.
    EXPECT_EQ(registry.load("Echo"), first);
    EXPECT_EQ(created, 1);
    registry.unload("Echo");
    EXPECT_EQ(registry.find("Echo"), first);
    registry.unload("Echo");
    EXPECT_EQ(registry.find("Echo"), nullptr);
    registry.unload("Echo");  // harmless
    ASSERT_NE(registry.load("Echo"), nullptr);
    EXPECT_EQ(created, 2);
    registry.clear();
}

TEST(DesktopPlatform, ApplicationIdsNeverNamePaths) {
    // An id becomes part of a file name and an argument of the launcher, so its form matters. The
    // cases pin the rules: a letter or digit comes first ("9lives.app" passes, "_a" and "-x"
    // don't), slashes, spaces and semicolons are refused, and so are the empty id and one of 256
    // characters.
    const std::pair<std::string, bool> cases[] = {
        {"com.zub.rokka", true},
        {"org.example.Game_2-beta", true},
        {"", false},
        {"..", false},
        {"../../etc/passwd", false},
        {"a/b", false},
        {"a b", false},
        {"com.zub;rm -rf", false},
        {"--help", false},
        {"-x", false},
        {".hidden", false},
        {"_a", false},
        {"9lives.app", true},
        {std::string(256, 'a'), false},
    };
    for (const auto& [id, valid] : cases) {
        EXPECT_EQ(DesktopPlatform::isValidApplicationId(id), valid) << id;
    }
}

TEST(DesktopPlatform, AnswersTheProtocolMethods) {
    TempFolder apps;
    // An application counts as installed when a file named after its id plus ".desktop" lies in
    // one of the application folders.
    std::ofstream(apps.path / "com.example.sister.desktop") << "[Desktop Entry]\n";
    std::vector<std::string> launched;
    DesktopFacts facts;
    facts.app = {"com.zub.rokka", "17", "17", "1.2.0"};
    facts.dipScale = 1.5f;
    facts.applicationFolders = {apps.path.string()};
    // Takes the place of starting a real program. Its list shows that an application that isn't
    // installed never gets as far as the launcher.
    facts.launcher = [&launched](const std::string& id) {
        launched.push_back(id);
        return true;
    };
    DesktopPlatform desktop(facts);
    EXPECT_FLOAT_EQ(desktop.callFloat("getMainScreenScale"), 1.5f);
    EXPECT_EQ(desktop.callText("getVersionCode"), "17");
    EXPECT_EQ(desktop.callText("getVersionName"), "1.2.0");
    EXPECT_TRUE(desktop.callBool("isAppInstalled", {std::string("com.example.sister")}));
    EXPECT_FALSE(desktop.callBool("isAppInstalled", {std::string("com.example.other")}));
    EXPECT_FALSE(desktop.callBool("openApplication", {std::string("com.example.other")}));
    EXPECT_TRUE(desktop.callBool("openApplication", {std::string("com.example.sister")}));
    EXPECT_EQ(launched, std::vector<std::string>{"com.example.sister"});
    desktop.call("finishActivity");
}

// A stand-in gtk-launch first on PATH that waits (up to twenty seconds) for
// the test to let it go and then records its arguments, one a line.
class StandInLauncher {
public:
    // Reads an unset PATH as empty, because building a std::string from a null pointer is
    // undefined.
    StandInLauncher() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const fs::path script = bin.path / "gtk-launch";
        // The arguments go to a ".part" file that is then renamed, so the record appears only once
        // it is complete and recorded() can't catch it half written. Quoting "$@" keeps each
        // argument whole.
        std::ofstream(script) << "#!/bin/sh\ni=0\nwhile [ ! -e " << go().string()
                              << " ] && [ $i -lt 2000 ]; do sleep 0.01; i=$((i+1)); done\n"
                              << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << record().string() << ".part\nmv " << record().string() << ".part "
                              << record().string() << "\n";
        // Without the execute permission a search of PATH would not start the script.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", (bin.path.string() + ":" + oldPath_).c_str(), 1);
    }
    // This runs before bin is destroyed, so PATH no longer names the folder when it is deleted.
    ~StandInLauncher() { ::setenv("PATH", oldPath_.c_str(), 1); }
    fs::path record() const { return bin.path / "arguments"; }
    bool recorded() const { return fs::exists(record()); }
    void letGo() const { std::ofstream(go()) << "go\n"; }
    // The recorded arguments, waiting up to thirty seconds for them.
    std::string arguments() const {
        for (int i = 0; i < 3000 && !recorded(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // If the record never came, the text stays empty and the comparison in the test fails.
        std::stringstream text;
        text << std::ifstream(record()).rdbuf();
        return text.str();
    }
    TempFolder bin;

private:
    fs::path go() const { return bin.path / "go"; }
    std::string oldPath_;
};

TEST(DesktopPlatform, OpensApplicationsDetachedWithTheIdAfterTheOptions) {
    TempFolder apps;
    std::ofstream(apps.path / "com.example.sister.desktop") << "[Desktop Entry]\n";
    // This file exists so that the refusal of "--help" below comes from the form of the id and not
    // from a missing entry.
    std::ofstream(apps.path / "--help.desktop") << "[Desktop Entry]\n";
    StandInLauncher launcher;
    DesktopFacts facts;
    facts.applicationFolders = {apps.path.string()};
    DesktopPlatform desktop(facts);

    EXPECT_FALSE(desktop.callBool("openApplication", {std::string("--help")}));
    EXPECT_TRUE(desktop.callBool("openApplication", {std::string("com.example.sister")}));
    // The launcher is still waiting to be let go: the caller (the frame loop)
    // did not wait for it.
    EXPECT_FALSE(launcher.recorded());
    launcher.letGo();
    // The "--" ends the options, so whatever follows is read as an application id and not as a
    // switch.
    EXPECT_EQ(launcher.arguments(), "--\ncom.example.sister\n");
}

TEST(DesktopPlatform, HostileIdsAreLoggedEscapedAndShort) {
    std::vector<std::string> lines;
    platform::log::setSink(
        [&lines](platform::log::Level, std::string_view text) { lines.emplace_back(text); });
    DesktopPlatform desktop({});
    // A raw newline would split one log entry in two, and an escape character could steer the
    // terminal that shows it. The long tail checks that the logged text is cut.
    const std::string id = "x\nerror: forged line\x1b[2J" + std::string(100000, 'a');
    EXPECT_FALSE(desktop.isAppInstalled(id));
    // Reset before the first assertion: ASSERT_EQ leaves the test on failure, and the sink refers
    // to the local lines.
    platform::log::resetSink();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos) << lines[0];
    // The control characters must show up as plain text, a backslash followed by n or x1b.
    EXPECT_NE(lines[0].find("x\\nerror: forged line\\x1b[2J"), std::string::npos) << lines[0];
    EXPECT_LT(lines[0].size(), 300u);
}

TEST(DesktopActivity, DeviceIdIsKeptAndRenewedWhenDamaged) {
    TempFolder home;
    DesktopFacts facts;
    facts.app = {"com.zub.rokka", "17", "17", "1.2.0"};
    facts.writablePath = home.path.string();
    DesktopActivity activity(facts);
    EXPECT_EQ(activity.callText("getBundleId"), "com.zub.rokka");
    EXPECT_EQ(activity.callText("getBuildCode"), "17");
    EXPECT_FALSE(activity.callText("getDeviceName").empty());

    const std::string id = activity.callText("getUDID");
    EXPECT_EQ(id.size(), 32u);
    // Asking again must give the same id.
    EXPECT_EQ(activity.callText("getUDID"), id);
    // The damaged text is also 32 characters long, so a check of the length alone would accept it;
    // the content has to be examined. The same activity notices the change, so it can't simply
    // answer from memory.
    std::ofstream(home.path / "device-id", std::ios::trunc) << "not an id at all, not at all!!!!";
    const std::string renewed = activity.callText("getUDID");
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, id);
    // The new id must itself be kept, not made afresh on each call.
    EXPECT_EQ(activity.callText("getUDID"), renewed);
}

}  // namespace
