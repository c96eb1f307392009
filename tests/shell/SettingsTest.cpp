#include <gtest/gtest.h>

#include "ShellTest.h"
#include "common/LanguageSwitcher.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"

using namespace rokka;

namespace {

class SettingsTest : public ShellTest {
protected:
    static std::string keyOf(MultilingualButton* button) { return button ? button->getKey() : "?"; }
};

TEST_F(SettingsTest, AFreshInstallShowsBothOptionsOnAndNormalDifficulty) {
    SettingsDialog* settings = open(SettingsDialog::openNode());
    EXPECT_EQ(keyOf(settings->getShowRemainingCardsButton()), "option_on");
    EXPECT_EQ(keyOf(settings->getShowTableButton()), "option_on");
    EXPECT_EQ(keyOf(settings->getChangeDifficultyButton()), "difficulty_3");
    EXPECT_EQ(keyOf(settings->getChangeLanguageButton()), "language_vi");
}

TEST_F(SettingsTest, DifficultyCyclesThroughExpertBackToOne) {
    const std::pair<unsigned, unsigned> steps[] = {{0, 1}, {1, 2}, {4, 5}, {5, 6}, {6, 1}, {9, 1}};
    for (auto [from, to] : steps) {
        EXPECT_EQ(SettingsDialog::nextDifficulty(from), to) << from;
    }

    SettingsDialog* settings = open(SettingsDialog::openNode());
    for (int press = 0; press < 6; ++press) {
        tapOn(settings->getChangeDifficultyButton());
    }
    EXPECT_EQ(zu::get<data::Difficulty>(), 3u) << "six presses come round";
    tapOn(settings->getChangeDifficultyButton());
    tapOn(settings->getChangeDifficultyButton());
    tapOn(settings->getChangeDifficultyButton());
    EXPECT_EQ(keyOf(settings->getChangeDifficultyButton()), "difficulty_6");
    store_->reopen();
    EXPECT_EQ(zu::get<data::Difficulty>(), 6u);
}

TEST_F(SettingsTest, ALevelStoredOutsideTheRangeReadsAsARealLevel) {
    for (const unsigned stored : {0u, 7u, 42u}) {
        zu::set<data::Difficulty>(stored);
        SettingsDialog* settings = open(SettingsDialog::openNode());
        MultilingualButton* button = settings->getChangeDifficultyButton();
        EXPECT_EQ(keyOf(button), "difficulty_5") << stored;
        EXPECT_EQ(button->getText(),
                  LanguageSwitcher::getInstance()->getText(Language::Vietnamese, "difficulty_5"))
            << stored;
        tapOn(button);
        EXPECT_EQ(zu::get<data::Difficulty>(), 1u) << stored;
        EXPECT_EQ(keyOf(button), "difficulty_1") << stored;
        back();
        advance(0.4f);
    }
}

TEST_F(SettingsTest, EveryChoiceIsStoredAtOnceAndReadBackOnTheNextOpening) {
    SettingsDialog* settings = open(SettingsDialog::openNode());
    tapOn(settings->getShowRemainingCardsButton());
    tapOn(settings->getShowTableButton());
    tapOn(settings->getShowTableButton());
    tapOn(settings->getChangeLanguageButton());
    EXPECT_EQ(keyOf(settings->getShowRemainingCardsButton()), "option_off");
    EXPECT_EQ(keyOf(settings->getChangeLanguageButton()), "language_en");
    back();
    advance(0.4f);
    EXPECT_EQ(openDialogs(), 0u);

    store_->reopen();
    EXPECT_FALSE(zu::get<data::ShowRemainingCards>());
    EXPECT_TRUE(zu::get<data::ShowTable>());
    EXPECT_EQ(zu::get<data::ChosenLanguage>(), Language::English);
    settings = open(SettingsDialog::openNode());
    EXPECT_EQ(keyOf(settings->getShowRemainingCardsButton()), "option_off");
    EXPECT_EQ(keyOf(settings->getShowTableButton()), "option_on");
    LanguageSwitcher::getInstance()->changeLanguage(Language::Vietnamese);
}

TEST_F(SettingsTest, StatisticsListTheFourCountersRowByRow) {
    StatisticsDialog* fresh = open(StatisticsDialog::openNode());
    ASSERT_EQ(fresh->getRowCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dynamic_cast<platform::Text*>(fresh->getRowValue(i))->getString(), "0");
    }
    back();
    advance(0.4f);

    zu::set<data::GamesWon>(1u);
    zu::set<data::InstantWins>(1u);
    StatisticsDialog* stats = open(StatisticsDialog::openNode());
    const char* expected[] = {"1", "0", "0", "1"};
    const char* keys[] = {"statistics_dialog_wins", "statistics_dialog_losses",
                          "statistics_dialog_chopped_twos", "statistics_dialog_instant_wins"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dynamic_cast<platform::Text*>(stats->getRowValue(i))->getString(), expected[i]);
        EXPECT_EQ(dynamic_cast<MultilingualLabel*>(stats->getRowLabel(i))->getKey(), keys[i]);
        const platform::Vec2 label = stats->getRowLabel(i)->getPosition();
        const platform::Vec2 value = stats->getRowValue(i)->getPosition();
        EXPECT_FLOAT_EQ(value.x - label.x, 300) << i;
        EXPECT_FLOAT_EQ(label.y, value.y) << i;
        if (i > 0) {
            EXPECT_FLOAT_EQ(stats->getRowLabel(i - 1)->getPosition().y - label.y, 40) << i;
        }
    }
    // Entering the stage again rebuilds the rows instead of adding more.
    stats->updateStats();
    EXPECT_EQ(stats->getRowCount(), 4u);
}

}  // namespace
