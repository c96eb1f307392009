#pragma once

#include <array>
#include <optional>

#include "adapter/CardPlayer.h"
#include "engine/rokka/PlayerRanking.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/sprites/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace rokka {

class AvatarSprite;
class CardSpriteCollection;
class FinishingAnimation;
class PointsLabel;

// A computer opponent's seat: the hidden hand as a fan of backs, the move
// computed when the engine names this seat, the cards laid face up in the
// last rounds, the result badge and the chip change. Touching it throws an
// item at its avatar. Layouts build it as "Player0" ... "Player5".
class AiPlayer : public platform::Widget,
                 public CardPlayer,
                 public platform::MemberAssigner,
                 public platform::SelectorResolver,
                 public platform::NodeLoadedListener {
public:
    static constexpr std::size_t kPlaceholderCount = 13;
    // Between the cards of the face-up row; a trung pile lays them at 0 until
    // the next deal.
    static constexpr float kFaceUpDelta = 20;
    // A touch on the seat throws an item at it from the middle of the
    // window's width at this height (points), above the player's buttons.
    static constexpr float kHumanThrowHeight = 135;

    static platform::RefPtr<AiPlayer> create(unsigned index);
    bool initWithParams(unsigned index);
    ~AiPlayer() override;

    // CardPlayer
    void show() override;
    void hide() override { setVisible(false); }
    void setDebugEnabled(bool enabled) override;
    platform::Vec2 getDealingPosition() const override;
    platform::Vec2 getAvatarPosition() const override;
    platform::Node* getEmotionContainer() const override { return emotionContainer_; }
    engine_rokka::core::Transformation getCardTransformation(Card card) const override;
    void showChangedPoints(std::int64_t change, bool fade) override;
    void onDealingCardStarted() override;
    void onCardDealt(unsigned index, Card card) override;
    void onDealingCardFinished() override { dealt_.reset(); }

    void updateCounter(Collection cards);
    // The fan of `count` backs (none above 13).
    void updateCards(unsigned count);
    // Empties the pile of the deal before.
    void clearPile();
    void updateCardSpriteCollection(Collection cards);
    void updateTurnState(bool myTurn);
    void setCardsState(CardState state);
    void updateRankingState(PlayerRanking ranking, InstantWin instantWin, Collection cards);
    // Throws a random item at this seat's avatar (the seat's touch area).
    void onTouchButtonPressed();

    CardSpriteCollection* getCardSpriteCollection() const override { return cardSpriteCollection_; }
    platform::Node* getCardBackStack() const { return cardSprite_; }
    platform::Sprite* getPlaceholder(std::size_t i) const { return placeholders_.at(i); }
    FinishingAnimation* getFinishingAnimation() const override { return finishingAnimation_; }
    AvatarSprite* getAvatar() const override { return avatarSprite_; }
    platform::Sprite* getActionBadge() const override { return sprTrungXoCup_; }
    platform::Sprite* getChayAceBadge() const override { return sprChayAce_; }
    platform::Text* getInfoLabel() const { return infoLabel_; }

    void onEnter() override;
    void onExit() override;

    bool onAssignMember(platform::Ref* target, const std::string& name,
                        platform::Node* node) override;
    platform::ClickHandler onResolveMenuItemSelector(platform::Ref* target,
                                                     const std::string& selector) override;
    void onNodeLoaded(platform::Node* node, platform::NodeLoader* loader) override;

    // The trung: the back stack goes, the trung card and the lowest remaining
    // card lie face up on a pile beside the avatar.
    void showTrung(Card card, Collection remaining, bool takesLead);
    // The xo: the revealed card rises out of the pile.
    void showXo(Card card);

protected:
    // The state events of this seat (CardPlayer).
    void onNewGame(const Hands& hands) override;
    void onLeadRound(const State& state) override;
    void onTurn(unsigned round) override;
    void onPlayed(Card card, Collection remaining) override;
    void onThiep(Card card, Collection remaining) override;
    void onTrung(Card card, Collection remaining, bool takesLead) override;
    void onFinished(PlayerRanking ranking, InstantWin instantWin, Collection cards) override;
    void onRefresh(const State& state) override;

private:
    // The seat is to move: the search starts and the border shows it.
    void takeTurn();

    platform::Text* infoLabel_ = nullptr;
    CardSpriteCollection* cardSpriteCollection_ = nullptr;
    // Where the face-up row lies beside the avatar (the layout's place), and
    // where a seat whose layout has a "handSpot" lays a whole hand shown at
    // once instead, when the room beside the avatar is too narrow for it.
    platform::Vec2 pilePlace_;
    platform::Node* handSpot_ = nullptr;
    FinishingAnimation* finishingAnimation_ = nullptr;
    platform::Node* cardSprite_ = nullptr;
    AvatarSprite* avatarSprite_ = nullptr;
    PointsLabel* pointsLabel_ = nullptr;
    platform::Node* emotionContainer_ = nullptr;
    platform::Sprite* sprTrungXoCup_ = nullptr;
    platform::Sprite* sprChayAce_ = nullptr;
    std::array<platform::Sprite*, kPlaceholderCount> placeholders_{};
    // The cards dealt so far, while a deal is animated.
    std::optional<Collection> dealt_;
};

}  // namespace rokka
