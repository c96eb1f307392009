// Cross promotion as the player meets it: the sister games of the promotion
// settings on home, their download dialog, the expanded menu, and campaigns
// of a configuration server on loopback reaching the promotion button.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "CampaignPictures.h"
#include "ConfigAnswerServer.h"
#include "HalfSize.h"
#include "NodeBoxes.h"
#include "RecordingAudioEngine.h"
#include "ShellTest.h"
#include "app/Startup.h"
#include "audio/AudioFactory.h"
#include "common/BackgroundSprite.h"
#include "common/ConfigurationCheck.h"
#include "common/DownloadDialog.h"
#include "common/ExpandedMenu.h"
#include "common/HowToPlayDialog.h"
#include "common/LogoSprite.h"
#include "common/OutsideLink.h"
#include "interfaces/home-scene/HomeScene.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/image/Image.h"
#include "platform/plugin/DesktopPlatform.h"
#include "platform/plugin/PluginRegistry.h"
#include "services/Config.h"
#include "services/MultiAnalytics.h"
#include "services/PromotionSettings.h"
#include "services/ServiceLocator.h"
#include "services/WebService.h"

using namespace std::chrono_literals;
using namespace rokka;

namespace {

// The configuration server: the verify path answers what it is given,
// /img/<name> the pictures it is given. Records the verify requests.
class CampaignServer {
public:
    // Starts with an answer that carries no campaigns. The picture route is added beside the
    // verify path, and its handler runs on the server's thread, so what it shares with the test is
    // guarded by mutex_.
    CampaignServer()
        : server_(R"({"Code": 0})", [this](httplib::Server& routes) {
              routes.Get(R"(/img/(.+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::lock_guard lock(mutex_);
                             // The captured group is what follows /img/, so a request for
                             // /img/cards.png looks up cards.png. An unknown name gets a 404 and
                             // does not count as served.
                             auto it = pictures_.find(request.matches[1]);
                             if (it == pictures_.end()) {
                                 response.status = 404;
                                 return;
                             }
                             ++served_;
                             response.set_content(it->second, "image/png");
                         });
          }) {}
    std::string base() const { return server_.base(); }
    std::string picture(const std::string& name) const { return server_.url("/img/" + name); }
    void setAnswer(std::string answer) { server_.setAnswer(std::move(answer)); }
    // Takes raw bytes without checking them, so a test can hand out something that is no image
    // under a .png name. Setting the same name again replaces the bytes.
    void setPicture(const std::string& name, std::string bytes) {
        std::lock_guard lock(mutex_);
        pictures_[name] = std::move(bytes);
    }
    int verifies() const { return static_cast<int>(server_.verifies().size()); }
    int served() const {
        std::lock_guard lock(mutex_);
        return served_;
    }

private:
    // Mutable so that the const served() can lock it.
    mutable std::mutex mutex_;
    std::map<std::string, std::string> pictures_;
    int served_ = 0;
    ConfigAnswerServer server_;  // last: it stops before the pictures it serves go
};

// One entry of a configuration answer. The picture is a bare name; campaignsJson turns it into a
// full address on the test server.
struct Campaign {
    int id;
    std::string picture;
    std::string bundleId;
    std::string link;
};

// Builds a JSON array by hand. The texts go in unescaped, so links, names and bundle ids must hold
// no quotes or backslashes. An empty list gives a plain pair of brackets.
std::string campaignsJson(const std::vector<Campaign>& campaigns, const CampaignServer& server) {
    std::string json = "[";
    for (const Campaign& c : campaigns) {
        // The opening bracket alone has size 1, so the first campaign gets no comma and the later
        // ones do.
        json += (json.size() > 1 ? "," : "");
        json += R"({"ID": )" + std::to_string(c.id) + R"(, "Link": ")" + c.link +
                R"(", "Title": "", "Content": "", "BonusAdd": 0, "BonusMulti": 1,
                "EventType": 0, "BundleId": ")" +
                c.bundleId + R"(", "ImgUrls": [")" + server.picture(c.picture) + R"("]})";
    }
    return json + "]";
}

// A successful answer whose version code is the one Config holds right now and which asks for no
// update, leaving the campaigns as its only news. Events and promotions have the same shape and
// differ only in the list they are put in.
std::string answerWith(const std::vector<Campaign>& events, const std::vector<Campaign>& promotions,
                       const CampaignServer& server) {
    return R"({"Code": 1, "Message": "", "Url": "", "Info": {"VersionCode": ")" +
           Config::getInstance().getVersionCode() +
           R"(", "MustUpdate": false, "UpdateUrl": "", "Events": )" +
           campaignsJson(events, server) + R"(, "Promotes": )" + campaignsJson(promotions, server) +
           "}}";
}

