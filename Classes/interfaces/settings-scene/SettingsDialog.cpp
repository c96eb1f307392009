/*
 * Runs the settings screen, where a press changes an option and its button is then redrawn.
 * Loading binds the layout's nodes and handlers by name, onNodeLoaded shrinks the labels and
 * builds the preview sprites, and onEnter fills the buttons with current values. Most handlers
 * click, change one data item through zu::getAndSet and call an update method that reads it back,
 * so the store has to be changed first. Volume, language and name also involve the audio service,
 * the language switcher and a further dialog.
 */
#include "interfaces/settings-scene/SettingsDialog.h"

#include <algorithm>

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "audio/CommonAudio.h"
#include "common/GameLoaders.h"
#include "common/LanguageSwitcher.h"
#include "common/NameDialog.h"
#include "components/DataItems.h"
#include "components/PlayerProfile.h"
#include "platform/text/Label.h"
#include "platform/ui/Text.h"
#include "services/ServiceLocator.h"

namespace rokka {

namespace {

// The option buttons change colour with their state: green on, grey off.
constexpr const char* kOnPicture = "btn-green.png";
constexpr const char* kOffPicture = "btn-grey.png";

// The preview cards' size beside the buttons.
constexpr float kPreviewScale = 0.34f;
constexpr float kAvatarPreviewSize = 30;
// The face preview: the ace of diamonds and the king of clubs.
constexpr unsigned kFacePreviewCards[] = {50, 45};
// The row labels of both languages shrink to their area instead of running over.
void shrinkLabels(platform::Node* node) {
    // Walks the whole tree, going into text nodes as well, since a label can sit at any depth. A
    // text without a renderer is passed over.
    for (platform::Node* child : node->getChildren()) {
        auto* text = dynamic_cast<platform::Text*>(child);
        if (text != nullptr && text->getVirtualRenderer() != nullptr) {
            // One line, shrunk: a wrapped label would leave a word alone below.
            text->getVirtualRenderer()->enableWrap(false);
            text->getVirtualRenderer()->setOverflow(platform::TextOverflow::Shrink);
        }
        shrinkLabels(child);
    }
}

// The next value, wrapping to 0: with a count of 3, 2 goes to 0. A stored value beyond the range,
// such as 7, also returns to 0, so one press brings it back in.
unsigned cycled(unsigned value, unsigned count) {
    return value + 1 >= count ? 0 : value + 1;
}

}  // namespace

// Levels start from 1 and not 0, so cycled doesn't fit here: with 6 the highest, 5 goes to 6 and 6
// to 1.
unsigned SettingsDialog::nextDifficulty(unsigned level) {
    return level + 1 > kHighestDifficulty ? 1 : level + 1;
}

// One step through the volume cycle, where an empty value means off. Off goes to the first step;
// otherwise the first step below the current volume is taken, and when none is lower the result is
// off. This counts on kVolumeSteps running from loud to quiet: with steps of 100, 60 and 30, for
// example, 80 would give 60 and 30 would give off.
std::optional<unsigned> SettingsDialog::nextVolume(std::optional<unsigned> volume) {
    if (!volume) {
        return kVolumeSteps[0];
    }
    for (unsigned step : kVolumeSteps) {
        if (step < *volume) {
            return step;
        }
    }
    return std::nullopt;
}

void SettingsDialog::onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) {
    CommonDialog::onNodeLoaded(node, loader);
    setFitRatio(kFitRatio);
    shrinkLabels(this);
    // Meant to run once: a second call would add another set of sprites on top of the first.
    buildPreviews();
}

// Sprites of their own, not the table's pool: three a dialog, released with it.
void SettingsDialog::buildPreviews() {
    if (facePreview_ != nullptr) {
        float x = -10;  // two cards side by side, 20 apart
        for (unsigned value : kFacePreviewCards) {
            platform::RefPtr<CardSprite> card = CardSprite::create();
            card->setCard(CardSprite::Card(value));
            card->setState(CardState::FaceUp);
            card->setScale(kPreviewScale);
            card->setPosition(x, 0);
            facePreview_->addChild(card);
            faceCards_.push_back(card);
            x += 20;
        }
    }
    if (backPreview_ != nullptr) {
        backCard_ = CardSprite::create();
        backCard_->setState(CardState::FaceDown);
        backCard_->setScale(kPreviewScale);
        backPreview_->addChild(backCard_);
    }
    if (avatarPreview_ != nullptr) {
        // Left empty here; updateChoiceButtons gives it the chosen avatar's frame.
        avatarPicture_ = platform::Sprite::create();
        avatarPreview_->addChild(avatarPicture_);
    }
}

