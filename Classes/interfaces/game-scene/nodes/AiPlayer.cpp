/*
 * Draws one seat at the table from the game's events: its fan of card backs, its face-up pile,
 * turn border, result badge and chips. A layout fills the node pointers, which the code mostly
 * treats as optional, and then the controller manager's callbacks drive the seat. Deal, play and
 * refresh events go through the card counter, while results go through the ranking state, which
 * decides between backs and shown cards. The pile is shared by cards laid during a deal and hands
 * shown at its end, so each new deal empties it and puts it back in its layout place.
 */
#include "interfaces/game-scene/nodes/AiPlayer.h"

#include "Utility/NodeTransform.h"
#include "ZUBinding.h"
#include "engine/core/Description.h"
#include "engine/rokka/State.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PointsLabel.h"
#include "interfaces/game-scene/nodes/SeatAudio.h"
#include "interfaces/game-scene/nodes/ThrowItem.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace rokka {

namespace {

void setShown(platform::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

platform::RefPtr<AiPlayer> AiPlayer::create(unsigned index) {
    platform::RefPtr<AiPlayer> seat(new AiPlayer());
    if (!seat->initWithParams(index)) {
        return nullptr;
    }
    return seat;
}

bool AiPlayer::initWithParams(unsigned index) {
    if (!Widget::init()) {
        return false;
    }
    setPlayerIndex(index);
    setCascadeColorEnabled(true);
    return true;
}

AiPlayer::~AiPlayer() {
    // Covers a seat destroyed without leaving the scene first; after a normal exit this is a
    // repeated call.
    unregisterEvents();
}

void AiPlayer::onEnter() {
    Widget::onEnter();
    const unsigned index = getPlayerIndex();
    // Only seats 1 to 5 register themselves as players here; for index 0 this step is skipped,
    // though the finished handler below is still added. The index must be set before the seat
    // enters the scene, and onExit tests the same range to undo this.
    if (index >= 1 && index <= 5) {
        getControllerManager().setPlayer(index, this);
    }
    addFinishedHandler();
}

void AiPlayer::onExit() {
    const unsigned index = getPlayerIndex();
    if (index >= 1 && index <= 5) {
        getControllerManager().resetPlayer(index, this);
    }
    unregisterEvents();
    Widget::onExit();
}

bool AiPlayer::onAssignMember(platform::Ref* target, const std::string& name,
                              platform::Node* node) {
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, infoLabel_);
    ZU_ASSIGN_MEMBER(name, node, cardSpriteCollection_);
    ZU_ASSIGN_MEMBER(name, node, finishingAnimation_);
    ZU_ASSIGN_MEMBER(name, node, cardSprite_);
    ZU_ASSIGN_MEMBER(name, node, avatarSprite_);
    ZU_ASSIGN_MEMBER(name, node, pointsLabel_);
    ZU_ASSIGN_MEMBER(name, node, emotionContainer_);
    ZU_ASSIGN_MEMBER(name, node, sprTrungXoCup_);
    ZU_ASSIGN_MEMBER(name, node, sprChayAce_);
    ZU_ASSIGN_MEMBER(name, node, handSpot_);
    // The backs are named "card0", "card1" and so on in the layout. The number becomes the slot,
    // and with it the back's drawing order and its angle in the fan.
    for (std::size_t i = 0; i < kPlaceholderCount; ++i) {
        if (name == "card" + std::to_string(i)) {
            return zu::detail::assignMember(placeholders_[i], node, name, __FILE__, __func__,
                                            __LINE__);
        }
    }
    return false;
}

platform::ClickHandler AiPlayer::onResolveMenuItemSelector(platform::Ref* target,
                                                           const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onTouchButtonPressed",
                       zu::bindClick(this, &AiPlayer::onTouchButtonPressed));
    return {};
}

// Sets the starting look once the layout has filled the members, since it reads them: label,
// points and marks hidden, avatar shown, no result.
void AiPlayer::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    if (infoLabel_ != nullptr) {
        infoLabel_->setVisible(false);
        infoLabel_->enableOutline(platform::Color4B{0, 0, 0, 200}, 2);
    }
    setShown(pointsLabel_, false);
    setShown(sprTrungXoCup_, false);
    setShown(sprChayAce_, false);
    setShown(avatarSprite_, true);
    if (cardSpriteCollection_ != nullptr) {
        // The pile may take up to 70% of the visible width, for example 700 of 1000 units.
        cardSpriteCollection_->setMaxWidth(
            0.7f * platform::Director::getInstance()->getVisibleSize().width);
        cardSpriteCollection_->setMaxDelta(kFaceUpDelta);
        cardSpriteCollection_->setHalfWidthShift(true);
        // Remembered because showing a whole hand moves the pile to the hand spot; clearPile and
        // later results return it here.
        pilePlace_ = cardSpriteCollection_->getPosition();
    }
    updateRankingState(PlayerRanking::Unfinished, InstantWin::NoInstantWin, Collection());
}