// Keeps events as category/action, for example "Home scene/Menu button", and drops labels, values
// and the other kinds of tracking. It writes to a vector it does not own, because the object
// itself is handed to MultiAnalytics; the vector must outlive it.
class RecordingAnalytics : public AnalyticsInterface {
public:
    explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}
    void trackScreen(const std::string&) override {}
    void trackEvent(const std::string& category, const std::string& action, const std::string&,
                    float) override {
        events_.push_back(category + "/" + action);
    }
    void trackEcommerce(const std::string&, const std::string&, const std::string&, float,
                        int) override {}
    void trackGameStart(const std::string&, const std::string&) override {}
    void trackGameEnd(const std::string&, const std::string&, int) override {}

private:
    std::vector<std::string>& events_;
};

// Puts a returning player in front of home with the outside world replaced: links, launches,
// sounds and analytics are recorded, and the configuration server is local. A test usually sets up
// answers or settings, calls arrive(), then alternates taps with step() or runUntil().
class PromoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/rokka-promo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // These singletons outlive a test, so plug-ins and campaign state left by an earlier one
        // are cleared before anything is built on them.
        platform::plugin::PluginRegistry::getInstance().clear();
        Config::getInstance().reset();
        WebService::gI()->setServer(server_.base());
        ConfigurationCheck::setNoticeOpener([](const ConfigurationCheck::Notice&) {});
        // Records the link and reports success, so no browser starts while tests tap on links.
        setLinkOpener([this](const std::string& link) {
            opened_.push_back(link);
            return true;
        });
        // The sample settings replace the shipped ones, which name no sister game. A test that
        // wants other settings loads them before arrive().
        ASSERT_TRUE(PromotionSettings::getInstance().load(ROKKA_PROMO_TEST_FILE));
        audio_ = RecordingAudioEngine::install();
        ServiceLocator::registerAudio(AudioFactory::create(1));
        auto analytics = std::make_unique<MultiAnalytics>();
        analytics->addAnalytics(std::make_unique<RecordingAnalytics>(analytics_));
        ServiceLocator::registerAnalytics(std::move(analytics));
        // A returning player: no gift or rating prompt over home.
        zu::set<data::DailyRewardNeverOpened>(false);
        zu::set<data::DailyRewardCount>(1);
        zu::set<data::LastDailyRewardTime>(kStart);
    }
    // Puts the shared singletons back to the shipped server and settings, so tests that run later
    // do not inherit the loopback address or the recorders. The link opener must be replaced too,
    // because it captures this fixture.
    void TearDown() override {
        ServiceLocator::deregisterAnalytics();
        ServiceLocator::deregisterAudio();
        RecordingAudioEngine::uninstall();
        setLinkOpener({});
        ConfigurationCheck::setNoticeOpener({});
        WebService::gI()->setServer(build::kConfigHost);
        PromotionSettings::getInstance().load(PromotionSettings::kFile);
        Config::getInstance().reset();
        platform::plugin::PluginRegistry::getInstance().clear();
        // Its thread hands answers to the Director: it goes first.
        platform::HttpClient::destroyInstance();
        ShellTest::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Replaces whatever is in the scene with a fresh home and runs 0.7 seconds of frames so that
    // it settles. Tests call it again after changing the settings. The returned pointer is kept
    // alive by home_, so a pointer from an earlier call must not be used after the next one.
    HomeScene* arrive() {
        scene_->removeAllChildren();
        home_ = HomeScene::openNode();
        EXPECT_TRUE(home_);
        scene_->addChild(home_);
        step(0.7f);
        return home_.get();
    }
    // Frames on the manual clock, `dt` apart.
    void step(float seconds, float dt = 1.0f / 60) {
        // The small tolerance absorbs float rounding of the summed t. For 0.03 seconds at 0.01 the
        // frames start at about 0, 0.01 and 0.02, and the loop ends there even if the sum lands
        // slightly below 0.03, where a bare comparison would add a fourth frame.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            director_->mainLoop(dt);
        }
    }
    // Frames until `done` holds or twenty seconds of wall time pass: the
    // server answers on its own thread.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Each round moves the game's clock by a sixtieth of a second but sleeps only 2 ms, so
        // game time does not match wall time here. Use step() where animation timing matters.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            director_->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more, so a condition met by the last frame still counts. For this reason done
        // must be harmless to call repeatedly.
        return done();
    }
    // A running total of recorded sound effects. Tests note it before a press and compare the
    // difference, because earlier presses have already added to it.
    std::size_t clicks() const { return audio_->effects.size(); }
    // The desktop's platform plug-in, with installed applications as desktop
    // entries in the test's folder and a launcher that only records.
    void useDesktopPlatform() {
        platform::plugin::DesktopFacts facts;
        facts.writablePath = folder_;
        facts.applicationFolders = {folder_};
        facts.launcher = [this](const std::string& id) {
            launched_.push_back(id);
            return true;
        };
        platform::plugin::registerDesktopPlugins(facts);
    }
    // The temporary stream closes at the end of the statement, so the entry is on disk when this
    // returns.
    void install(const std::string& id) { std::ofstream(folder_ + "/" + id + ".desktop") << "\n"; }
    void uninstall(const std::string& id) {
        std::filesystem::remove(folder_ + "/" + id + ".desktop");
    }
    // Null both when no dialog is open and when the top one is of another type, so an assertion on
    // the result covers the two cases.
    DownloadDialog* topDownloadDialog() {
        auto* manager = zu::dialog::DialogManager::getInstance();
        return dynamic_cast<DownloadDialog*>(manager->getTopDialog());
    }
    // One of the sister-game logos, as a campaign picture a server hands out.
    std::string logoPicture() {
        auto sheet = platform::Image::load("sister-games.png");
        EXPECT_TRUE(sheet);
        platform::Image logo(200, 197);
        for (int y = 0; y < 197; ++y) {
            for (int x = 0; x < 200; ++x) {
                logo.set(x, y, sheet->at(204 + x, 2 + y));
            }
        }
        const std::string file = folder_ + "/logo.png";
        EXPECT_TRUE(logo.savePng(file));
        // Binary mode, because the bytes must reach the server unchanged.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CampaignServer server_;
    std::string folder_;
    platform::RefPtr<HomeScene> home_;
    RecordingAudioEngine* audio_ = nullptr;
    // The analytics recorder holds a reference to this vector; TearDown deregisters analytics
    // while the vector still exists.
    std::vector<std::string> analytics_;
    std::vector<std::string> opened_;
    std::vector<std::string> launched_;
};

