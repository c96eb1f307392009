#include "interfaces/settings-scene/SettingsDialog.h"

#include "ZUBinding.h"
#include "ZUDataHandler.h"
#include "common/GameLoaders.h"
#include "common/LanguageSwitcher.h"
#include "components/DataItems.h"

namespace rokka {

namespace {

// The option buttons change colour with their state: green on, grey off.
constexpr const char* kOnPicture = "btn-green.png";
constexpr const char* kOffPicture = "btn-grey.png";

}  // namespace

platform::RefPtr<SettingsDialog> SettingsDialog::create() {
    return platform::createInitialized<SettingsDialog>();
}

platform::RefPtr<SettingsDialog> SettingsDialog::openNode() {
    return openLayout<SettingsDialog>(kLayout);
}

unsigned SettingsDialog::nextDifficulty(unsigned level) {
    return level + 1 > kHighestDifficulty ? 1 : level + 1;
}

void SettingsDialog::onEnter() {
    CommonDialog::onEnter();
    updateShowRemainingCardsButton();
    updateShowTableButton();
    updateChangeDifficultyButton();
    updateChangeLanguageButton();
}

void SettingsDialog::showOption(MultilingualButton* button, bool on) {
    if (button == nullptr) {
        return;
    }
    button->setKey(on ? "option_on" : "option_off");
    button->loadTextureNormal(on ? kOnPicture : kOffPicture, platform::TextureResType::Plist);
}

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

void SettingsDialog::onChangeLanguageButtonPressed() {
    playClickSound();
    auto* switcher = LanguageSwitcher::getInstance();
    const Language next = switcher->getCurrentLanguage() == Language::Vietnamese
                              ? Language::English
                              : Language::Vietnamese;
    switcher->changeLanguage(next);
    updateChangeLanguageButton();
}

bool SettingsDialog::onAssignMember(platform::Ref* target, const std::string& name,
                                    platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, showRemainingCardsButton_);
    ZU_ASSIGN_MEMBER(name, node, showTableButton_);
    ZU_ASSIGN_MEMBER(name, node, changeDifficultyButton_);
    ZU_ASSIGN_MEMBER(name, node, changeLanguageButton_);
    ZU_ASSIGN_MEMBER(name, node, nodeDifficulty_);
    return CommonDialog::onAssignMember(target, name, node);
}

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
    }
    return CommonDialog::onResolveMenuItemSelector(target, selector);
}

}  // namespace rokka
