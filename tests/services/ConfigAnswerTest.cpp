#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "services/Config.h"
#include "services/JSONUtils.h"

using platform::Value;
using platform::ValueArray;
using platform::ValueMap;
using rokka::Config;

namespace {

// The answers below are bad on purpose: their log lines are expected.
class QuietLog {
public:
    // Reads the old level before setting the new one; the destructor puts it back, also when a
    // failed ASSERT leaves the test early. Objects may nest, as each restores what it found.
    QuietLog() : previous_(platform::log::getLevel()) {
        platform::log::setLevel(platform::log::Level::Silent);
    }
    ~QuietLog() { platform::log::setLevel(previous_); }

private:
    platform::log::Level previous_;
};

// A writable folder of its own and a configuration as before any answer.
class ConfigAnswerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to the literal, because mkdtemp writes the chosen name over
        // the six X.
        char pattern[] = "/tmp/rokka-config-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        platform::FileSystem::getInstance()->setWritablePath(folder_);
        Config::getInstance().reset();
    }
    void TearDown() override {
        // The singleton outlives the test, so its answer is dropped here and the next test does
        // not start from it.
        Config::getInstance().reset();
        std::filesystem::remove_all(folder_);
    }

    std::string folder_;
    // As a member it is silent from before SetUp() until after TearDown(), so tests of this
    // fixture need no QuietLog of their own.
    QuietLog quiet_;
};

// A whole answer with one event and one promotion.
const char* const kGoodAnswer = R"({
  "Code": 5, "Message": "Xin chào", "Url": "https://example.org/news",
  "Info": {
    "VersionCode": "1.1", "MustUpdate": true, "UpdateUrl": "https://example.org/update",
    "Events": [{"ID": 7, "Link": "https://example.org/e", "Title": "Tết", "Content": "c",
                "BonusAdd": 2.5, "BonusMulti": 3, "EventType": 2,
                "ImgUrls": ["https://img.example.org/a.jpg", "https://img.example.org/b.png"]}],
    "Promotes": [{"ID": 9, "Link": "https://example.org/p", "Title": "t", "Content": "",
                  "BonusAdd": 0, "BonusMulti": 1, "EventType": 0, "BundleId": "org.example.game",
                  "ImgUrls": []}]
  }
})";

}  // namespace

TEST(JsonValueTest, ConvertsEveryKind) {
    const Value value = rokka::JSONUtils::gI()->valueFromString(
        R"({"int": -2147483648, "big": 2147483648, "real": 1.5, "text": "a\u0000b",
            "yes": true, "no": false, "gone": null, "list": [1, null, "x"], "twice": 1, "twice": 2})");
    ASSERT_TRUE(value.isMap());
    // The smallest int, written as a difference because 2147483648 does not fit an int and
    // negating it would give a wider type. The next member is one above the largest int and
    // therefore becomes a Real instead of wrapping.
    EXPECT_EQ(value["int"], Value(-2147483647 - 1));
    EXPECT_EQ(value["big"].getKind(), Value::Kind::Real);
    EXPECT_EQ(value["big"].asDouble(), 2147483648.0);
    EXPECT_EQ(value["real"], Value(1.5));
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // expected string would end after "a".
    EXPECT_EQ(value["text"].asString(), std::string("a\0b", 3));
    EXPECT_EQ(value["yes"], Value(true));
    EXPECT_EQ(value["no"], Value(false));
    // A null member is left out of the map, and a null element out of the list, so [1, null, "x"]
    // has two elements and "x" moves to index 1.
    EXPECT_EQ(value.find("gone"), nullptr);
    EXPECT_EQ(value["list"], Value(ValueArray{Value(1), Value("x")}));
    // Of two members with the same name the later one stays.
    EXPECT_EQ(value["twice"], Value(2));
}

