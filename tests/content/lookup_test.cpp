// Finds the content the way the game does at start-up: the file layer with
// the game's search paths and the 2x resolution folders, and the platform's
// property-list reader. A file placed in the wrong folder fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/data/PropertyList.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FontAliases.h"

namespace {

using platform::FileSystem;

// The file layer is a process-wide singleton, so each test sets it up afresh and destroys it
// afterwards; paths from one test cannot help another find a file.
class GameLookup : public testing::Test {
protected:
    void SetUp() override {
        FileSystem* fs = FileSystem::getInstance();
        fs->setResourceRoot(ROKKA_RESOURCES_DIR);
        // Names are looked up relative to these folders: "configs/vi.lproj/strings.plist" is found
        // under Resources-main, and "pack-0.plist" under Resources-main/iphonehd.
        fs->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-gen/fonts",
                            "Resources-gen/auto", "Resources-gen/spine", "Resources-main",
                            "Resources-main/sound", "Resources-main/particles",
                            "Resources-main/iphonehd"});
        fs->setSearchResolutionsOrder({"iphonehd", "resources-iphonehd"});
    }
    void TearDown() override { FileSystem::destroyInstance(); }
};

TEST_F(GameLookup, ResolvesEveryFileByTheNameTheGameUses) {
    FileSystem* fs = FileSystem::getInstance();
    const char* names[] = {
        "configs/vi.lproj/strings.plist",
        "configs/en.lproj/strings.plist",
        "pack-0.plist",
        "pack-0.png",
        "background-0.jpg",
        "game-table.png",
        "button_click.mp3",
        "background.mp3",
        "chet_may_ne_con.mp3",
        "DejaVuSans.ttf",
        "DejaVuSansCondensed-Bold.ttf",
        "font-aliases.plist",
        "logo-stencil.plist",
    };
    for (const char* name : names) {
        // Non-fatal, so one run lists all the names that cannot be found.
        EXPECT_TRUE(fs->isFileExist(name)) << name;
    }
}

TEST_F(GameLookup, SheetLoopFindsFourSheetsWithTheirTextures) {
    FileSystem* fs = FileSystem::getInstance();
    int n = 0;
    while (fs->isFileExist("pack-" + std::to_string(n) + ".plist")) {
        auto sheet = platform::readPropertyListFile("pack-" + std::to_string(n) + ".plist");
        ASSERT_TRUE(sheet) << "pack-" << n;
        EXPECT_EQ((*sheet)["format"].asInt(), 1);
        // The texture name is resolved through the search paths like any other file, not relative
        // to its sheet.
        EXPECT_TRUE(fs->isFileExist((*sheet)["texture"].asString())) << "pack-" << n;
        EXPECT_FALSE((*sheet)["frames"].asMap().empty());
        ++n;
    }
    // An exact count: adding a numbered sheet means raising it here and in the frame cache tests,
    // which also expect 4.
    EXPECT_EQ(n, 4);
}

TEST_F(GameLookup, StringTablesReadThroughThePlatformHoldTheSameKeys) {
    auto vi = platform::readPropertyListFile("configs/vi.lproj/strings.plist");
    auto en = platform::readPropertyListFile("configs/en.lproj/strings.plist");
    // Both reads must succeed before either result is dereferenced.
    ASSERT_TRUE(vi && en);
    ASSERT_TRUE(vi->isMap() && en->isMap());
    std::set<std::string> viKeys, enKeys;
    for (const auto& [key, value] : vi->asMap()) {
        viKeys.insert(key);
        EXPECT_TRUE(value.isString()) << key;
    }
    for (const auto& [key, value] : en->asMap()) {
        enKeys.insert(key);
    }
    EXPECT_EQ(viKeys, enKeys);
    // Shows that multi-byte UTF-8 text comes through the platform's reader unchanged.
    EXPECT_EQ((*vi)["result_won"].asString(), "Thắng");
}

TEST_F(GameLookup, FontAliasesLoadAndNameFontsTheFileLayerFinds) {
    // Has to come first, since resolveFontName below depends on the aliases loaded here.
    ASSERT_TRUE(platform::loadFontAliases("font-aliases.plist"));
    FileSystem* fs = FileSystem::getInstance();
    const std::string file = fs->resolveFontName("MyriadPro-BoldCond.ttf");
    // Getting the same name back would mean that no alias was applied.
    EXPECT_NE(file, "MyriadPro-BoldCond.ttf");
    EXPECT_TRUE(fs->isFileExist(file)) << file;
}

}  // namespace
