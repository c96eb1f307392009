#pragma once

#include <functional>
#include <string>

#include "common/LayoutDialog.h"

namespace rokka {

// The table's ☰ menu ("game-scene/TableMenu"): how to play, the last round,
// the settings and leaving the table. Each button closes the menu and then
// runs what the table gave it.
class TableMenuDialog : public LayoutDialog<TableMenuDialog> {
public:
    static constexpr const char* kLayout = "game-scene/TableMenu";

    struct Actions {
        std::function<void()> howToPlay;
        std::function<void()> lastRound;
        std::function<void()> settings;
        std::function<void()> leave;
    };

    const char* getScreenName() const override { return "Table menu"; }
    void setActions(Actions actions) { actions_ = std::move(actions); }

    void onHowToPlayButtonPressed() { run(actions_.howToPlay); }
    void onLastRoundButtonPressed() { run(actions_.lastRound); }
    void onSettingsButtonPressed() { run(actions_.settings); }
    void onLeaveButtonPressed() { run(actions_.leave); }

    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;

private:
    void run(const std::function<void()>& action);

    Actions actions_;
};

}  // namespace rokka