TEST_F(PromoTest, TheShippedSettingsShowNoSisterGameAndNoRowWithoutALink) {
    // Undo the sample settings of SetUp before arrive(), since home must be built from the shipped
    // ones.
    ASSERT_TRUE(PromotionSettings::getInstance().load(PromotionSettings::kFile));
    EXPECT_TRUE(PromotionSettings::getInstance().getSisterGames().empty());
    HomeScene* home = arrive();
    ASSERT_TRUE(home && home->getSisterGames());
    EXPECT_FALSE(zu::isActuallyVisible(home->getSisterGames()));
    // The nine buttons exist even without any game in the settings; they are merely hidden.
    // Checking the count keeps the loop below from passing on an empty container.
    ASSERT_EQ(home->getSisterGames()->getChildren().size(), 9u);
    for (platform::Node* button : home->getSisterGames()->getChildren()) {
        EXPECT_FALSE(button->isVisible()) << button->getName();
    }
    EXPECT_FALSE(home->getCrossPromotionButton()->isVisible());
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    const std::vector<std::pair<const char*, bool>> rows = {
        {"menu-settings", true},   {"menu-leaderboard", true}, {"menu-achievements", false},
        {"menu-more-games", true}, {"menu-maker-page", true},  {"menu-rating", true},
        {"menu-help", true}};
    for (const auto& [name, shown] : rows) {
        ASSERT_TRUE(menu->getRow(name)) << name;
        EXPECT_EQ(menu->getRow(name)->isVisible(), shown) << name;
    }
}