void AiPlayer::show() {
    setVisible(true);
    if (getPlayerIndex() == 0) {
        setShown(cardSprite_, false);
    }
}

void AiPlayer::setDebugEnabled(bool enabled) {
    setShown(infoLabel_, enabled);
}

platform::Vec2 AiPlayer::getDealingPosition() const {
    if (cardSprite_ == nullptr) {
        return convertToWorldSpace({0, 0});
    }
    // The stack's position is converted from this seat's own space, which holds while the stack is
    // a direct child. The avatar below goes through its own parent instead, so it may sit deeper
    // in the layout.
    return convertToWorldSpace(cardSprite_->getPosition());
}

platform::Vec2 AiPlayer::getAvatarPosition() const {
    if (avatarSprite_ == nullptr || avatarSprite_->getParent() == nullptr) {
        return convertToWorldSpace({0, 0});
    }
    return avatarSprite_->getParent()->convertToWorldSpace(avatarSprite_->getPosition());
}

engine_rokka::core::Transformation AiPlayer::getCardTransformation(Card card) const {
    if (cardSprite_ == nullptr) {
        return CardPlayer::getCardTransformation(card);
    }
    // Whatever the card: the opponent's cards leave from its stack of backs.
    return getWorldTransformation(cardSprite_);
}

void AiPlayer::showChangedPoints(std::int64_t change, bool fade) {
    // A change of zero floats nothing, so a seat that neither gained nor lost shows no number.
    if (change != 0 && pointsLabel_ != nullptr) {
        pointsLabel_->floatCopyOver(*this, change, false, fade);
    }
}

void AiPlayer::onDealingCardStarted() {
    beginDeal();
    clearPile();
    // From here onCardDealt has a collection to add to. An empty hand also makes the ranking state
    // hide the stack until the first card arrives.
    dealt_ = Collection();
    updateCounter(*dealt_);
    updateRankingState(PlayerRanking::Unfinished, InstantWin::NoInstantWin, *dealt_);
    setMoney(getStoredChips(getPlayerIndex()));
    removeChildByName(PointsLabel::kCopyName);
}

void AiPlayer::onCardDealt(unsigned index, Card card) {
    // Each seat hears of every dealt card and keeps only its own; cards that come before the deal
    // has been started are ignored.
    if (index != getPlayerIndex() || !dealt_) {
        return;
    }
    dealt_->addCard(card);
    updateCounter(*dealt_);
}

void AiPlayer::updateCounter(Collection cards) {
    // This only ever shows the stack. Hiding it for an empty hand is left to updateRankingState,
    // so callers that need both call that one afterwards.
    if (!cards.isEmpty()) {
        setShown(cardSprite_, true);
    }
    if (infoLabel_ != nullptr) {
        infoLabel_->setString(engine_rokka::getDescription(cards));
    }
    updateCards(cards.count());
}

void AiPlayer::updateCards(unsigned count) {
    // All backs are hidden first, so a smaller count leaves none of the earlier fan behind. Later
    // slots are drawn over earlier ones.
    for (std::size_t j = 0; j < kPlaceholderCount; ++j) {
        if (placeholders_[j] == nullptr) {
            continue;
        }
        placeholders_[j]->setVisible(false);
        placeholders_[j]->setLocalZOrder(static_cast<int>(j));
    }
    // A hand larger than the number of slots shows no fan at all rather than a partial one.
    if (count > kPlaceholderCount) {
        return;
    }
    for (unsigned j = 0; j < count; ++j) {
        platform::Sprite* back = placeholders_[j];
        if (back == nullptr) {
            continue;
        }
        back->setVisible(true);
        // Neighbours stand 20 degrees apart, centred on zero: three cards get 20, 0 and -20, and
        // two cards get 10 and -10.
        const float angle = 10.0f * static_cast<float>(count - 1) - 20.0f * static_cast<float>(j);
        // Counts can change faster than the 0.3 seconds the fan takes to open, so the running turn
        // is stopped before a new one starts; otherwise two would pull at the same rotation.
        back->stopAllActions();
        back->runAction(platform::Sequence::create(platform::RotateTo::create(0.1f, 0.0f),
                                                   platform::RotateTo::create(0.2f, angle))
                            .get());
    }
}