// Reads the current values on each entry, not once at loading, so a dialog shown again reflects
// changes made while it was away.
void SettingsDialog::onEnter() {
    CommonDialog::onEnter();
    updateShowRemainingCardsButton();
    updateShowTableButton();
    updateChangeDifficultyButton();
    updateChangeLanguageButton();
    updateChoiceButtons();
}

// Shows a volume as words or a percentage. Switched off and a volume of 0 read the same, and a
// stored number above 100 is capped, so 130 shows as 100%.
void SettingsDialog::showVolume(MultilingualButton* button, bool enabled, unsigned volume) {
    if (button == nullptr) {
        return;
    }
    if (!enabled || volume == 0) {
        button->setKey("volume_off");
        button->loadTextureNormal(kOffPicture, platform::TextureResType::Plist);
        return;
    }
    button->setKey("volume_percent", {std::to_string(std::min(volume, 100u)) + "%"});
}

// Redraws the choice buttons, previews and both volumes from the store. A face, speed or avatar
// number out of range is shown as 0 while the stored number stays as it is; the next press of its
// button puts it right.
void SettingsDialog::updateChoiceButtons() {
    const unsigned face = zu::get<data::CardFaceStyle>();
    if (cardFaceButton_ != nullptr) {
        cardFaceButton_->setKey("card_face_" +
                                std::to_string(face < CardSprite::kFaceStyleCount ? face : 0));
    }
    // Styles are stored from 0 and shown from 1, so style 0 reads as number 1.
    if (cardBackButton_ != nullptr) {
        cardBackButton_->setKey("style_number",
                                {std::to_string(zu::get<data::CardBackStyle>() + 1)});
    }
    if (backgroundButton_ != nullptr) {
        backgroundButton_->setKey("style_number",
                                  {std::to_string(zu::get<data::BackgroundStyle>() + 1)});
    }
    if (gameSpeedButton_ != nullptr) {
        const unsigned speed = zu::get<data::GameSpeed>();
        gameSpeedButton_->setKey("game_speed_" +
                                 std::to_string(speed < kGameSpeedCount ? speed : 0));
    }
    unsigned avatar = zu::get<data::PlayerProfileNumber>();
    // The number indexes AllProfiles next, so it has to be brought into range first.
    if (avatar >= kAvatarCount) {
        avatar = 0;
    }
    if (avatarPicture_) {
        avatarPicture_->setSpriteFrame(PlayerProfile::AllProfiles[avatar].getSpriteFrameName());
        // Read after the frame is set, because the width comes from it: a picture 60 wide is
        // scaled by 0.5 to 30. A width of 0 keeps scale 1 instead of dividing by it.
        const platform::Size size = avatarPicture_->getContentSize();
        avatarPicture_->setScale(size.width > 0 ? kAvatarPreviewSize / size.width : 1.0f);
    }
    if (nameButton_ != nullptr) {
        const std::string name = zu::get<data::PlayerName>();
        if (name.empty()) {
            nameButton_->setKey("settings_change");
        } else {
            // The key is borrowed from the volume buttons, with the name as its single argument in
            // place of a percentage.
            nameButton_->setKey("volume_percent", {name});
        }
    }
    if (backCard_) {
        backCard_->updateStyle();
    }
    for (const auto& card : faceCards_) {
        card->updateStyle();
    }
    showVolume(musicVolumeButton_, zu::get<data::BackgroundMusicEnabled>(),
               zu::get<data::MusicVolume>());
    showVolume(effectsVolumeButton_, zu::get<data::SoundEffectEnabled>(),
               zu::get<data::EffectsVolume>());
}

void SettingsDialog::showOption(MultilingualButton* button, bool on) {
    if (button == nullptr) {
        return;
    }
    button->setKey(on ? "option_on" : "option_off");
    button->loadTextureNormal(on ? kOnPicture : kOffPicture, platform::TextureResType::Plist);
}

// Without an argument the state comes from the store; the overload with one shows the given state
// and stores nothing. The table and difficulty buttons have the same pair.
void SettingsDialog::updateShowRemainingCardsButton() {
    updateShowRemainingCardsButton(zu::get<data::ShowRemainingCards>());
}