TEST(JsonValueTest, TopLevelsAndBadTextGiveTheRightShape) {
    const struct {
        const char* text;
        Value::Kind kind;
    } cases[] = {
        {"[1, 2]", Value::Kind::Array},
        {"{}", Value::Kind::Map},
        {"5", Value::Kind::Null},
        {"\"text\"", Value::Kind::Null},
        {"", Value::Kind::Null},
        {"{\"a\": 1", Value::Kind::Null},
        {"{\"a\": 1} trailing", Value::Kind::Null},
        {"{\"a\": NaN}", Value::Kind::Null},
        {"{\"a\": \"\xff\xfe\"}", Value::Kind::Null},  // not UTF-8
        {"<html>502 Bad Gateway</html>", Value::Kind::Null},
    };
    const QuietLog quiet;
    for (const auto& c : cases) {
        EXPECT_EQ(rokka::JSONUtils::gI()->valueFromString(c.text).getKind(), c.kind) << c.text;
    }
}

TEST(JsonValueTest, DeepNestingIsRefusedWithoutWalkingIt) {
    const QuietLog quiet;
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit itself is still accepted and one level more is refused, which pins the comparison
    // on both sides.
    EXPECT_TRUE(
        rokka::JSONUtils::gI()->valueFromString(nested(rokka::JSONUtils::kMaxDepth)).isArray());
    EXPECT_TRUE(
        rokka::JSONUtils::gI()->valueFromString(nested(rokka::JSONUtils::kMaxDepth + 1)).isNull());
    // A million brackets must not reach the stack.
    EXPECT_TRUE(rokka::JSONUtils::gI()->valueFromString(nested(1'000'000)).isNull());
    // Brackets inside strings do not count.
    EXPECT_EQ(rokka::JSONUtils::nestingDepth(R"({"a": "[[[[\"[["})"), 1);
}

TEST_F(ConfigAnswerTest, GoodAnswerFillsEveryField) {
    Config& config = Config::getInstance();
    config.onUpdate(kGoodAnswer);
    EXPECT_EQ(config.getApiStatusCode(), 5);
    EXPECT_EQ(config.getApiMessage(), "Xin chào");
    EXPECT_EQ(config.getApiUrl(), "https://example.org/news");
    // Taken by value, so the references to its campaigns below stay valid for the whole test.
    const rokka::AppVersion version = config.getAppVersion();
    EXPECT_EQ(version.versionCode, "1.1");
    EXPECT_TRUE(version.mustUpdate);
    EXPECT_EQ(version.updateUrl, "https://example.org/update");

    ASSERT_EQ(version.events.size(), 1u);
    // Campaigns are looked up by their ID, not by their position in the answer. at() throws when
    // the ID is absent, so a lost event fails the test here.
    const rokka::AppEvent& event = version.events.at(7);
    EXPECT_EQ(event.id, 7);
    EXPECT_EQ(event.link, "https://example.org/e");
    EXPECT_EQ(event.title, "Tết");
    EXPECT_EQ(event.content, "c");
    EXPECT_FLOAT_EQ(event.bonusAdd, 2.5f);
    EXPECT_FLOAT_EQ(event.bonusMultiplier, 3.0f);
    EXPECT_EQ(event.eventType, 2);
    // The event in the answer has no "BundleId"; a missing text reads as empty.
    EXPECT_EQ(event.bundleId, "");
    ASSERT_EQ(event.images.size(), 2u);
    // The images map holds, for each link, whether its file is on disk. The folder is new, so the
    // flag is false, and an event with a picture still to come is not ready.
    EXPECT_FALSE(event.images.begin()->second);
    EXPECT_FALSE(config.isAppEventReady(7));

    ASSERT_EQ(version.promotions.size(), 1u);
    EXPECT_EQ(version.promotions.at(9).bundleId, "org.example.game");
    // No pictures: ready at once.
    EXPECT_TRUE(config.isAppPromoteReady(9));
    // Ids the answer did not list.
    EXPECT_FALSE(config.isAppEventReady(9));
    EXPECT_FALSE(config.isAppPromoteReady(7));
}

TEST_F(ConfigAnswerTest, AnswersWithoutAWholeCodeChangeNothing) {
    Config& config = Config::getInstance();
    // Applied once, before the loop: the bad answers follow each other on the same configuration,
    // and each must leave these values standing.
    config.onUpdate(kGoodAnswer);
    // A code counts only as a whole number within int. "-2" is a text and -2.5 has a fraction.
    // 4294967294 is 2^32 - 2, which would turn into -2 if it were cut to 32 bits.
    for (const char* answer :
         {"not json", "[1, 2, 3]", "\"Code\"", "{}",
          R"({"Message": "m", "Info": {"VersionCode": "9"}})", R"({"Code": "-2", "Message": "m"})",
          R"({"Code": -2.5})", R"({"Code": 4294967294})", R"({"Code": null})"}) {
        config.onUpdate(answer);
        EXPECT_EQ(config.getApiStatusCode(), 5) << answer;
        EXPECT_EQ(config.getApiMessage(), "Xin chào") << answer;
        EXPECT_EQ(config.getAppVersion().versionCode, "1.1") << answer;
    }
}

TEST_F(ConfigAnswerTest, MistypedMembersReadAsDefaults) {
    Config& config = Config::getInstance();
    config.onUpdate(kGoodAnswer);
    // A code without its message and link: no stale message shows with it.
    config.onUpdate(R"({"Code": -1, "Message": 12, "Url": ["x"]})");
    EXPECT_EQ(config.getApiStatusCode(), -1);
    EXPECT_EQ(config.getApiMessage(), "");
    EXPECT_EQ(config.getApiUrl(), "");
    // "Info" that is no object keeps the app version.
    config.onUpdate(R"({"Code": 3, "Message": "", "Url": "", "Info": "1.2"})");
    EXPECT_EQ(config.getAppVersion().versionCode, "1.1");
    EXPECT_EQ(config.getAppVersion().events.size(), 1u);

    // Of the seven promotions only the last has a whole-number ID, so it alone is kept; its other
    // members all have a wrong kind and fall back one by one. "Events" is an object where a list
    // is expected and gives no events, which also removes event 7 of the first answer.
    config.onUpdate(R"({"Code": 3, "Message": "", "Url": "", "Info": {
        "VersionCode": 12, "MustUpdate": "true", "UpdateUrl": null, "Events": {"ID": 1},
        "Promotes": [5, "x", null, {"Link": "no id"}, {"ID": "3"}, {"ID": 1.5},
                     {"ID": 4, "Link": 1, "Title": false, "Content": [], "BonusAdd": "2",
                      "BonusMulti": {}, "EventType": 1.5, "BundleId": 3,
                      "ImgUrls": ["https://x/a.png", 7, "", null]}]}})");
    const rokka::AppVersion version = config.getAppVersion();
    EXPECT_EQ(version.versionCode, "");
    EXPECT_FALSE(version.mustUpdate);
    EXPECT_EQ(version.updateUrl, "");
    EXPECT_TRUE(version.events.empty());
    ASSERT_EQ(version.promotions.size(), 1u);
    const rokka::AppEvent& promotion = version.promotions.at(4);
    EXPECT_EQ(promotion.link, "");
    EXPECT_EQ(promotion.title, "");
    EXPECT_EQ(promotion.content, "");
    EXPECT_FLOAT_EQ(promotion.bonusAdd, 0);
    // The neutral multiplier is 1, while the added bonus falls back to 0.
    EXPECT_FLOAT_EQ(promotion.bonusMultiplier, 1);
    EXPECT_EQ(promotion.eventType, 0);
    EXPECT_EQ(promotion.bundleId, "");
    // Only the link with text in it survives: the number, the empty text and the null are skipped,
    // so they cannot hold up the campaign as pictures that never arrive.
    ASSERT_EQ(promotion.images.size(), 1u);
    EXPECT_EQ(promotion.images.begin()->first, "https://x/a.png");
}

TEST_F(ConfigAnswerTest, LaterCampaignOfAnIdWinsAndPicturesOnDiskCount) {
    const std::string picture = "https://img.example.org/png-folder/x.jpg";
    // Kept from an earlier launch.
    const std::string kept = rokka::AppEvent::localImagePath(picture);
    // Written before the answer comes, so that the picture is already there when the campaign is
    // read.
    ASSERT_TRUE(platform::FileSystem::getInstance()->writeText(kept, "picture"));
    Config& config = Config::getInstance();
    config.onUpdate(R"({"Code": 1, "Message": "", "Url": "", "Info": {"VersionCode": "1.0",
        "MustUpdate": false, "UpdateUrl": "", "Promotes": [],
        "Events": [{"ID": 2, "Title": "first", "ImgUrls": ["https://img.example.org/other.jpg"]},
                   {"ID": 2, "Title": "second", "ImgUrls": [")" +
                    picture + R"("]}]}})");
    const rokka::AppVersion version = config.getAppVersion();
    ASSERT_EQ(version.events.size(), 1u);
    EXPECT_EQ(version.events.at(2).title, "second");
    // Only the second event's picture is on disk. Had the two events been merged, other.jpg would
    // be missing and the event not ready.
    EXPECT_TRUE(version.events.at(2).images.at(picture));
    EXPECT_TRUE(config.isAppEventReady(2));
    EXPECT_EQ(version.events.at(2).getImgPath(0), kept);
    // An index past the last picture gives an empty path.
    EXPECT_EQ(version.events.at(2).getImgPath(1), "");
}

