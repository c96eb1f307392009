/*
 * Feeds server answers as JSON into Config and checks the notice that ConfigurationCheck::run()
 * opens from them. The order is fixed: onUpdate() first, then run(), then some frames before the
 * top dialog is examined. Config is shared by the whole process, so the fixture resets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include "DialogsTest.h"
#include "ZUDialogManager.h"
#include "common/ConfigurationCheck.h"
#include "common/NotifyDialog.h"
#include "services/Config.h"

using rokka::Config;
using rokka::NotifyDialog;

namespace {

class ConfigurationNoticeTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        Config::getInstance().reset();
    }
    void TearDown() override {
        Config::getInstance().reset();
        DialogsTest::TearDown();
    }
    // Null both when no dialog is open and when the top one is of another class, so the tests
    // check it before use.
    NotifyDialog* shownNotice() {
        return dynamic_cast<NotifyDialog*>(
            zu::dialog::DialogManager::getInstance()->getTopDialog());
    }
};

}  // namespace

TEST_F(ConfigurationNoticeTest, TheServersNoticeOpensWithItsMessageAndLink) {
    // With code -1 the message and link come from the top level of the answer, and the player may
    // still refuse.
    Config::getInstance().onUpdate(
        R"({"Code": -1, "Message": "Bảo trì đến 8 giờ", "Url": "https://example.org/news"})");
    rokka::ConfigurationCheck::run();
    advance(0.3f);
    ASSERT_EQ(openDialogs(), 1u);
    NotifyDialog* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getUrl(), "https://example.org/news");
    EXPECT_EQ(notice->getDescriptionLabel()->getString(), "Bảo trì đến 8 giờ");
    EXPECT_FALSE(notice->isMustUpdate());
}

TEST_F(ConfigurationNoticeTest, ANewerVersionOpensTheUpdateNotice) {
    // Here the top-level link is empty and the notice takes UpdateUrl from Info instead, along
    // with MustUpdate. The empty Message leaves the multilingual label in place.
    Config::getInstance().onUpdate(R"({"Code": 1, "Message": "", "Url": "", "Info": {
        "VersionCode": "9.9", "MustUpdate": true, "UpdateUrl": "https://example.org/update",
        "Events": [], "Promotes": []}})");
    rokka::ConfigurationCheck::run();
    advance(0.3f);
    ASSERT_EQ(openDialogs(), 1u);
    NotifyDialog* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getUrl(), "https://example.org/update");
    EXPECT_TRUE(notice->isMustUpdate());
    // The dialog's own localised text stays.
    EXPECT_TRUE(notice->getDescriptionLabelMulti()->isVisible());
}