void SettingsDialog::updateShowRemainingCardsButton(bool shown) {
    showOption(showRemainingCardsButton_, shown);
}

void SettingsDialog::updateShowTableButton() {
    updateShowTableButton(zu::get<data::ShowTable>());
}

void SettingsDialog::updateShowTableButton(bool shown) {
    showOption(showTableButton_, shown);
}

void SettingsDialog::updateChangeDifficultyButton() {
    updateChangeDifficultyButton(zu::get<data::Difficulty>());
}

void SettingsDialog::updateChangeDifficultyButton(unsigned level) {
    // A level stored outside 1 to 6 (an older or damaged file) has no words of
    // its own; the table plays it as the hardest of the five, so it reads so.
    if (level < 1 || level > kHighestDifficulty) {
        // Changes the local copy alone; the store keeps its number until the button is pressed.
        level = kHighestDifficulty - 1;
    }
    if (changeDifficultyButton_ != nullptr) {
        changeDifficultyButton_->setKey("difficulty_" + std::to_string(level));
    }
}

void SettingsDialog::updateChangeLanguageButton() {
    if (changeLanguageButton_ == nullptr) {
        return;
    }
    // The key ends in the current language's code, so the button follows the language in use, not
    // the one a press would bring.
    const Language language = LanguageSwitcher::getInstance()->getCurrentLanguage();
    changeLanguageButton_->setKey(std::string("language_") + LanguageSwitcher::codeOf(language));
}

void SettingsDialog::onShowRemainingCardsButtonPressed() {
    playClickSound();
    zu::getAndSet<data::ShowRemainingCards>([](bool& shown) { shown = !shown; });
    updateShowRemainingCardsButton();
}

void SettingsDialog::onShowTableButtonPressed() {
    playClickSound();
    zu::getAndSet<data::ShowTable>([](bool& shown) { shown = !shown; });
    updateShowTableButton();
}

void SettingsDialog::onChangeDifficultyButtonPressed() {
    playClickSound();
    zu::getAndSet<data::Difficulty>([](unsigned& level) { level = nextDifficulty(level); });
    updateChangeDifficultyButton();
}

void SettingsDialog::onCardFaceButtonPressed() {
    playClickSound();
    // Every card sprite hears the store and restyles at once, the previews too.
    zu::getAndSet<data::CardFaceStyle>(
        [](unsigned& style) { style = cycled(style, CardSprite::kFaceStyleCount); });
    updateChoiceButtons();
}

void SettingsDialog::onCardBackButtonPressed() {
    playClickSound();
    zu::getAndSet<data::CardBackStyle>(
        [](unsigned& style) { style = cycled(style, CardSprite::kBackStyleCount); });
    updateChoiceButtons();
}

void SettingsDialog::onBackgroundButtonPressed() {
    playClickSound();
    zu::getAndSet<data::BackgroundStyle>(
        [](unsigned& style) { style = cycled(style, kBackgroundCount); });
    updateChoiceButtons();
}

void SettingsDialog::onGameSpeedButtonPressed() {
    playClickSound();
    zu::getAndSet<data::GameSpeed>([](unsigned& speed) { speed = cycled(speed, kGameSpeedCount); });
    updateChoiceButtons();
}

void SettingsDialog::onAvatarButtonPressed() {
    playClickSound();
    zu::getAndSet<data::PlayerProfileNumber>(
        [](unsigned& number) { number = cycled(number, kAvatarCount); });
    updateChoiceButtons();
}

void SettingsDialog::onNameButtonPressed() {
    playClickSound();
    platform::RefPtr<NameDialog> dialog = NameDialog::openNode();
    if (!dialog) {
        return;
    }
    // The callback holds a counted reference, so this dialog still exists when the name dialog
    // finishes, even if it has been closed by then.
    platform::RefPtr<SettingsDialog> self(this);
    dialog->setDoneCallback([self] { self->updateChoiceButtons(); });
    dialog->show(zu::dialog::Dialog::TopLevel);
}

