#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "CampaignPictures.h"
#include "ConfigAnswerServer.h"
#include "ZUClock.h"
#include "common/ConfigurationCheck.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/files/FileSystem.h"
#include "platform/network/HttpClient.h"
#include "platform/plugin/PluginRegistry.h"
#include "platform/scene/Director.h"
#include "services/AppEvent.h"
#include "services/Config.h"
#include "services/WebService.h"

using namespace std::chrono_literals;
using rokka::AppEvent;
using rokka::Config;
using rokka::ConfigurationCheck;
using rokka::WebService;

namespace {

const std::string kPng = tinyPng();

// The configuration server on loopback: answers the verify path with the
// answer it is given, and pictures under /img/. Records every request.
class ConfigServer {
public:
    ConfigServer()
        : server_("", [this](httplib::Server& routes) {
              routes.Get("/img/page.png", [](const httplib::Request&, httplib::Response& response) {
                  response.set_content("<html>maintenance</html>", "text/html");
              });
              routes.Get("/img/missing.png",
                         [](const httplib::Request&, httplib::Response& response) {
                             response.status = 404;
                         });
              routes.Get(R"(/img/.*)",
                         [this](const httplib::Request&, httplib::Response& response) {
                             std::lock_guard lock(mutex_);
                             ++pictures_;
                             response.set_content(kPng, "image/png");
                         });
          }) {}