// The trung and xo pile and the cards shown at a deal's end belong to that
// deal: kept hidden into the next one, a card dealt again would get a second
// sprite beside the first, and the pool would lend more sprites every deal.
void AiPlayer::clearPile() {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->removeAllCards();
    // Undoes showTrung, which sets the spread to zero.
    cardSpriteCollection_->setMaxDelta(kFaceUpDelta);
    cardSpriteCollection_->setPosition(pilePlace_);
}

void AiPlayer::updateCardSpriteCollection(Collection cards) {
    // An empty collection leaves the pile as it stands instead of clearing it.
    if (cards.isEmpty() || cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->setCardCollection(cards);
    cardSpriteCollection_->rearrange(0, CardSpriteCollection::getDefaultCardComparator(), true);
}

void AiPlayer::updateTurnState(bool myTurn) {
    if (avatarSprite_ == nullptr) {
        return;
    }
    if (myTurn) {
        avatarSprite_->showBorder(AvatarSprite::BorderGlow::Breathing);
    } else {
        avatarSprite_->hideBorder();
    }
}

void AiPlayer::setCardsState(CardState state) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    // Affects only the sprites in the pile at this moment; cards added later keep the state they
    // are added with.
    for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
        sprite->setState(state);
    }
}

// Turns a ranking into what the seat shows. Unfinished resets the result display and keeps the
// stack only while there are cards; every other ranking removes the fan of backs, then picks a
// badge, shown cards or both.
void AiPlayer::updateRankingState(PlayerRanking ranking, InstantWin instantWin, Collection cards) {
    if (ranking == PlayerRanking::Unfinished) {
        setShown(cardSprite_, !cards.isEmpty());
        setShown(finishingAnimation_, false);
        setShown(sprTrungXoCup_, false);
        setShown(sprChayAce_, false);
        setShown(cardSpriteCollection_, false);
        return;
    }
    updateCards(0);
    auto badge = [this, instantWin](bool shown, PlayerRanking shownRanking) {
        if (finishingAnimation_ == nullptr) {
            return;
        }
        finishingAnimation_->setVisible(shown);
        if (shown) {
            finishingAnimation_->setRanking(shownRanking, instantWin);
        }
    };
    // Swaps the stack for the face-up pile. Only the two whole-hand rankings move it to the hand
    // spot, and only if the layout has one; other results use the remembered pile place, so a
    // position from an earlier result can't linger.
    auto showCards = [this, cards, ranking] {
        setShown(cardSprite_, false);
        setShown(cardSpriteCollection_, true);
        const bool wholeHand =
            ranking == PlayerRanking::ToiTrang || ranking == PlayerRanking::ToiTrangLost;
        if (cardSpriteCollection_ != nullptr) {
            cardSpriteCollection_->setPosition(
                wholeHand && handSpot_ != nullptr ? handSpot_->getPosition() : pilePlace_);
        }
        updateCardSpriteCollection(cards);
    };
    switch (ranking) {
        // These three show the badge alone, and the pile is left as it was, so cards laid during
        // the deal stay in view.
        case PlayerRanking::Won:
        case PlayerRanking::Lost:
        case PlayerRanking::GucTung:
            badge(true, ranking);
            break;
        case PlayerRanking::ToiTrang:
            badge(true, ranking);
            showCards();
            break;
        case PlayerRanking::ToiTrangLost:
            // The badge reads as a plain loss, while the ranking itself still sends the cards to
            // the hand spot. Sprites already in the pile are turned face up before the collection
            // is handed over.
            badge(true, PlayerRanking::Lost);
            setCardsState(CardState::FaceUp);
            showCards();
            break;
        case PlayerRanking::DenLang:
            badge(true, ranking);
            showCards();
            break;
        case PlayerRanking::Spared:
            // No badge here: one left from an earlier state is hidden, and the cards alone are
            // shown.
            badge(false, ranking);
            showCards();
            break;
        default:
            break;
    }
}

