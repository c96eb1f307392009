#pragma once

#include <vector>

#include "adapter/CardPlayer.h"
#include "engine/rokka/PlayerRanking.h"
#include "platform/events/EventListener.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Widget.h"

namespace zu {
class ButtonEx;
}

namespace rokka {

class AiPlayer;
class AvatarSprite;
class CardSprite;
class CardSpriteCollection;
class FinishingAnimation;
class PointsLabel;

// Seat 0, the human: the hand face up along the bottom, one card selected by
// touch, the four action buttons offered only for legal moves, the arrow at
// the recommended one, and the final reveal sent by itself. It never asks
// the controller to think: the engine waits for a button.
class UserPlayer : public platform::Widget,
                   public CardPlayer,
                   public platform::MemberAssigner,
                   public platform::SelectorResolver,
                   public platform::NodeLoadedListener {
public:
    static constexpr float kSelectDuration = 0.1f;
    static constexpr float kSelectDistance = 10.0f;

    static platform::RefPtr<UserPlayer> create();
    bool init() override;
    ~UserPlayer() override;

    // CardPlayer
    void show() override;
    void hide() override;
    void setDebugEnabled(bool) override {}
    void registerEvents() override;
    platform::Vec2 getDealingPosition() const override;
    platform::Vec2 getAvatarPosition() const override;
    platform::Node* getEmotionContainer() const override { return emotionContainer_; }
    engine_rokka::core::Transformation getCardTransformation(Card card) const override;
    void showChangedPoints(std::int64_t change, bool fade) override;
    void onDealingCardStarted() override;
    void onCardDealt(unsigned, Card) override {}
    void onDealingCardFinished() override {}

    void selectCard(CardSprite* sprite, float duration, float distance);
    void unselectCard(CardSprite* sprite, float duration, float distance);
    void setCardSelected(CardSprite* sprite, bool selected, float duration, float distance);
    CardSprite* getSelectedCardSprite() const;
    // Shows and enables the buttons for the turn (hidden when not `myTurn`).
    void updatePlayingState(bool myTurn);
    // The arrow over the button to press: the one the selected card's move
    // takes, or with nothing selected the kind of move the hand can make;
    // never a button the selected card cannot use.
    void updateActionIndicator(bool show);
    // While the human is to move, the cards some legal move lays now are lit
    // and the others dimmed; otherwise every card is lit.
    void markLegalCards();
    // The cards of the hand that a legal move of this seat lays now (none
    // when it is not this seat's turn, and in round 6, which moves by itself).
    Collection getLegalCards() const;
    static constexpr platform::Color3B kLitCard{255, 255, 255};
    static constexpr platform::Color3B kDimmedCard{150, 150, 150};
    // Some card of the hand can be played on the round's winning card.
    bool canPlay() const;
    // Sends the last card of round 6 from the real remaining hand.
    void xoBai();
    void updateCardSpriteCollection(Collection cards);
    void updateRankingState(PlayerRanking ranking, InstantWin instantWin);
    // The computer seat whose avatar stands for the human's.
    void setBottomSeat(AiPlayer* seat) { bottomSeat_ = seat; }
    // An item a computer seat throws at the player flies in the seat's own
    // layer: over its portrait, under its buttons and its badge.
    static constexpr int kThrownItemZOrder = 1;
    void addThrownItem(platform::Node* item);
    // The world point an item thrown at the seat comes down from: above the
    // gap between the portrait and the buttons beside it, kThrowDropHeight
    // points over the portrait and kThrowButtonClearance left of the buttons
    // (never left of the portrait's edge), so it passes neither the buttons
    // nor the name of the seat above.
    static constexpr float kThrowDropHeight = 200;
    static constexpr float kThrowButtonClearance = 35;
    platform::Vec2 getThrowApproach() const;

    bool isMyTurn() const { return myTurn_; }
    PlayerRanking getLastRanking() const { return lastRanking_; }
    CardSpriteCollection* getCardSpriteCollection() const override { return cardSpriteCollection_; }
    zu::ButtonEx* getPlayButton() const { return btnDanh_; }
    zu::ButtonEx* getThiepButton() const { return btnThiep_; }
    zu::ButtonEx* getTrungButton() const { return btnTrung_; }
    zu::ButtonEx* getCupButton() const { return btnCup_; }
    platform::Sprite* getActionIndicator() const { return actionIndicator_.get(); }
    platform::Sprite* getActionBadge() const override { return sprTrungXoCup_; }
    platform::Sprite* getChayAceBadge() const override { return sprChayAce_; }
    FinishingAnimation* getFinishingAnimation() const override { return finishingAnimation_; }
    AvatarSprite* getAvatar() const override { return avatarSprite_; }

    void onPlayButtonPressed();
    void onThiepButtonPressed();
    void onTrungButtonPressed();
    void onCupButtonPressed();
    // The touch-began handler of the seat (never claims the touch).
    void handleTouch(platform::Vec2 worldPoint);
    // Keyboard play. The selected card is the focus: lifted and lit.
    // `step` -1 or +1 selects the card left or right of it (from none, the
    // first card going right, the last going left), sliding round the ends.
    void selectNextCard(int step);
    // The default move of the selected card (the first card when none is):
    // play, else cup, else trung, else thiep. False when no button takes it.
    bool playDefaultMove();
    // Thiep (fold) the selected card; false when it cannot be.
    bool foldSelectedCard();

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

protected:
    // The state events of this seat (CardPlayer).
    void onNewGame(const Hands& hands) override;
    void onLeadRound(const State& state) override;
    void onTurn(unsigned round) override;
    void onPlayed(Card card, Collection remaining) override;
    void onThiep(Card card, Collection remaining) override;
    void onTrung(Card card, Collection remaining, bool takesLead) override;
    void onFinished(PlayerRanking ranking, InstantWin instantWin, Collection cards) override;
    void onGameOver() override;
    void onRefresh(const State& state) override;

private:
    // The seat is to move in `round`: the buttons of the turn, or in round 6
    // the last card sent at once.
    void takeTurn(unsigned round);
    bool isLegal(engine_rokka::rokka::Action::Type type, Card card) const;
    void hideButtons();
    void afterMove();
    // A played or thiep card leaves the hand, which closes up; the move is made.
    void leaveHand(Card card);
    void layoutButtons();

    zu::ButtonEx* btnDanh_ = nullptr;
    zu::ButtonEx* btnThiep_ = nullptr;
    zu::ButtonEx* btnTrung_ = nullptr;
    zu::ButtonEx* btnCup_ = nullptr;
    platform::Sprite* sprTrungXoCup_ = nullptr;
    platform::Sprite* sprChayAce_ = nullptr;
    CardSpriteCollection* cardSpriteCollection_ = nullptr;
    // The hand's scale of the layout; a trung lays the last cards at 1 and
    // the next deal deals at this scale again.
    float handScale_ = 1;
    AvatarSprite* avatarSprite_ = nullptr;
    PointsLabel* pointsLabel_ = nullptr;
    platform::Node* emotionContainer_ = nullptr;
    FinishingAnimation* finishingAnimation_ = nullptr;

    bool myTurn_ = false;
    // The arrow belongs to this turn (not to a round the human leads).
    bool indicatorWanted_ = false;
    PlayerRanking lastRanking_ = PlayerRanking::Unfinished;
    std::vector<bool> touched_;
    platform::RefPtr<platform::Sprite> actionIndicator_;
    platform::RefPtr<platform::TouchListener> touchListener_;
    AiPlayer* bottomSeat_ = nullptr;
};

}  // namespace rokka