// Each case puts one faulty entry behind a valid one. The text as a whole must still load and keep
// the valid game, so a single bad entry costs only itself. The faulty page links around them are
// dropped in the same way, leaving the good maker page.
TEST_F(PromoTest, SettingsLeaveOutWhatFailsTheirChecks) {
    struct Case {
        const char* entry;
        const char* why;
    };
    const Case cases[] = {
        {R"({"id": "Tien-Len", "number": 1, "logoLayout": "common/sister-games/LogoTienLen",
             "storeLink": "https://a.example/"})",
         "an id that is no selector part"},
        {R"({"id": "Phom", "number": 9, "logoLayout": "common/sister-games/LogoPhom",
             "storeLink": "https://a.example/"})",
         "a number past 8"},
        {R"({"id": "Phom", "number": 0, "logoLayout": "common/sister-games/LogoPhom",
             "storeLink": "https://a.example/"})",
         "a number taken"},
        {R"({"id": "TienLen", "number": 2, "logoLayout": "common/sister-games/LogoTienLen",
             "storeLink": "https://a.example/"})",
         "an id taken"},
        {R"({"id": "XiTo", "number": 3, "logoLayout": "../../etc/passwd",
             "storeLink": "https://a.example/"})",
         "a layout outside the resources"},
        {R"({"id": "BaCay", "number": 5, "logoLayout": "common/sister-games/LogoBaCay",
             "storeLink": "file:///etc/passwd"})",
         "a store link that is no web link"},
    };
    // Holds id TienLen and number 0, the values that the two "taken" cases collide with.
    const std::string first = R"({"id": "TienLen", "number": 0,
        "logoLayout": "common/sister-games/LogoTienLen", "storeLink": "https://a.example/t"})";
    for (const Case& c : cases) {
        auto& settings = PromotionSettings::getInstance();
        // The delimiter x is needed because the text contains a closing parenthesis followed by a
        // quote, in alert(1)", which would end a plain raw string early.
        ASSERT_TRUE(settings.loadText(R"x({"storePage": "javascript:alert(1)",
            "makerPage": "https://maker.example/", "helpLink": 7, "sisterGames": [)x" +
                                          first + "," + c.entry + "]}",
                                      "test"));
        ASSERT_EQ(settings.getSisterGames().size(), 1u) << c.why;
        EXPECT_EQ(settings.getSisterGames()[0].id, "TienLen");
        EXPECT_EQ(settings.getStorePage(), "") << "no web link";
        EXPECT_EQ(settings.getHelpLink(), "") << "no text";
        EXPECT_EQ(settings.getMakerPage(), "https://maker.example/");
    }
    // A document that is no object is refused, and the refusal also clears the maker page that the
    // last case had loaded.
    EXPECT_FALSE(PromotionSettings::getInstance().loadText("[1, 2]", "test"));
    EXPECT_TRUE(PromotionSettings::getInstance().getMakerPage().empty());
}

TEST_F(PromoTest, EverySisterGameOpensItsDownloadDialogWhichOpensItsLinkOnlyFromItsButton) {
    HomeScene* home = arrive();
    ASSERT_TRUE(home && home->getSisterGames());
    const auto& games = PromotionSettings::getInstance().getSisterGames();
    ASSERT_EQ(games.size(), 9u);
    for (const SisterGame& game : games) {
        // Home names its buttons after the game ids, so the settings are enough to find each one.
        platform::Node* button = home->getSisterGames()->getChildByName(game.id);
        ASSERT_TRUE(button) << game.id;
        ASSERT_TRUE(zu::isActuallyVisible(button)) << game.id;
        EXPECT_TRUE(button->getChildByName("logo")) << game.id;
        tapOn(button);
        step(0.4f);
        DownloadDialog* dialog = topDownloadDialog();
        ASSERT_TRUE(dialog) << game.id;
        EXPECT_EQ(dialog->getUrl(), game.storeLink);
        EXPECT_EQ(dialog->getGameId(), game.number);
        ASSERT_EQ(dialog->getLogoNode()->getChildren().size(), 1u);
        EXPECT_TRUE(dynamic_cast<LogoSprite*>(dialog->getLogoNode()->getChildren().front().get()));
        // Closed the way a player would, through the back key. The dialog must be gone before the
        // next button is tapped, or that tap would meet the dialog instead.
        back();
        step(0.3f);
        EXPECT_EQ(openDialogs(), 0u) << game.id;
    }
    EXPECT_TRUE(opened_.empty()) << "closing opens nothing";

    tapOn(home->getSisterGames()->getChildByName("BauCua"));
    step(0.4f);
    DownloadDialog* dialog = topDownloadDialog();
    ASSERT_TRUE(dialog);
    platform::Node* download = nullptr;
    // The button sits somewhere below the dialog, so the whole tree is searched by name.
    zu::doRecursively(dialog, [&](platform::Node* n) {
        if (n->getName() == "download") {
            download = n;
        }
    });
    ASSERT_TRUE(download);
    tapOn(download);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://store.example.org/baucua"});
}