// Moves the music one step through nextVolume, which gets an empty value for disabled music.
// Volume and on-off flag are separate items: going off leaves the stored volume alone, yet coming
// back on starts at the first step, not at the old volume.
void SettingsDialog::onMusicVolumeButtonPressed() {
    playClickSound();
    const bool enabled = zu::get<data::BackgroundMusicEnabled>();
    const std::optional<unsigned> next =
        nextVolume(enabled ? std::optional<unsigned>(zu::get<data::MusicVolume>()) : std::nullopt);
    if (next) {
        zu::set<data::MusicVolume>(*next);
    }
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        // The service is told just when the flag really changes, so a step from one volume to
        // another doesn't enable the music again.
        if (enabled != next.has_value()) {
            audio->setBackgroundMusicEnabled(next.has_value());
        }
    } else {
        // With no audio service the flag is written straight to the store, so the choice isn't
        // lost.
        zu::set<data::BackgroundMusicEnabled>(next.has_value());
    }
    // This call is given no volume, so the new one has to be stored before it.
    CommonAudio::applyVolumes();
    updateChoiceButtons();
}

// Follows the same cycle as the music, with two differences: the service gets the flag on each
// press, and the click waits until the new setting is in place.
void SettingsDialog::onEffectsVolumeButtonPressed() {
    const bool enabled = zu::get<data::SoundEffectEnabled>();
    const std::optional<unsigned> next = nextVolume(
        enabled ? std::optional<unsigned>(zu::get<data::EffectsVolume>()) : std::nullopt);
    if (next) {
        zu::set<data::EffectsVolume>(*next);
    }
    if (AudioInterface* audio = ServiceLocator::getAudio()) {
        audio->setSoundEffectEnabled(next.has_value());
    } else {
        zu::set<data::SoundEffectEnabled>(next.has_value());
    }
    // The click after the change, so the player hears the new volume.
    playClickSound();
    updateChoiceButtons();
}

void SettingsDialog::onChangeLanguageButtonPressed() {
    playClickSound();
    auto* switcher = LanguageSwitcher::getInstance();
    // Swaps between two languages; a current language other than Vietnamese leads to Vietnamese.
    const Language next = switcher->getCurrentLanguage() == Language::Vietnamese
                              ? Language::English
                              : Language::Vietnamese;
    switcher->changeLanguage(next);
    updateChangeLanguageButton();
}

bool SettingsDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                    platform::Node* node) {
    // A node meant for another target is refused here without asking the base class. The member
    // names below must match those in the layout, or the node stays unbound.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, showRemainingCardsButton_);
    ZU_ASSIGN_MEMBER(name, node, showTableButton_);
    ZU_ASSIGN_MEMBER(name, node, changeDifficultyButton_);
    ZU_ASSIGN_MEMBER(name, node, changeLanguageButton_);
    ZU_ASSIGN_MEMBER(name, node, nodeDifficulty_);
    ZU_ASSIGN_MEMBER(name, node, cardFaceButton_);
    ZU_ASSIGN_MEMBER(name, node, cardBackButton_);
    ZU_ASSIGN_MEMBER(name, node, backgroundButton_);
    ZU_ASSIGN_MEMBER(name, node, gameSpeedButton_);
    ZU_ASSIGN_MEMBER(name, node, avatarButton_);
    ZU_ASSIGN_MEMBER(name, node, nameButton_);
    ZU_ASSIGN_MEMBER(name, node, musicVolumeButton_);
    ZU_ASSIGN_MEMBER(name, node, effectsVolumeButton_);
    ZU_ASSIGN_MEMBER(name, node, facePreview_);
    ZU_ASSIGN_MEMBER(name, node, backPreview_);
    ZU_ASSIGN_MEMBER(name, node, avatarPreview_);
    return CommonDialog::onAssignMember(target, name, node);
}

// Turns a handler name from the layout into a bound method, so these strings have to change
// together with the layout. Other targets and unlisted names go on to the base class, unlike in
// onAssignMember, where another target stops at once.
platform::ClickHandler SettingsDialog::onResolveMenuItemSelector(platform::Ref* target,
                                                                 const std::string& selector) {
    if (target == this) {
        ZU_RESOLVE_HANDLER(selector, "onShowRemainingCardsButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onShowRemainingCardsButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onShowTableButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onShowTableButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onChangeDifficultyButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onChangeDifficultyButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onChangeLanguageButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onChangeLanguageButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onCardFaceButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onCardFaceButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onCardBackButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onCardBackButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onBackgroundButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onBackgroundButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onGameSpeedButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onGameSpeedButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onAvatarButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onAvatarButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onNameButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onNameButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onMusicVolumeButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onMusicVolumeButtonPressed));
        ZU_RESOLVE_HANDLER(selector, "onEffectsVolumeButtonPressed",
                           zu::bindClick(this, &SettingsDialog::onEffectsVolumeButtonPressed));
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
