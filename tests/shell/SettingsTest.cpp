/*
 * Presses the rows of the settings dialog and checks what the button shows, what the store then
 * holds and what other code makes of it. Where lasting storage matters, store_->reopen() stands
 * between the presses and the reads, so that a value kept only in memory would be caught. Expected
 * values are counted in presses from a fresh install's defaults, so changing a default shifts
 * them. The static helpers for the next difficulty, the next volume and the cleaned name are also
 * called directly with edge values, and the statistics dialog is checked for its contents and
 * layout.
 */
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "ZUDialogManager.h"
#include "audio/CommonAudio.h"
#include "common/BackgroundSprite.h"
#include "common/LanguageSwitcher.h"
#include "common/NameDialog.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/sprites/SpriteFrameCache.h"

using namespace rokka;

namespace {

class SettingsTest : public ShellTest {
protected:
    // A null button yields a question mark, so a missing button shows up as a failed comparison
    // and not as a crash.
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
    // Levels run from 1 to 6 and step up by one; 6 wraps to 1. Values outside the range also lead
    // to 1, from below (0) as from above (9).
    const std::pair<unsigned, unsigned> steps[] = {{0, 1}, {1, 2}, {4, 5}, {5, 6}, {6, 1}, {9, 1}};
    for (auto [from, to] : steps) {
        EXPECT_EQ(SettingsDialog::nextDifficulty(from), to) << from;
    }

    SettingsDialog* settings = open(SettingsDialog::openNode());
    for (int press = 0; press < 6; ++press) {
        tapOn(settings->getChangeDifficultyButton());
    }
    // From the default 3 the presses give 4, 5, 6, 1, 2 and 3 again. The three that follow give 4,
    // 5 and 6.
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
        // An invalid level is shown as 5, but the press below does not step on from that 5, which
        // would give 6: it stores 1, as nextDifficulty does for values out of range.
        EXPECT_EQ(keyOf(button), "difficulty_5") << stored;
        EXPECT_EQ(button->getText(),
                  LanguageSwitcher::getInstance()->getText(Language::Vietnamese, "difficulty_5"))
            << stored;
        tapOn(button);
        EXPECT_EQ(zu::get<data::Difficulty>(), 1u) << stored;
        EXPECT_EQ(keyOf(button), "difficulty_1") << stored;
        // Closes the dialog before the next round, so that each stored value is read by a newly
        // opened one.
        back();
        advance(0.4f);
    }
}

