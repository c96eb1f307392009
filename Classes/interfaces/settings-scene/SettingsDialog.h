#pragma once

#include <string>

#include "common/CommonDialog.h"
#include "common/Language.h"
#include "common/MultilingualButton.h"

namespace rokka {

// The player's choices ("settings-dialog/SettingsDialog"): the remaining
// cards count and the table picture on or off, the opponents' difficulty
// (1 to 5, then expert, round again to 1) and the language. Every press is
// stored at once; the buttons read the store when the dialog enters the stage.
class SettingsDialog : public CommonDialog {
public:
    static constexpr const char* kLayout = "settings-dialog/SettingsDialog";
    static constexpr unsigned kHighestDifficulty = 6;

    static platform::RefPtr<SettingsDialog> create();
    static platform::RefPtr<SettingsDialog> openNode();

    const char* getScreenName() const override { return "Settings dialog"; }
    void onEnter() override;

    // The level after `level`: one higher, or 1 past the highest (and for
    // anything stored outside 1 to 6).
    static unsigned nextDifficulty(unsigned level);

    void onShowRemainingCardsButtonPressed();
    void onShowTableButtonPressed();
    void onChangeDifficultyButtonPressed();
    void onChangeLanguageButtonPressed();

    void updateShowRemainingCardsButton();
    void updateShowRemainingCardsButton(bool shown);
    void updateShowTableButton();
    void updateShowTableButton(bool shown);
    void updateChangeDifficultyButton();
    void updateChangeDifficultyButton(unsigned level);
    void updateChangeLanguageButton();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    MultilingualButton* getShowRemainingCardsButton() const { return showRemainingCardsButton_; }
    MultilingualButton* getShowTableButton() const { return showTableButton_; }
    MultilingualButton* getChangeDifficultyButton() const { return changeDifficultyButton_; }
    MultilingualButton* getChangeLanguageButton() const { return changeLanguageButton_; }

private:
    static void showOption(MultilingualButton* button, bool on);

    MultilingualButton* showRemainingCardsButton_ = nullptr;
    MultilingualButton* showTableButton_ = nullptr;
    MultilingualButton* changeDifficultyButton_ = nullptr;
    MultilingualButton* changeLanguageButton_ = nullptr;
    platform::Node* nodeDifficulty_ = nullptr;
};

}  // namespace rokka