TEST_F(PromoTest, CampaignsFromTheServerReachThePromotionButton) {
    useDesktopPlatform();
    server_.setPicture("cards.png", logoPicture());
    server_.setPicture("dice.png", tinyPng());
    server_.setPicture("event.png", tinyPng());
    // Keyed by id because the button carries the campaign id as its tag; the test can then look up
    // what is shown without knowing which picture won.
    const std::map<int, Campaign> promotions = {
        {5, {5, "cards.png", "org.example.cards", "https://example.org/cards"}},
        {9, {9, "dice.png", "org.example.dice", "https://example.org/dice"}}};
    server_.setAnswer(answerWith({{3, "event.png", "", "https://example.org/event"}},
                                 {promotions.at(5), promotions.at(9)}, server_));
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    platform::Button* button = home->getCrossPromotionButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible()) << "nothing is ready yet";
    // Asked only after home is up, so this covers campaigns that become ready while the player is
    // already looking at the screen.
    WebService::gI()->verify();
    ASSERT_TRUE(runUntil([&] { return home->getCrossPromotionQueue().size() == 2; }));
    // The event has id 3 and becomes ready by itself, yet must not join the promotion queue, which
    // is compared with 5 and 9 below.
    EXPECT_TRUE(runUntil([&] { return Config::getInstance().isAppEventReady(3); }));
    // The pictures arrive in any order: whichever is ready first heads the
    // queue, each id once.
    std::deque<int> queue = home->getCrossPromotionQueue();
    std::sort(queue.begin(), queue.end());
    EXPECT_EQ(queue, (std::deque<int>{5, 9}));
    EXPECT_TRUE(zu::isActuallyVisible(button));
    EXPECT_EQ(button->getTag(), home->getCrossPromotionQueue().front());
    EXPECT_TRUE(button->getChildByName("promotion-picture"));
    // Guards the lookup below, since at() would throw on an unknown id.
    ASSERT_TRUE(promotions.count(button->getTag()));
    const Campaign& shown = promotions.at(button->getTag());

    // Only the campaign on show is installed, so a launch with its bundle id proves that the press
    // used the shown one.
    install(shown.bundleId);
    const std::size_t before = clicks();
    tapOn(button);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(launched_.empty()) << "after 0.1 s";
    // Nine frames of a sixtieth, enough to pass the 0.1 second delay between the click and the
    // launch.
    step(0.15f);
    EXPECT_EQ(launched_, std::vector<std::string>{shown.bundleId});
    EXPECT_TRUE(opened_.empty());
    EXPECT_NE(std::find(analytics_.begin(), analytics_.end(), "Home scene/Promotion button"),
              analytics_.end());

    // Same button and campaign, but the application is gone: the press now falls back to the link,
    // and the launch count stays at one. The installed state is therefore looked up again after
    // the first press.
    uninstall(shown.bundleId);
    tapOn(button);
    step(0.15f);
    EXPECT_EQ(opened_, std::vector<std::string>{shown.link});
    EXPECT_EQ(launched_.size(), 1u);
}

TEST_F(PromoTest, APictureThatIsNoImageKeepsItsPromotionHidden) {
    server_.setPicture("broken.png", brokenPng());
    server_.setPicture("page.png", "<html>maintenance</html>");
    // Not named in the first answer; the second one refers to it further down.
    server_.setPicture("dice.png", tinyPng());
    server_.setAnswer(answerWith({},
                                 {{4, "broken.png", "org.example.a", "https://example.org/a"},
                                  {6, "page.png", "org.example.b", "https://example.org/b"}},
                                 server_));
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    WebService::gI()->verify();
    // Counts pictures handed out by the server, which says nothing yet about the game having
    // received them.
    ASSERT_TRUE(runUntil([&] { return server_.served() == 2; }));
    step(0.5f);
    // Something that must not happen cannot be waited for. The frames and the pause give both
    // pictures time to cross threads and be judged before the checks that nothing became ready.
    std::this_thread::sleep_for(100ms);
    step(0.5f);
    EXPECT_FALSE(Config::getInstance().isAppPromoteReady(4));
    EXPECT_FALSE(Config::getInstance().isAppPromoteReady(6));
    EXPECT_TRUE(home->getCrossPromotionQueue().empty());
    EXPECT_FALSE(home->getCrossPromotionButton()->isVisible());

    // A later answer whose second promotion has a picture shows that one.
    server_.setAnswer(answerWith({},
                                 {{4, "broken.png", "org.example.a", "https://example.org/a"},
                                  {8, "dice.png", "org.example.c", "https://example.org/c"}},
                                 server_));
    WebService::gI()->verify();
    ASSERT_TRUE(runUntil([&] { return home->getCrossPromotionButton()->isVisible(); }));
    // Promotion 4 still has a broken picture, so the tag must be 8 although 4 comes first in the
    // answer.
    EXPECT_EQ(home->getCrossPromotionButton()->getTag(), 8);
}