TEST_F(SettingsTest, EveryChoiceIsStoredAtOnceAndReadBackOnTheNextOpening) {
    SettingsDialog* settings = open(SettingsDialog::openNode());
    // The table option is pressed twice and so ends on again, while the other two rows change
    // once. This tells a stored toggle from one that only ever switches off.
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
    // The switcher is a shared instance, so the language is put back and not left at English for
    // whatever runs next.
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

    // Only wins and instant wins are set, the first and last rows, so swapped or shifted counters
    // would show in the values expected below.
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
        // Each value sits 300 to the right of its label at the same height, and each row lies 40
        // below the one before; y grows upwards, hence the previous row minus this one.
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

namespace {

// Every new row: pressed, stored, kept over a new launch (the store read again
// from its file) and applied by what reads it then.
TEST_F(SettingsTest, EveryNewChoiceIsPersistedAndAppliedOnTheNextLaunch) {
    // The cards' and avatars' sheets, as the game loads them at start-up.
    for (const char* sheet : {"pack-0.plist", "pack-2.plist"}) {
        platform::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
    SettingsDialog* settings = open(SettingsDialog::openNode());
    ASSERT_EQ(settings->getFacePreview().size(), 2u);
    ASSERT_NE(settings->getBackPreview(), nullptr);
    EXPECT_EQ(settings->getFacePreview()[0]->getFrameName(), "big-icon-A-2.png");
    tapOn(settings->getCardFaceButton());
    tapOn(settings->getCardFaceButton());
    // The previews restyle with the press, as every card on screen does.
    EXPECT_EQ(settings->getFacePreview()[0]->getFrameName(), "four-colour-A-2.png");
    EXPECT_EQ(keyOf(settings->getCardFaceButton()), "card_face_2");
    tapOn(settings->getCardBackButton());
    EXPECT_EQ(settings->getBackPreview()->getFrameName(), "card-back-2.png");
    tapOn(settings->getBackgroundButton());
    tapOn(settings->getGameSpeedButton());
    tapOn(settings->getGameSpeedButton());
    tapOn(settings->getAvatarButton());
    tapOn(settings->getMusicVolumeButton());   // 100 -> 75
    tapOn(settings->getMusicVolumeButton());   // -> 50
    // The fifth press brings the effects back from off, so the later check of SoundEffectEnabled
    // covers switching on again and not just an untouched default.
    for (int press = 0; press < 5; ++press) {  // 100 -> 75 -> 50 -> 25 -> off -> 100
        tapOn(settings->getEffectsVolumeButton());
    }
    tapOn(settings->getEffectsVolumeButton());  // -> 75
    EXPECT_EQ(keyOf(settings->getMusicVolumeButton()), "volume_percent");
    EXPECT_EQ(settings->getMusicVolumeButton()->getText(), "50%");

    tapOn(settings->getNameButton());
    advance(0.4f);
    auto* manager = zu::dialog::DialogManager::getInstance();
    // The name dialog opens above the settings dialog, which stays open beneath it and is read
    // again once the name is confirmed.
    auto* name = dynamic_cast<NameDialog*>(manager->getDialog(manager->getTopDialogLevel()));
    ASSERT_NE(name, nullptr);
    // The spaces at both ends must be gone after OK, and eraseLast must take away just the x,
    // leaving the accented letter before it whole.
    name->type("  Tuấn");
    name->type("x");
    name->eraseLast();
    name->type(" ");
    name->onOkButtonPressed();
    advance(0.4f);
    EXPECT_EQ(settings->getNameButton()->getText(), "Tuấn");
    back();
    advance(0.4f);

    store_->reopen();
    EXPECT_EQ(zu::get<data::CardFaceStyle>(), 2u);
    // One press stores 2 for the card back but 1 for the background and the avatar: the backs are
    // numbered from 1, the other two from 0.
    EXPECT_EQ(zu::get<data::CardBackStyle>(), 2u);
    EXPECT_EQ(zu::get<data::BackgroundStyle>(), 1u);
    EXPECT_EQ(zu::get<data::GameSpeed>(), 2u);
    EXPECT_EQ(zu::get<data::PlayerProfileNumber>(), 1u);
    // Volumes are stored as percentages, with a separate flag for on and off, so both are checked.
    EXPECT_EQ(zu::get<data::MusicVolume>(), 50u);
    EXPECT_TRUE(zu::get<data::BackgroundMusicEnabled>());
    EXPECT_EQ(zu::get<data::EffectsVolume>(), 75u);
    EXPECT_TRUE(zu::get<data::SoundEffectEnabled>());
    EXPECT_EQ(zu::get<data::PlayerName>(), "Tuấn");

    // What the next launch draws and plays with.
    auto row = CardSpriteCollection::create();
    scene_->addChild(row);
    // Added without a state, this card shows its face and so tests the chosen face style; the next
    // is laid face down to test the back.
    CardSprite* ten = row->addCard(CardSprite::Card(33));
    CardSprite* back = row->addCard(CardSprite::Card(1), CardState::FaceDown);
    advance(0.1f);
    EXPECT_EQ(ten->getFrameName(), "four-colour-10-3.png");
    EXPECT_EQ(back->getFrameName(), "card-back-2.png");
    EXPECT_EQ(BackgroundSprite::pictureFile(), "background-1.jpg");
    // The music percentage scales a base level, so 50 gives half of kMusicVolume, while the
    // effects gain is the plain fraction, 75 giving 0.75.
    EXPECT_FLOAT_EQ(CommonAudio::musicVolume(), CommonAudio::kMusicVolume * 0.5f);
    EXPECT_FLOAT_EQ(CommonAudio::effectsGain(), 0.75f);
    settings = open(SettingsDialog::openNode());
    EXPECT_EQ(keyOf(settings->getGameSpeedButton()), "game_speed_2");
    // The stored avatar number is 1 and the picture is avatar-2.png, as the file names count from
    // 1.
    EXPECT_EQ(settings->getAvatarPreview()->getSpriteFrame(),
              platform::SpriteFrameCache::getInstance()->getSpriteFrameByName("avatar-2.png"));
}

TEST_F(SettingsTest, VolumesStepDownToOffAndComeBackLoudest) {
    // An empty optional stands for off, which follows 25 and leads back to 100. Otherwise the
    // result is the highest step strictly below the given value, so 60 gives 50 and anything far
    // above the top, such as 400, gives 100.
    EXPECT_EQ(SettingsDialog::nextVolume(100u), 75u);
    EXPECT_EQ(SettingsDialog::nextVolume(25u), std::nullopt);
    EXPECT_EQ(SettingsDialog::nextVolume(std::nullopt), 100u);
    EXPECT_EQ(SettingsDialog::nextVolume(60u), 50u) << "between steps: the next below";
    EXPECT_EQ(SettingsDialog::nextVolume(400u), 100u);
}

TEST_F(SettingsTest, ANameIsTrimmedCutAndKeepsOnlyWholeLetters) {
    // The limit counts letters and spaces, not bytes: six, a space, three, a space and five make
    // 16, although the accented letters take several bytes each in UTF-8. Tabs and line breaks are
    // dropped and not turned into spaces. The bytes ff and fe never occur in UTF-8, and a final c3
    // begins a letter that is never completed, so all three go. Nothing but spaces leaves an empty
    // name.
    const std::pair<std::string, std::string> cases[] = {
        {"  Linh  ", "Linh"}, {"Nguyễn Văn Thành Công", "Nguyễn Văn Thành"},  // 16 letters
        {"A\tB\n", "AB"},     {"\xff\xfeHuy\xc3", "Huy"},
        {"   ", ""},
    };
    for (const auto& [typed, stored] : cases) {
        EXPECT_EQ(NameDialog::cleaned(typed), stored) << typed;
    }
}

}  // namespace