TEST_F(ConfigAnswerTest, PictureFilesAreTheDigestOfTheirLinkInTheWritableFolder) {
    const struct {
        const char* url;
        const char* extension;
    } cases[] = {
        {"https://a/b.png", ".png"},
        {"https://a/b.png/c.jpg", ".png"},  // ".png" anywhere
        {"https://a/b.jpg", ".jpg"},
        {"https://a/b.gif", ".jpg"},
        {"https://a/../../etc/passwd", ".jpg"},
    };
    for (const auto& c : cases) {
        const std::string path = rokka::AppEvent::localImagePath(c.url);
        const std::filesystem::path file(path);
        // Nothing of the link's own path reaches the file path, so slashes and ".." in a link
        // cannot lead out of the folder. The writable path ends in a slash although SetUp() gave
        // it without one.
        EXPECT_EQ(file.parent_path().string() + "/",
                  platform::FileSystem::getInstance()->getWritablePath())
            << c.url;
        // A link without ".png" gets ".jpg", whatever it ends in, as the .gif case shows.
        EXPECT_EQ(file.extension().string(), c.extension) << c.url;
        EXPECT_EQ(file.stem().string().size(), 32u) << c.url;
    }
    EXPECT_EQ(rokka::AppEvent::localImagePath("https://a/b.png"),
              folder_ + "/" + "0c98f10ec7945a96184825a49c094ac8.png");
}

TEST(ConfigBuildFactsTest, ResourcesPackageFollowsTheClassOrTheFrame) {
    const platform::Size design{480, 320};
    const struct {
        int screenSize;
        platform::Size frame;
        int package;
    } cases[] = {
        {2, {100, 100}, 1},  {2, {4000, 3000}, 1}, {3, {100, 100}, 2}, {1, {4000, 3000}, 0},
        {0, {1280, 720}, 1},  // min(2.67, 2.25)
        {0, {1440, 960}, 2}, {0, {720, 480}, 1},   {0, {719, 480}, 0}, {0, {480, 320}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Config::resourcesPackageFor(c.screenSize, c.frame, design), c.package)
            << c.screenSize << " " << c.frame.width << "x" << c.frame.height;
    }
    EXPECT_EQ(Config::getInstance().getResourcesPackage(), 1);
    EXPECT_EQ(Config::getInstance().getDesignResolution(), design);
    EXPECT_FALSE(Config::getInstance().isDebugModeEnabled());
}