TEST_F(PromoTest, ASecondMenuPressWithinTheShowSequenceStartsItAgain) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu && home->getMenuButton());
    EXPECT_FALSE(menu->isVisible()) << "folded is hidden";
    tapOn(home->getMenuButton());
    // Frames of 0.01 seconds, since the sequence is so short that steps of a sixtieth would be too
    // coarse to stop inside it.
    step(0.03f, 0.01f);
    EXPECT_FALSE(menu->isShowed());
    EXPECT_TRUE(menu->isVisible());
    tapOn(home->getMenuButton());
    step(0.03f, 0.01f);
    EXPECT_FALSE(menu->isShowed()) << "0.06 s after the first press, 0.03 s after the second";
    // Brings the time since the second press to 0.07 seconds. Had that press been ignored, the
    // menu would already have been shown at the check before.
    step(0.04f, 0.01f);
    EXPECT_TRUE(menu->isShowed());
    EXPECT_FLOAT_EQ(menu->getScaleY(), 1.0f);
    EXPECT_TRUE(menu->getDimLayer()->isVisible());
    EXPECT_TRUE(menu->getTouchListener()->isEnabled());
    EXPECT_EQ(std::count(analytics_.begin(), analytics_.end(), "Home scene/Menu button"), 2);

    // The menu button again: the menu's listener takes the press and folds.
    tapOn(home->getMenuButton());
    // The state flips at the press itself, while the node stays visible until the fold has run;
    // the two are checked separately for that reason.
    EXPECT_FALSE(menu->isShowed());
    step(0.1f, 0.01f);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->getDimLayer()->isVisible());
}

TEST_F(PromoTest, AnOutsidePressWhileTheMenuMovesOnlyClicks) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    menu->showMenu();
    step(0.02f, 0.01f);
    std::size_t before = clicks();
    // Called directly rather than through a tap, to hit the moment in which the menu is still
    // moving. The press makes its sound but must neither stop nor reverse the movement.
    menu->onOutsidePressed();
    EXPECT_EQ(clicks(), before + 1);
    step(0.05f, 0.01f);
    EXPECT_TRUE(menu->isShowed()) << "the show went on";

    menu->hideMenu();
    step(0.02f, 0.01f);
    before = clicks();
    menu->onOutsidePressed();
    EXPECT_EQ(clicks(), before + 1);
    // Together with the 0.02 seconds before the press this makes 0.07, the same time the show was
    // given.
    step(0.05f, 0.01f);
    EXPECT_FALSE(menu->isVisible());

    // Shown and at rest, a press anywhere off its buttons folds it, and no
    // button under the dimming hears it.
    menu->showMenu();
    step(0.1f, 0.01f);
    ASSERT_TRUE(menu->isShowed());
    before = clicks();
    // This spot lies over home's play button, so a press that leaked through the dimming would
    // open something.
    tap({240, 82});
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(menu->isShowed());
    // Leaves time for a dialog to appear, so that finding none means something.
    step(0.5f);
    EXPECT_EQ(openDialogs(), 0u) << "play did not hear the press";
}

TEST_F(PromoTest, TheDimmingCoversTheWholeWindowWhenItIsResizedUnderTheOpenMenu) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    menu->showMenu();
    step(0.1f, 0.01f);
    // One wide and one narrow shape, 16:9 and 4:3, so the window grows in different directions
    // relative to the design.
    for (const platform::Size frame : {platform::Size{1920, 1080}, platform::Size{1024, 768}}) {
        director_->setFrameSize(frame);
        step(0.1f);
        // Read after the resize, because the dimming is compared with the window as it is now and
        // not as it was when the menu opened.
        const platform::Size window = director_->getVisibleSize();
        const platform::Rect dim = worldBox(*menu->getDimLayer());
        EXPECT_NEAR(dim.getMinX(), 0, 0.5f) << frame.width;
        EXPECT_NEAR(dim.getMinY(), 0, 0.5f) << frame.width;
        EXPECT_NEAR(dim.getMaxX(), window.width, 0.5f) << frame.width;
        EXPECT_NEAR(dim.getMaxY(), window.height, 0.5f) << frame.width;
    }
}

TEST_F(PromoTest, LeaderboardKeepsTheMenuOpenAndTheFoldedMenuTakesNoTouches) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    menu->showMenu();
    step(0.1f, 0.01f);
    // Kept in a variable because the same row is tapped again below, once the menu is folded.
    platform::Button* leaderboard = menu->getRow("menu-leaderboard");
    const std::size_t before = clicks();
    tapOn(leaderboard);
    EXPECT_EQ(clicks(), before + 1);
    step(0.2f);
    EXPECT_TRUE(menu->isShowed());
    EXPECT_NE(std::find(analytics_.begin(), analytics_.end(), "Expand/Leaderboard button"),
              analytics_.end());

    menu->hideMenu();
    step(0.1f);
    // Emptied so that the tap on the hidden row would show up as the only entry if it were heard.
    analytics_.clear();
    tapOn(leaderboard);
    EXPECT_TRUE(analytics_.empty());
}

