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
    platform::Sprite* getEarlyAceBadge() const { return sprCamXao_; }

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

private:
    void hideBadge();

    std::array<CardSpriteCollection*, kRowCount> rows_{};
    platform::Sprite* sprCamXao_ = nullptr;
    unsigned round_ = 0;
    bool registered_ = false;
};

}  // namespace rokka
