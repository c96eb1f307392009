#pragma once

#include "engine/rokka/PlayerRanking.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace rokka {

// A seat's result badge with the light that turns behind a win; a layout of
// its own ("game-scene/FinishingAnimation").
class FinishingAnimation : public platform::Widget,
                           public platform::MemberAssigner,
                           public platform::NodeLoadedListener {
public:
    using PlayerRanking = engine_rokka::rokka::PlayerRanking;
    using InstantWin = engine_rokka::rokka::InstantWin;

    static platform::RefPtr<FinishingAnimation> create();

    // The badge of the ranking, shown on the next frame; a spared seat keeps
    // the badge it showed before.
    void setRanking(PlayerRanking ranking, InstantWin instantWin);
    void runRoundingWin();
    void unRoundingWin();

    platform::Sprite* getStatusSprite() const { return sprStatus_; }
    // The ranking the badge shows (Unfinished before any).
    PlayerRanking getShownRanking() const { return shownRanking_; }
    platform::Sprite* getRoundingWinSprite() const { return sprRoungingWin_; }

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    platform::Sprite* sprStatus_ = nullptr;
    platform::Sprite* sprRoungingWin_ = nullptr;
    PlayerRanking shownRanking_ = PlayerRanking::Unfinished;
};

}  // namespace rokka