TEST_F(PromoTest, HelpOpensItsLinkOrElseHowToPlay) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    menu->showMenu();
    step(0.1f, 0.01f);
    ASSERT_TRUE(menu->getRow("menu-help")->isVisible());
    tapOn(menu->getRow("menu-help"));
    EXPECT_FALSE(menu->isShowed()) << "closes at once";
    EXPECT_TRUE(opened_.empty()) << "after 0.1 s";
    // Moves beyond the 0.1 second delay after which the link opens.
    step(0.15f);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://maker.example.org/rokka/help"});
    EXPECT_EQ(openDialogs(), 0u);

    // No help page: how to play, and no link.
    ASSERT_TRUE(PromotionSettings::getInstance().loadText(
        R"({"storePage": "https://s.example/", "makerPage": "https://m.example/"})", "test"));
    home = arrive();
    menu = home->getExpandedMenu();
    menu->showMenu();
    step(0.1f, 0.01f);
    ASSERT_TRUE(menu->getRow("menu-help")->isVisible());
    // The link from the first half would otherwise still be in the list and fail the last check.
    opened_.clear();
    const std::size_t before = clicks();
    tapOn(menu->getRow("menu-help"));
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(menu->isVisible()) << "folded at once, under the dialog";
    step(0.5f);
    auto* manager = zu::dialog::DialogManager::getInstance();
    EXPECT_TRUE(dynamic_cast<HowToPlayDialog*>(manager->getTopDialog()));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(PromoTest, RowsWithoutALinkAreHiddenAndTheRestCloseUp) {
    // Only the store page is given, so the rows for more games and the maker page have nothing to
    // open.
    ASSERT_TRUE(PromotionSettings::getInstance().loadText(R"({"storePage": "https://s.example/"})",
                                                          "test"));
    ExpandedMenu* menu = arrive()->getExpandedMenu();
    ASSERT_TRUE(menu);
    for (const char* name : {"menu-more-games", "menu-maker-page", "menu-achievements"}) {
        EXPECT_FALSE(menu->getRow(name)->isVisible()) << name;
    }
    // Settings, leaderboard, rating, help: four rows, evenly from the top.
    const float settings = menu->getRow("menu-settings")->getPositionY();
    const float leaderboard = menu->getRow("menu-leaderboard")->getPositionY();
    const float rating = menu->getRow("menu-rating")->getPositionY();
    const float help = menu->getRow("menu-help")->getPositionY();
    EXPECT_NEAR(settings - leaderboard, leaderboard - rating, 0.01f);
    EXPECT_NEAR(leaderboard - rating, rating - help, 0.01f);
    // The distance from the top edge to the first row must equal the distance from the last row to
    // the bottom. In a menu 400 high, for instance, rows at 350, 250, 150 and 50 would have gaps
    // of 100 and margins of 50.
    EXPECT_NEAR(menu->getContentSize().height - settings, help, 0.01f) << "one margin each end";
}

TEST_F(PromoTest, SettingsFromTheMenuFoldItAndBringTheBannerBack) {
    HomeScene* home = arrive();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu);
    // Read before the menu is opened, so this is the value the menu rests with.
    EXPECT_TRUE(menu->getRestoreBanner());
    menu->showMenu();
    step(0.1f, 0.01f);
    tapOn(menu->getRow("menu-settings"));
    EXPECT_FALSE(menu->isVisible()) << "folded at once, under the dialog";
    step(0.4f);
    auto* manager = zu::dialog::DialogManager::getInstance();
    // Checked by type, since an open dialog alone would not show that the right row answered.
    EXPECT_TRUE(dynamic_cast<SettingsDialog*>(manager->getTopDialog()));
}

// Start-up asks the server once a launch; home never asks again, and with
// no server set nothing waits for one.
class VerifyOnceTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        char pattern[] = "/tmp/rokka-verify-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    // Start-up fills the shared services itself, so they are taken down here by hand. The dialogs
    // and the HTTP client go before the base class tears down, and the folder that start-up was
    // given as its writable path goes last.
    void TearDown() override {
        ServiceLocator::deregisterAds();
        ServiceLocator::deregisterAudio();
        platform::plugin::PluginRegistry::getInstance().clear();
        WebService::gI()->setServer(build::kConfigHost);
        Config::getInstance().reset();
        zu::dialog::DialogManager::destroyInstance();
        platform::HttpClient::destroyInstance();
        GlTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    void launchAndGoHome() {
        StartupSettings settings;
        settings.resourceRoot = ROKKA_RESOURCES_DIR;
        settings.writablePath = folder_;
        ASSERT_TRUE(runStartup(settings));
        // Home is entered twice, with 60 frames or one second each time. A request tied to
        // arriving at home would then show up as an extra verify on the server.
        for (int arrival = 0; arrival < 2; ++arrival) {
            ASSERT_TRUE(HomeScene::openScene());
            for (int i = 0; i < 60; ++i) {
                director_->mainLoop(1.0f / 60);
            }
        }
    }
    std::string folder_;
};

TEST_F(VerifyOnceTest, ALaunchAsksTheServerOnceAndNoServerIsNeverWaitedFor) {
    CampaignServer server;
    // Must come before the launch, since start-up is what sends the request.
    WebService::gI()->setServer(server.base());
    launchAndGoHome();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Keeps running frames while waiting, because answers reach the game through the Director; a
    // bare sleep would never see the count rise.
    while (WebService::gI()->getAnswerCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        director_->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(server.verifies(), 1);
    // A second request could still be on its way when the first answer comes in. The pause gives
    // it time to reach the server before the count is read again.
    std::this_thread::sleep_for(200ms);
    director_->mainLoop(1.0f / 60);
    EXPECT_EQ(server.verifies(), 1);
}

TEST_F(VerifyOnceTest, NoServerSendsNothingAndHomeStillArrives) {
    WebService::gI()->setServer("");
    // Compared with the value before the launch and not with zero, so answers counted earlier do
    // not matter.
    const unsigned answers = WebService::gI()->getAnswerCount();
    launchAndGoHome();
    EXPECT_EQ(WebService::gI()->getAnswerCount(), answers);
    bool home = false;
    // HomeScene is a node inside the running scene and not the scene itself, so it is looked for
    // among the children.
    for (platform::Node* child : director_->getRunningScene()->getChildren()) {
        home = home || dynamic_cast<HomeScene*>(child) != nullptr;
    }
    EXPECT_TRUE(home);
}

// The pictures: home with a campaign from the server and the sample sister
// games, the download dialog, and the menu open; in both languages.
class PromoGalleryTest : public PromoTest, public ::testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        // Switched before a test calls arrive(), so home and its dialogs are built in the chosen
        // language.
        LanguageSwitcher::getInstance()->changeLanguage(GetParam());
        code_ = LanguageSwitcher::codeOf(GetParam());
    }
    // Writes a half-size picture for a person to look at. The file goes to the folder in
    // ROKKA_PROMO_PNG_DIR, or to the test's temporary folder if that is not set, and the language
    // code in its name keeps the two runs from overwriting each other.
    void save(const platform::Image& image, const std::string& name) {
        const char* folder = std::getenv("ROKKA_PROMO_PNG_DIR");
        const std::filesystem::path path =
            std::filesystem::path(folder ? folder : testing::TempDir()) /
            ("promo-" + name + "-" + code_ + ".png");
        EXPECT_TRUE(halve(image).savePng(path.string())) << path;
    }
    std::string code_;
};

