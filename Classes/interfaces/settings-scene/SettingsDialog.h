#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/LayoutDialog.h"
#include "common/MultilingualButton.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "platform/sprites/Sprite.h"

namespace rokka {

// The player's choices ("settings-dialog/SettingsDialog"), in two columns:
// the table (card faces and backs with a preview of each, the background, the
// felt table picture, the remaining cards count, the game speed) and the
// player (avatar with its preview, name, music and effects volumes, the
// opponents' difficulty 1 to 5 then expert, the language). Every press is
// stored at once and takes effect at once (every card on screen restyles, the
// background and the volumes change); the buttons read the store when the
// dialog enters the stage.
class SettingsDialog : public LayoutDialog<SettingsDialog> {
public:
    static constexpr const char* kLayout = "settings-dialog/SettingsDialog";
    static constexpr unsigned kHighestDifficulty = 6;
    static constexpr unsigned kBackgroundCount = 3;
    // The human's avatars: the first four profiles' pictures.
    static constexpr unsigned kAvatarCount = 4;
    static constexpr unsigned kGameSpeedCount = 3;
    // The volumes a press steps through, loudest first, then off.
    static constexpr unsigned kVolumeSteps[] = {100, 75, 50, 25};
    static constexpr float kFitRatio = 0.84f;

    const char* getScreenName() const override { return "Settings dialog"; }
    void onEnter() override;

    // The level after `level`: one higher, or 1 past the highest (and for
    // anything stored outside 1 to 6).
    static unsigned nextDifficulty(unsigned level);
    // One step quieter; after the quietest, off (nullopt); from off, loudest.
    // A stored volume between steps goes to the next step below it.
    static std::optional<unsigned> nextVolume(std::optional<unsigned> volume);

    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void onShowRemainingCardsButtonPressed();
    void onShowTableButtonPressed();
    void onChangeDifficultyButtonPressed();
    void onChangeLanguageButtonPressed();
    void onCardFaceButtonPressed();
    void onCardBackButtonPressed();
    void onBackgroundButtonPressed();
    void onGameSpeedButtonPressed();
    void onAvatarButtonPressed();
    void onNameButtonPressed();
    void onMusicVolumeButtonPressed();
    void onEffectsVolumeButtonPressed();

    void updateShowRemainingCardsButton();
    void updateShowRemainingCardsButton(bool shown);
    void updateShowTableButton();
    void updateShowTableButton(bool shown);
    void updateChangeDifficultyButton();
    void updateChangeDifficultyButton(unsigned level);
    void updateChangeLanguageButton();
    // Every button of the new rows and the previews, from the store.
    void updateChoiceButtons();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    MultilingualButton* getShowRemainingCardsButton() const { return showRemainingCardsButton_; }
    MultilingualButton* getShowTableButton() const { return showTableButton_; }
    MultilingualButton* getChangeDifficultyButton() const { return changeDifficultyButton_; }
    MultilingualButton* getChangeLanguageButton() const { return changeLanguageButton_; }
    MultilingualButton* getCardFaceButton() const { return cardFaceButton_; }
    MultilingualButton* getCardBackButton() const { return cardBackButton_; }
    MultilingualButton* getBackgroundButton() const { return backgroundButton_; }
    MultilingualButton* getGameSpeedButton() const { return gameSpeedButton_; }
    MultilingualButton* getAvatarButton() const { return avatarButton_; }
    MultilingualButton* getNameButton() const { return nameButton_; }
    MultilingualButton* getMusicVolumeButton() const { return musicVolumeButton_; }
    MultilingualButton* getEffectsVolumeButton() const { return effectsVolumeButton_; }
    // The preview cards: two faces (a diamond and a club, so the four-colour
    // style shows) and one back; the avatar's picture.
    const std::vector<platform::RefPtr<CardSprite>>& getFacePreview() const { return faceCards_; }
    CardSprite* getBackPreview() const { return backCard_.get(); }
    platform::Sprite* getAvatarPreview() const { return avatarPicture_.get(); }

private:
    static void showOption(MultilingualButton* button, bool on);
    static void showVolume(MultilingualButton* button, bool enabled, unsigned volume);
    void buildPreviews();

    MultilingualButton* showRemainingCardsButton_ = nullptr;
    MultilingualButton* showTableButton_ = nullptr;
    MultilingualButton* changeDifficultyButton_ = nullptr;
    MultilingualButton* changeLanguageButton_ = nullptr;
    platform::Node* nodeDifficulty_ = nullptr;
    MultilingualButton* cardFaceButton_ = nullptr;
    MultilingualButton* cardBackButton_ = nullptr;
    MultilingualButton* backgroundButton_ = nullptr;
    MultilingualButton* gameSpeedButton_ = nullptr;
    MultilingualButton* avatarButton_ = nullptr;
    MultilingualButton* nameButton_ = nullptr;
    MultilingualButton* musicVolumeButton_ = nullptr;
    MultilingualButton* effectsVolumeButton_ = nullptr;
    platform::Node* facePreview_ = nullptr;
    platform::Node* backPreview_ = nullptr;
    platform::Node* avatarPreview_ = nullptr;
    std::vector<platform::RefPtr<CardSprite>> faceCards_;
    platform::RefPtr<CardSprite> backCard_;
    platform::RefPtr<platform::Sprite> avatarPicture_;
};

}  // namespace rokka