    std::string base() const { return server_.base(); }
    std::string url(const std::string& path) const { return server_.url(path); }
    void setAnswer(std::string answer) { server_.setAnswer(std::move(answer)); }
    std::vector<httplib::Request> verifies() const { return server_.verifies(); }
    int pictures() const {
        std::lock_guard lock(mutex_);
        return pictures_;
    }

private:
    mutable std::mutex mutex_;
    int pictures_ = 0;
    ConfigAnswerServer server_;  // last: it stops before the count its pictures keep goes
};

// Each test gets its own server, folder, Director and HTTP client. The services are singletons, so
// SetUp() points them at these objects and TearDown() undoes that before the members go.
class WebServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rokka-web-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        platform::FileSystem::getInstance()->setWritablePath(folder_);
        platform::plugin::PluginRegistry::getInstance().clear();
        freshDirector();
        Config::getInstance().reset();
        WebService::gI()->setServer(server_.base());
        // The notices are recorded instead of shown. The lambda holds the fixture, so TearDown()
        // has to replace it before the fixture is destroyed.
        ConfigurationCheck::setNoticeOpener(
            [this](const ConfigurationCheck::Notice& notice) { notices_.push_back(notice); });
        previousLevel_ = platform::log::getLevel();
        platform::log::setLevel(platform::log::Level::Silent);
    }
    void TearDown() override {
        platform::log::setLevel(previousLevel_);
        ConfigurationCheck::setNoticeOpener({});
        WebService::gI()->setServer(rokka::build::kConfigHost);
        Config::getInstance().reset();
        // The client goes before the Director it delivers to. The listeners on that Director refer
        // to the vectors of this fixture, so both have to be gone before the members are.
        platform::HttpClient::destroyInstance();
        platform::Director::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

    // A new frame loop (after one that ended) with the event recorders; the
    // HTTP client delivers to the Director it was made with, so it goes too.
    void freshDirector() {
        platform::HttpClient::destroyInstance();
        platform::Director::destroyInstance();
        // The listeners went with the old Director, so they are added again. The recorded ids are
        // not cleared; a test that calls this in a loop keeps counting from where it was.
        director_ = platform::Director::getInstance();
        listen(WebService::kConfigDoneEvent, configDone_);
        listen(WebService::kEventImageDoneEvent, eventPictures_);
        listen(WebService::kPromoteImageDoneEvent, promotePictures_);
    }
    // Records the user data of an event: the campaign id, or -1 for none.
    void listen(const char* event, std::vector<int>& ids) {
        director_->getEventDispatcher().addCustomEventListener(
            event, [&ids](platform::EventCustom& e) {
                // The number is copied while the event is being handled, so the record does not
                // depend on how long the sender keeps it.
                ids.push_back(e.getUserData() ? *static_cast<int*>(e.getUserData()) : -1);
            });
    }
    // Runs frames until `done` holds or twenty seconds pass (the loopback
    // server answers at once; the rest is room for a loaded machine).
    bool runUntil(const std::function<bool()>& done) {
        // Measured on the steady clock, which a test's manual clock does not touch, so the wait
        // still ends while the wall time is held fixed.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            director_->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }
    // Runs frames for a while, for what must not happen.
    void runFor(std::chrono::milliseconds time) {
        const auto deadline = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < deadline) {
            director_->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
    }
    // Sends the verify request with this answer and waits for the event.
    void answer(const std::string& body) {
        server_.setAnswer(body);
        // Compares with the count so far, because a test may call this several times. A failed
        // ASSERT leaves only this helper, not the test that called it.
        const std::size_t before = configDone_.size();
        WebService::gI()->verify();
        ASSERT_TRUE(runUntil([&] { return configDone_.size() > before; }));
    }

    ConfigServer server_;
    std::string folder_;
    platform::Director* director_ = nullptr;
    platform::log::Level previousLevel_ = platform::log::Level::Info;
    std::vector<ConfigurationCheck::Notice> notices_;
    std::vector<int> configDone_;
    std::vector<int> eventPictures_;
    std::vector<int> promotePictures_;
};

// The two URL arguments are pasted between the brackets as they are: they have to be quoted and
// separated by commas already, and an empty text gives an empty list. The answer has one event
// with ID 3 and one promotion with ID 8, which is how the tests recognize them.
std::string campaignsAnswer(int code, const std::string& version, const std::string& eventUrls,
                            const std::string& promoteUrls) {
    return R"({"Code": )" + std::to_string(code) +
           R"(, "Message": "m", "Url": "https://example.org/m", "Info": {"VersionCode": ")" +
           version + R"(", "MustUpdate": true, "UpdateUrl": "https://example.org/u",
        "Events": [{"ID": 3, "Link": "", "Title": "", "Content": "", "BonusAdd": 0,
                    "BonusMulti": 1, "EventType": 0, "ImgUrls": [)" +
           eventUrls + R"(]}],
        "Promotes": [{"ID": 8, "Link": "", "Title": "", "Content": "", "BonusAdd": 0,
                      "BonusMulti": 1, "EventType": 0, "BundleId": "org.example.x", "ImgUrls": [)" +
           promoteUrls + "]}]}}";
}

}  // namespace

TEST_F(WebServiceTest, VerifyRequestCarriesTheQueryAndTheDeviceLine) {
    zu::ManualClock clock;
    clock.setWallMicroseconds(1'700'000'000'123'456);
    zu::ScopedClock scoped(clock);
    answer(R"({"Code": 0})");
    const auto requests = server_.verifies();
    ASSERT_EQ(requests.size(), 1u);
    const httplib::Request& request = requests[0];
    for (const char* key : {"partner", "bundleid", "store", "vcode", "cer", "bversion", "bcode",
                            "did", "dname", "lang", "tick"}) {
        EXPECT_TRUE(request.has_param(key)) << key;
    }
    EXPECT_EQ(request.get_param_value("partner"), Config::getInstance().getPartner());
    EXPECT_EQ(request.get_param_value("store"), "android");
    EXPECT_EQ(request.get_param_value("vcode"), Config::getInstance().getVersionCode());
    EXPECT_EQ(request.get_param_value("dname"), "");
    EXPECT_EQ(request.get_param_value("tick"), "1700000000123456");
    EXPECT_FALSE(request.get_param_value("cer").empty());
    EXPECT_EQ(request.get_header_value("Content-Type"), "application/json; charset=utf-8");
    // No platform plug-in here: the device texts are empty.
    EXPECT_EQ(request.get_header_value("INFO"), "|");
}

TEST_F(WebServiceTest, CheckValueAndAddressFollowTheServersContract) {
    WebService::VerifyQuery query;
    query.partner = "44QAV";
    query.bundleId = "org.rokka.Rokka";
    query.versionCode = "1.0";
    query.versionName = "0.1 .0";  // whitespace leaves before the lengths count
    query.buildCode = "010";
    query.deviceId = "id&lang=xx";
    query.language = " vi\n";
    query.tick = 1'000'000'000;
    const std::string address = WebService::verifyAddress("config.example.org/", query);
    const std::uint64_t defaults[9] = {7, 3, 11, 13, 5, 2, 29, 7, 17};
    if (!std::equal(std::begin(defaults), std::end(defaults), rokka::build::kConfigCheck)) {
        GTEST_SKIP() << "the build's check numbers are not the defaults";
    }
    EXPECT_EQ(address,
              "https://config.example.org/dmob/verify?partner=44QAV&bundleid=org.rokka.Rokka"
              "&store=android&vcode=1.0"
              "&cer=14285715014285716876923088769230813448277034482778"
              "&bversion=0.1.0&bcode=010&did=id%26lang%3Dxx&dname=&lang=vi&tick=1000000000");
    query.versionName = "0.1.0";
    query.language = "vi";
    EXPECT_EQ(WebService::createCer1(query), "142857150142857168");
    EXPECT_EQ(WebService::createCer2(query), "7692308876923081");
    EXPECT_EQ(WebService::createCer3(query), "3448277034482778");
    EXPECT_EQ(WebService::verifyAddress("http://127.0.0.1:8080", query)
                  .rfind("http://127.0.0.1:8080/dmob/verify?partner=", 0),
              0u);
    EXPECT_EQ(WebService::infoHeader("host\r\nX-Evil: 1", "id"), "INFO: hostX-Evil: 1|id");
}

TEST_F(WebServiceTest, NoServerSendsNothing) {
    WebService::gI()->setServer("");
    WebService::gI()->verify();
    // The test's server still listens, so a request sent to the earlier address would be recorded.
    runFor(300ms);
    EXPECT_TRUE(server_.verifies().empty());
    EXPECT_TRUE(configDone_.empty());
}

TEST_F(WebServiceTest, AnswerIsAppliedThenAnnounced) {
    Config& config = Config::getInstance();
    // Optional, so that an event that never came differs from a code of 0.
    std::optional<int> codeSeen;
    director_->getEventDispatcher().addCustomEventListener(
        WebService::kConfigDoneEvent,
        [&](platform::EventCustom&) { codeSeen = config.getApiStatusCode(); });
    answer(campaignsAnswer(4, "1.0", "", ""));
    EXPECT_EQ(codeSeen, 4);
    EXPECT_EQ(config.getAppVersion().promotions.at(8).bundleId, "org.example.x");

    // Not JSON: nothing changes, and the game still hears of the answer.
    answer("<html>oops</html>");
    EXPECT_EQ(config.getApiStatusCode(), 4);
    EXPECT_EQ(configDone_.size(), 2u);
}

TEST_F(WebServiceTest, FailedOrEmptyAnswersAnnounceNothing) {
    // Empty body.
    server_.setAnswer("");
    WebService::gI()->verify();
    runFor(300ms);
    // The request did arrive, so the missing event comes from the empty body and not from a
    // request that was never sent.
    EXPECT_EQ(server_.verifies().size(), 1u);
    // Nobody listens there.
    WebService::gI()->setServer("http://127.0.0.1:1");
    WebService::gI()->verify();
    runFor(300ms);
    EXPECT_TRUE(configDone_.empty());
    EXPECT_EQ(Config::getInstance().getApiStatusCode(), 0);
}

TEST_F(WebServiceTest, OversizedAnswerIsDropped) {
    // Valid JSON with a code of its own: were it parsed in spite of its size, the status would
    // become -2 instead of staying 0. The filler alone is as long as the limit, so the whole text
    // exceeds it.
    std::string huge = R"({"Code": -2, "Message": ")";
    huge.append(WebService::kMaxAnswerBytes, 'x');
    huge += "\"}";
    server_.setAnswer(huge);
    WebService::gI()->verify();
    runFor(500ms);
    EXPECT_EQ(Config::getInstance().getApiStatusCode(), 0);
    EXPECT_TRUE(configDone_.empty());
}

TEST_F(WebServiceTest, StatusReactions) {
    const struct {
        int code;
        const char* version;
        std::size_t notices;
        bool exits;
    } cases[] = {
        {0, "2.0", 0, false},  // no status: only the pictures
        {-1, "2.0", 1, false}, {-2, "2.0", 0, true},
        {5, "2.0", 1, false},  {5, "", 0, false},  // no version named: nothing to update to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        notices_.clear();
        // Code -2 ends the Director, so each case starts with a new one; otherwise a later case
        // would find it ended from the start.
        freshDirector();
        answer(campaignsAnswer(c.code, c.version, "", ""));
        ConfigurationCheck::run();
        // Code -1 opens a notice with the answer's own link, code 5 one with the update link when
        // the answer names a version other than the running one.
        EXPECT_EQ(notices_.size(), c.notices);
        EXPECT_EQ(director_->isEnded(), c.exits);
        // EXPECT does not stop the test on a failure, so the list is checked before its first
        // element is read.
        if (c.code == -1 && !notices_.empty()) {
            EXPECT_EQ(notices_[0].url, "https://example.org/m");
            EXPECT_EQ(notices_[0].message, "m");
        }
        if (c.code == 5 && !notices_.empty()) {
            EXPECT_EQ(notices_[0].url, "https://example.org/u");
            EXPECT_TRUE(notices_[0].mustUpdate);
        }
        // One answer is handled once, however many screens listen.
        ConfigurationCheck::run();
        EXPECT_EQ(notices_.size(), c.notices);
    }
}

TEST_F(WebServiceTest, EqualVersionsStillFetchThePictures) {
    answer(campaignsAnswer(
        5, Config::getInstance().getVersionCode(),
        "\"" + server_.url("/img/e1.jpg") + "\", \"" + server_.url("/img/e2.png") + "\"",
        "\"" + server_.url("/img/p.jpg") + "\""));
    // The answer alone fetches nothing; the downloads begin with ConfigurationCheck::run().
    EXPECT_FALSE(Config::getInstance().isAppEventReady(3));
    ConfigurationCheck::run();
    EXPECT_TRUE(notices_.empty());
    ASSERT_TRUE(
        runUntil([&] { return eventPictures_.size() == 2 && promotePictures_.size() == 1; }));
    EXPECT_EQ(eventPictures_, (std::vector<int>{3, 3}));
    EXPECT_EQ(promotePictures_, (std::vector<int>{8}));
    EXPECT_TRUE(Config::getInstance().isAppEventReady(3));
    EXPECT_TRUE(Config::getInstance().isAppPromoteReady(8));
    const std::string file = AppEvent::localImagePath(server_.url("/img/e2.png"));
    // Opened as binary, so the comparison covers the bytes as they were sent, line breaks
    // included.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kPng);

    // The next launch's answer finds them on disk and fetches nothing.
    const int fetched = server_.pictures();
    // Forgets the answer but leaves the folder, as a new start of the game would.
    Config::getInstance().reset();
    answer(campaignsAnswer(
        5, Config::getInstance().getVersionCode(),
        "\"" + server_.url("/img/e1.jpg") + "\", \"" + server_.url("/img/e2.png") + "\"",
        "\"" + server_.url("/img/p.jpg") + "\""));
    EXPECT_TRUE(Config::getInstance().isAppEventReady(3));
    ConfigurationCheck::run();
    runFor(200ms);
    // Compared with the earlier count rather than with 0, because the server still counts the
    // first downloads.
    EXPECT_EQ(server_.pictures(), fetched);
}

TEST_F(WebServiceTest, BadPicturesAreNotKept) {
    // Built inside the test because both the server's address and folder_ are known only at run
    // time. An empty filePath stands for the path that belongs to the link. The last two begin
    // with the folder's text and yet lie outside it, so comparing the beginning of the path would
    // not be enough to refuse them.
    const struct {
        std::string url;
        std::string filePath;
    } cases[] = {
        {server_.url("/img/missing.png"), ""},  // 404
        {server_.url("/img/page.png"), ""},     // 200, but a web page
        {"http://127.0.0.1:1/img/x.png", ""},   // nobody listens
        {"file:///etc/passwd", ""},             // no web link
        // A file the link does not name: refused before anything is sent.
        {server_.url("/img/a.png"), folder_ + "-elsewhere.png"},
        {server_.url("/img/a.png"), folder_ + "/../a.png"},
    };
    for (const auto& c : cases) {
        const std::string path = c.filePath.empty() ? AppEvent::localImagePath(c.url) : c.filePath;
        WebService::gI()->downloadImg(c.url, 1, path, true);
    }
    // The downloads run side by side, so one wait covers them all.
    runFor(500ms);
    EXPECT_TRUE(eventPictures_.empty());
    // a.png would have been served and counted by the general handler, so 0 shows that the two
    // wrong paths were refused before a request went out.
    EXPECT_EQ(server_.pictures(), 0);
    // An empty folder also rules out a half-written or temporary file left by a failed download.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_FALSE(std::filesystem::exists(folder_ + "-elsewhere.png"));
    // TearDown() removes only the folder, and this file would lie beside it. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(folder_ + "-elsewhere.png");
}