TEST_P(PromoGalleryTest, HomeTheDownloadDialogAndTheMenu) {
    server_.setPicture("cards.png", logoPicture());
    server_.setAnswer(answerWith(
        {}, {{5, "cards.png", "org.example.cards", "https://example.org/cards"}}, server_));
    setChips(1'234'567);
    HomeScene* home = arrive();
    ASSERT_TRUE(home);
    // Home is shown here without its usual surroundings, so a background goes into the same
    // parent, at -10 to be drawn behind it.
    home->getParent()->addChild(BackgroundSprite::create(1), -10);
    WebService::gI()->verify();
    ASSERT_TRUE(runUntil([&] { return home->getCrossPromotionButton()->isVisible(); }));
    step(0.5f);
    // Kept for the end of the test, where it serves as the undimmed picture.
    const platform::Image shot = frame(0);
    save(shot, "home");
    // The promotion's logo (its red field) in the lower left corner.
    const auto promo = at(shot, 48, 50);
    // Red must lead green by a clear margin: a red of 200 needs a green below 160. A grey or green
    // spot, as when the logo is missing, fails.
    EXPECT_GT(promo.r, promo.g + 40);

    tapOn(home->getSisterGames()->getChildByName("BauCua"));
    step(1.0f);
    save(frame(0), "download");
    ASSERT_TRUE(topDownloadDialog());
    back();
    step(0.5f);

    tapOn(home->getMenuButton());
    step(0.5f);
    ASSERT_TRUE(home->getExpandedMenu()->isShowed());
    const platform::Image menu = frame(0);
    save(menu, "menu");
    // The dimming over the felt beside the menu.
    const auto dimmed = at(menu, 110, 240);
    const auto bright = at(shot, 110, 240);
    EXPECT_LT(dimmed.g + 15, bright.g);
}

// Runs the gallery once per language. The suffix from the language code makes the test names
// readable in place of the default index.
INSTANTIATE_TEST_SUITE_P(Languages, PromoGalleryTest,
                         ::testing::Values(Language::Vietnamese, Language::English),
                         [](const auto& info) {
                             return std::string(LanguageSwitcher::codeOf(info.param));
                         });

}  // namespace