void AiPlayer::onTouchButtonPressed() {
    // On the table's layer, under its buttons and panels; a seat standing
    // alone throws over the running scene.
    platform::Node* table = getParent();
    if (table == nullptr) {
        table = platform::Director::getInstance()->getRunningScene();
    }
    if (table == nullptr) {
        return;
    }
    const platform::Vec2 target = getAvatarPosition();
    platform::RefPtr<ThrowItem> item = ThrowItem::openNode("common/ThrowItem");
    if (!item) {
        return;
    }
    table->addChild(item, ThrowItem::kTableZOrder);
    static constexpr std::array<ThrowItem::ThrowItemType, 4> kinds{
        ThrowItem::ThrowItemType::Tomato, ThrowItem::ThrowItemType::Egg,
        ThrowItem::ThrowItemType::Boom, ThrowItem::ThrowItemType::Shit};
    // The remainder keeps the index within the four kinds: a draw of 7 gives 3, the last entry.
    item->setType(kinds[static_cast<std::size_t>(platform::random<int>(0, 100)) % kinds.size()]);
    const float width = platform::Director::getInstance()->getVisibleSize().width;
    // The human's item rises between the player's two buttons, above their
    // row, instead of from the bottom edge under them.
    item->action({width / 2, kHumanThrowHeight}, target, 1.0f);
}

// Lays a card on the face-up pile, together with the lowest card still in hand if there is one.
// The spread of zero stacks them closely and stays in force until clearPile restores it.
void AiPlayer::showTrung(Card card, Collection remaining, bool takesLead) {
    setShown(cardSprite_, false);
    if (cardSpriteCollection_ != nullptr) {
        cardSpriteCollection_->setVisible(true);
        cardSpriteCollection_->setMaxDelta(0);
        if (!remaining.isEmpty()) {
            cardSpriteCollection_->addCard(remaining.getLowestCard(), CardState::FaceUp);
        }
        cardSpriteCollection_->addCard(card, CardState::FaceUp);
        cardSpriteCollection_->rearrange(0, CardSpriteCollection::getDefaultCardComparator(), true);
        // The pile keeps the place and size the seat's layout gives it, beside
        // the avatar on the table's side: cards of full size over the avatar,
        // or a card's width further out, would hide the portrait or leave the
        // window at the side seats.
        cardSpriteCollection_->setTopCard(card);
        // The highlight needs the card's sprite, so it comes after the card has been added.
        if (takesLead) {
            if (CardSprite* sprite = cardSpriteCollection_->getCard(card)) {
                sprite->bigHighLight();
            }
        }
    }
    ShowTrungText(card.getSuit());
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
    }
    playSeatEffect(SoundEffect::DownCardsSoft);
}

void AiPlayer::showXo(Card card) {
    onXo(card);
}

void AiPlayer::onNewGame(const Hands& hands) {
    beginDeal();
    clearPile();
    // The whole hand is counted at once here, whereas a dealt hand grows card by card through
    // onCardDealt.
    updateCounter(hands[getPlayerIndex()]);
    updateTurnState(false);
    setMoney(getStoredChips(getPlayerIndex()));
    removeChildByName(PointsLabel::kCopyName);
}

void AiPlayer::takeTurn() {
    think();
    updateTurnState(true);
}

void AiPlayer::onLeadRound(const State&) {
    takeTurn();
}

void AiPlayer::onTurn(unsigned) {
    // Leading a round takes the same path but without this sound.
    takeTurn();
    playSeatEffect(SoundEffect::ToiLuot);
}

void AiPlayer::onPlayed(Card card, Collection remaining) {
    updateCounter(remaining);
    updateTurnState(false);
    playCardPlayedEffects(card.getValue());
}

void AiPlayer::onThiep(Card, Collection remaining) {
    updateCounter(remaining);
    updateTurnState(false);
    playSeatEffect(SoundEffect::DownCards);
}

void AiPlayer::onTrung(Card card, Collection remaining, bool takesLead) {
    showTrung(card, remaining, takesLead);
}

void AiPlayer::onFinished(PlayerRanking ranking, InstantWin instantWin, Collection cards) {
    updateRankingState(ranking, instantWin, cards);
}

// Rebuilds the seat from a full state instead of from single events, so it first drops whatever
// the pile held.
void AiPlayer::onRefresh(const State& state) {
    const unsigned me = getPlayerIndex();
    // A finished deal may still name a next player, so the border also requires that the deal is
    // running.
    updateTurnState(state.getNextPlayerIndex() == me && !state.isOver());
    if (cardSpriteCollection_ != nullptr) {
        cardSpriteCollection_->removeAllCards();
    }
    updateCounter(state.getCollection(me));
    // Must follow the counter: that call may show the stack and fan for a non-empty hand, and a
    // finished ranking then has to hide them again.
    updateRankingState(state.getRanking(me), state.getInstantWin(), state.getCollection(me));
    setMoney(getStoredChips(me));
    // The old floating number goes before a new one is added, so repeated refreshes don't pile
    // them up. The new one fades only while the deal is still running.
    removeChildByName(PointsLabel::kCopyName);
    showChangedPoints(getSettlement(state.getPoints(me)), !state.isOver());
}

}  // namespace rokka
