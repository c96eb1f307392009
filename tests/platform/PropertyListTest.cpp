#include "platform/data/PropertyList.h"

#include <gtest/gtest.h>

#include "platform/files/FileSystem.h"

using namespace platform;

namespace {

TEST(PropertyListTest, ReadsEveryKindIncludingVietnameseText) {
    FileSystem::getInstance()->setResourceRoot("fixtures");
    const auto plist = readPropertyListFile("strings-vi.plist");
    ASSERT_TRUE(plist.has_value());
    const Value& root = *plist;
    ASSERT_TRUE(root.isMap());
    EXPECT_EQ(root["key_play"].asString(), "Chơi ngay");
    EXPECT_EQ(root["key_fine_notify"].asString(), "Rời bàn sẽ bị phạt %s chip. Bạn chắc chứ?");
    EXPECT_EQ(root["tiếng việt"].asString(), "Đặt cược & thắng lớn");
    EXPECT_EQ(root["format"].asInt(), 1);
    EXPECT_EQ(root["negative"].asInt(), -42);
    EXPECT_DOUBLE_EQ(root["ratio"].asDouble(), 0.94);
    EXPECT_TRUE(root["rotated"].asBool());
    EXPECT_FALSE(root["trimmed"].asBool(true));
    const Value& levels = root["levels"];
    ASSERT_EQ(levels.asArray().size(), 3u);
    EXPECT_EQ(levels[0].asInt(), 1000);
    EXPECT_EQ(levels[1].asString(), "mười nghìn");
    EXPECT_EQ(levels[2]["x"].asInt(), 2);
    FileSystem::destroyInstance();
}

TEST(PropertyListTest, MissingMembersAndWrongKindsFallBack) {
    const auto plist = parsePropertyList(std::string(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>w</key><string>abc</string>"
        "<key>n</key><string>12</string></dict></plist>"));
    ASSERT_TRUE(plist.has_value());
    EXPECT_TRUE((*plist)["absent"].isNull());
    EXPECT_EQ((*plist)["w"].asInt(7), 7);
    EXPECT_EQ((*plist)["n"].asInt(), 12);
    EXPECT_TRUE((*plist)["w"]["deeper"].isNull());
    EXPECT_TRUE((*plist)[5].isNull());
}

TEST(PropertyListTest, BrokenInputIsRefused) {
    for (const char* text : {"", "not a plist", "<plist><dict><key>a</key>", "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x</dict></plist>"}) {
        EXPECT_FALSE(parsePropertyList(std::string(text)).has_value()) << text;
    }
    EXPECT_FALSE(readPropertyListFile("no-such-file.plist").has_value());
}

}  // namespace

#include "platform/files/FontAliases.h"

namespace {

TEST(FontAliasesTest, ShippedAliasesMapScreenFontsToOurFiles) {
    auto* files = platform::FileSystem::getInstance();
    files->setResourceRoot("../../Resources");
    files->setSearchPaths({"Resources-gen/fonts"});
    ASSERT_TRUE(platform::loadFontAliases("font-aliases.plist"));
    const std::string mapped = files->resolveFontName("MyriadPro-BoldCond.ttf");
    EXPECT_NE(mapped, "MyriadPro-BoldCond.ttf");
    EXPECT_TRUE(files->isFileExist(mapped)) << mapped;
    EXPECT_FALSE(platform::loadFontAliases("absent.plist"));
    platform::FileSystem::destroyInstance();
}

}  // namespace
