#pragma once

#include <array>
#include <string>

#include "common/LayoutDialog.h"
#include "common/Money.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rokka {

// Choosing the stake ("common/BettingDialog"): twelve level buttons, those
// the balance does not cover greyed out and disabled; the chosen one carries
// the turning circle and falling light strips. Play starts a new table when
// opened from home, or just closes when the table opened it (the table reads
// the new level from the store). Play is handled once per dialog.
class BettingDialog : public LayoutDialog<BettingDialog> {
public:
    static constexpr const char* kLayout = "common/BettingDialog";
    static constexpr float kFitRatio = 0.9f;
    static constexpr const char* kHighlightName = "yellow-button.png";
    static constexpr platform::Color3B kAffordableColor{255, 221, 87};
    static constexpr platform::Color3B kUnaffordableColor{128, 128, 128};

    // Null when the layout cannot be read.
    static platform::RefPtr<BettingDialog> openNode(bool fromGame);

    void onEnter() override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    void select(int level);
    void onLevelButtonPressed(int level);
    void onPlayButtonPressed();

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

    bool isFromGame() const { return fromGame_; }
    bool hasPlayed() const { return played_; }
    platform::Widget* getLevelButton(int level) const { return levelButtons_.at(level); }
    platform::Text* getLevelLabel(int level) const { return levelLabels_.at(level); }
    platform::Node* getCircle() const { return circle_; }
    platform::Button* getPlayButton() const { return playButton_; }
    platform::Text* getMoneyLabel() const { return moneyLabel_; }
    // The level whose button holds the highlight, -1 for none.
    int getSelectedLevel() const { return selected_; }

private:
    void refresh();

    bool fromGame_ = false;
    bool played_ = false;
    int selected_ = -1;
    platform::Text* moneyLabel_ = nullptr;
    platform::Button* playButton_ = nullptr;
    platform::Node* circle_ = nullptr;
    std::array<platform::Widget*, kBettingLevelCount> levelButtons_{};
    std::array<platform::Text*, kBettingLevelCount> levelLabels_{};
    std::array<platform::Node*, kBettingLevelCount> levelNodes_{};
};

}  // namespace rokka
