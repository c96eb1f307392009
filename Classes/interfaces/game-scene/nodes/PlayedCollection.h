#pragma once

#include <array>

#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/RokkaCard.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace engine_rokka::rokka {
class State;
}

namespace rokka {

class CardSpriteCollection;

// The trick area: a row per seat in the middle of the table where played
// cards land face up and thieped ones face down, flying there from the seat;
// beaten cards turn grey, and a badge marks an ace led in the first round.
class PlayedCollection : public platform::Widget,
                         public engine_rokka::rokka::ControllerListener,
                         public platform::MemberAssigner,
                         public platform::NodeLoadedListener {
public:
    using Card = engine_rokka::rokka::RokkaCard;
    static constexpr std::size_t kRowCount = 6;
    static constexpr float kRowDelta = 18.0f;
    static constexpr float kFlightTime = 0.3f;
    // A round's best card so far (face up and not beaten) shows this much of
    // itself before the next card of its row, in row units: its corner and
    // half its face, so the leader of every round reads at a glance.
    static constexpr float kLeaderAdvance = 40.0f;
    // When a row must give room to its leaders, its folded and beaten cards
    // show only this much.
    static constexpr float kTuckedAdvance = 10.0f;
    // The rows stand in three columns over the middle of the table (the
    // left seats' rows, the human's and the top seat's, the right seats'):
    // a column's width in points in a window of the design width, how much
    // of every further point of width it takes, and the widest it grows.
    static constexpr float kColumnWidth = 57.0f;
    static constexpr float kColumnGrowth = 0.27f;
    static constexpr float kWidestColumn = 90.0f;
    static constexpr float kColumnGap = 1.5f;
    // A band this far below the middle of the rows and this high, above the
    // round badge: the round line and the early-ace badge stand there, off
    // the rows' cards.
    static constexpr float kBandDrop = 42.0f;
    static constexpr float kBandHeight = 20.0f;

    static platform::RefPtr<PlayedCollection> create();
    ~PlayedCollection() override;

    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void FlyCard(unsigned player, Card card, bool faceDown);
    void cupLastPlayedCard(unsigned player);
    // Empties every row and hides the badge.
    void clean();
    // Rebuilds every row from the state (thieps face down, beaten cards grey).
    void refresh(const engine_rokka::rokka::State& state);

    CardSpriteCollection* getRow(unsigned player) const { return rows_.at(player); }
    // Lays the player's row out in its column: each card after the one
    // before by kRowDelta, a round's leader by kLeaderAdvance, squeezed into
    // the column's width when they do not fit (folded and beaten cards
    // first). Cards already laid move there over `duration`.
    void layoutRow(unsigned player, float duration = 0);
    // A column's width, in the trick area's points, in the running window.
    static float columnWidth();
    platform::Sprite* getEarlyAceBadge() const { return sprCamXao_; }

    void onEnter() override;
    void onExit() override;
    void onParentSizeChanged(platform::Size parentSize) override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    static constexpr int kRowMoveTag = 0x524f57;
    void hideBadge();

    std::array<CardSpriteCollection*, kRowCount> rows_{};
    platform::Sprite* sprCamXao_ = nullptr;
    unsigned round_ = 0;
    bool registered_ = false;
};

}  // namespace rokka
