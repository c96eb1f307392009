#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GenericAi.h"
#include "engine/rokka/ControllerListener.h"
#include "engine/rokka/State.h"
#include "interfaces/game-scene/DealExplanation.h"
#include "interfaces/game-scene/nodes/PlayedCollection.h"
#include "platform/events/EventListener.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace rokka {

class CardPlayer;
class TableGuide;
class MultilingualButton;
class UserPlayer;

// What the table tells a player who is learning, over the trick area: the
// line naming who took each round, the last round again (a tap on the trick
// area or the key L), the deal's end with one sentence per result and the
// chips that moved, and the hint (its button or the key H): the card the
// computer players' search would lay now, found in the background, so no
// frame waits for it.
class TableLessons : public platform::Node, public engine_rokka::rokka::ControllerListener {
public:
    using State = engine_rokka::rokka::State;
    static constexpr float kRoundLineSeconds = 2.4f;
    // The round line stands in the trick area's band below its rows.
    static constexpr float kRoundLineDrop = PlayedCollection::kBandDrop;
    static constexpr float kRoundLineHeight = PlayedCollection::kBandHeight;
    static constexpr float kRoundLineWidest = 320.0f;
    static constexpr float kExplanationDelay = 0.8f;
    static constexpr float kBadgeNoteSeconds = 4.0f;
    // The hint button's height: above the row of the player's action badge.
    static constexpr float kHintButtonHeight = 86.0f;
    // How long the hint's search may think, in milliseconds.
    static constexpr std::int64_t kHintSearchMs = 900;
    static constexpr platform::Color3B kGainColor{255, 224, 102};
    static constexpr platform::Color3B kLossColor{200, 200, 200};

    static platform::RefPtr<TableLessons> create();
    bool init() override;
    ~TableLessons() override;

    // Wiring by the game scene: the seats in index order (the human first)
    // and the trick area the panels cover.
    void setSeats(UserPlayer* user, const std::array<CardPlayer*, 6>& seats);
    void setTrickArea(PlayedCollection* trickArea) { trickArea_ = trickArea; }
    // The round and end badge, which the deal's explanation keeps off where
    // there is the room.
    void setEndBadge(const platform::Node* badge) { endBadge_ = badge; }

    // "Linh takes round 3 with the K♠" below the trick area for a moment.
    void showRoundLine(const FinishedRound& round);
    // Where the round line stands at its widest, in this node's space (the
    // window's): what else comes and goes there keeps out of it.
    platform::Rect roundLineBand() const;
    // The last round's cards with who took it; hidden by a tap or L again.
    void showLastRound();
    void hideLastRound();
    bool isLastRoundShown() const;
    // The deal's results, one sentence a seat with its chips; a tap hides it.
    void showDealExplanation(const State& over);
    void hideDealExplanation();
    bool isDealExplanationShown() const;

    // Starts the hint's search while the human is to move; its answer
    // selects the card in the hand (and so aims the arrow at its button).
    void requestHint();
    bool isHintPending() const { return hint_ != nullptr; }
    // The card of the last answered hint, or none.
    engine_rokka::rokka::RokkaCard getLastHint() const { return lastHint_; }

    // A badge's term with its glossary explanation, next to the badge for a
    // moment; the next tap takes it away.
    void showBadgeNote(const platform::Node& badge, const std::string& glossaryKey);
    void hideBadgeNote();
    // The glossary entry of the shown badge under the point, or "".
    std::string badgeTermAt(platform::Vec2 worldPoint) const;

    // The name a sentence gives a seat: "You" for the human's.
    std::string nameOf(unsigned seat) const;

    platform::Text* getRoundLine() const { return roundLine_.get(); }
    platform::Node* getBadgeNote() const { return badgeNote_.get(); }
    platform::Text* getBadgeNoteText() const { return badgeNoteText_; }
    platform::Node* getLastRoundPanel() const { return lastRoundPanel_.get(); }
    platform::Node* getExplanationPanel() const { return explanationPanel_.get(); }
    const std::vector<platform::Text*>& getExplanationLines() const { return explanationLines_; }
    MultilingualButton* getHintButton() const { return hintButton_; }
    // The guided first deal's callouts.
    TableGuide* getGuide() const { return guide_; }

    // ControllerListener
    void registerEvents() override;
    bool isRegistered() const override { return registered_; }
    void unregisterEvents() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onParentSizeChanged(platform::Size parentSize) override;

    // A touch on the trick area recalls the last round; over a panel it
    // closes the panel. Never claims a touch the table needs.
    bool handleTouch(platform::Vec2 worldPoint);
    void handleKey(platform::KeyCode key);

private:
    const State* currentState() const;
    platform::Vec2 trickCentre() const;
    // The badge under the point with its glossary entry, or null.
    std::pair<const platform::Node*, std::string> badgeAt(platform::Vec2 worldPoint) const;
    std::string resultTerm(unsigned seat, engine_rokka::rokka::PlayerRanking shown) const;
    platform::RefPtr<platform::Node> makePanel(platform::Size size);
    // Where a note of that size stands beside the badge: on the screen, off
    // the player's shown buttons, arrow and hint.
    platform::Vec2 badgeNotePlace(const platform::Node& badge, platform::Size note) const;
    struct Placement {
        platform::Vec2 centre;
        platform::Size size;
    };
    // The deal's explanation over the trick area keeps off the seats' result
    // badges, marks, portraits, shown cards and chip changes (only the side
    // seats' when asked, the player's own hand unless not).
    std::vector<platform::Rect> explanationKeepOff(bool sideSeatsOnly,
                                                   bool humansHand = true) const;
    // Where a panel of that size stands over the trick area, wholly on the
    // screen: the height nearest its middle where it covers none of
    // `keepOff` (`clear`), else where it covers the least of them.
    Placement placeInColumn(const std::vector<platform::Rect>& keepOff, platform::Size size,
                            bool& clear) const;
    // The width between the side seats' boxes round `middle` (x).
    float columnBetween(const std::vector<platform::Rect>& sideSeats, float middle) const;
    // The node's content box in this node's space.
    platform::Rect boxHere(const platform::Node& node) const;
    void answerHint();
    void cancelHint();
    void placeHintButton();

    UserPlayer* user_ = nullptr;
    std::array<CardPlayer*, 6> seats_{};
    PlayedCollection* trickArea_ = nullptr;
    const platform::Node* endBadge_ = nullptr;
    platform::RefPtr<platform::Text> roundLine_;
    platform::RefPtr<platform::Node> roundLinePanel_;
    platform::RefPtr<platform::Node> lastRoundPanel_;
    platform::RefPtr<platform::Node> badgeNote_;
    platform::Text* badgeNoteText_ = nullptr;
    platform::RefPtr<platform::Node> explanationPanel_;
    std::vector<platform::Text*> explanationLines_;
    MultilingualButton* hintButton_ = nullptr;
    TableGuide* guide_ = nullptr;
    std::unique_ptr<engine_rokka::core::GenericAi<State>> hint_;
    // The position the running hint was asked for.
    const State* hintState_ = nullptr;
    engine_rokka::rokka::RokkaCard lastHint_ = engine_rokka::rokka::RokkaCard::none();
    platform::RefPtr<platform::TouchListener> touches_;
    platform::RefPtr<platform::KeyboardListener> keys_;
    bool registered_ = false;
};

}  // namespace rokka
