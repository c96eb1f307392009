/*
 * Runs the seat of the player at this device: it shows the hand, turns touches and key steps into
 * a selected card, and offers the buttons that are legal for that card. A button press only sends
 * a command; the hand changes when the matching event, such as onPlayed or onTrung, comes back.
 * The flag myTurn_ and the selected sprite drive the buttons, the arrow and the dimming of cards,
 * so they must be set before those are refreshed. onRefresh rebuilds the same picture from a whole
 * state, for example after an undo.
 */
#include "interfaces/game-scene/nodes/UserPlayer.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUNodeUtils.h"
#include "components/DataItems.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/State.h"
#include "interfaces/game-scene/nodes/AiPlayer.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/FinishingAnimation.h"
#include "interfaces/game-scene/nodes/PointsLabel.h"
#include "interfaces/game-scene/nodes/SeatAudio.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/scene/Director.h"

namespace rokka {

using engine_rokka::rokka::Action;

namespace {

constexpr const char* kSource = "Classes/interfaces/game-scene/nodes/UserPlayer";

float windowWidth() {
    return platform::Director::getInstance()->getVisibleSize().width;
}

// How far the window's left edge lies left of where the layout drew it: the
// layout is drawn for the design width, and a wider window reaches further.
float leftEdgeShift() {
    const float design = platform::Director::getInstance()->getDesignResolutionSize().width;
    // A window 1200 wide over a design of 960 gives 120. A narrower window gives a negative shift,
    // which moves the nodes to the right, and a missing design width gives none.
    return design > 0 ? (windowWidth() - design) / 2 : 0;
}

void setShown(platform::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

platform::RefPtr<UserPlayer> UserPlayer::create() {
    return platform::createInitialized<UserPlayer>();
}

bool UserPlayer::init() {
    if (!Widget::init()) {
        return false;
    }
    // The index must be set before onEnter, which registers the seat under it.
    setPlayerIndex(0);
    touchListener_ = platform::TouchListener::create();
    // Touches are not swallowed, so the buttons and other nodes still receive a touch that also
    // hits a card.
    touchListener_->setSwallowTouches(false);
    // Touches count only during a deal: onNewGame turns the listener on, onGameOver turns it off,
    // and onRefresh follows the state.
    touchListener_->setEnabled(false);
    // The selection is complete on touch down, so returning false declines the rest of the
    // gesture.
    touchListener_->onTouchBegan = [this](platform::Touch& touch, platform::Event&) {
        handleTouch(touch.getLocation());
        return false;
    };
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    return true;
}

UserPlayer::~UserPlayer() {
    // onExit makes the same call, so unregisterEvents can run twice for one seat; this one covers
    // a seat destroyed without leaving a scene.
    unregisterEvents();
}

void UserPlayer::onEnter() {
    Widget::onEnter();
    getControllerManager().setPlayer(getPlayerIndex(), this);
}

void UserPlayer::onExit() {
    // Undoes onEnter in reverse: the seat withdraws from the manager and drops its events before
    // the base class leaves the scene.
    getControllerManager().resetPlayer(getPlayerIndex(), this);
    unregisterEvents();
    Widget::onExit();
}

bool UserPlayer::onAssignMember(platform::Ref* target, const std::string& name,
                                platform::Node* node) {
    // Members are bound only when this seat owns the layout; names meant for another owner are
    // refused.
    if (target != this) {
        return false;
    }
    ZU_ASSIGN_MEMBER(name, node, btnDanh_);
    ZU_ASSIGN_MEMBER(name, node, btnThiep_);
    ZU_ASSIGN_MEMBER(name, node, btnTrung_);
    ZU_ASSIGN_MEMBER(name, node, btnCup_);
    ZU_ASSIGN_MEMBER(name, node, sprTrungXoCup_);
    ZU_ASSIGN_MEMBER(name, node, sprChayAce_);
    ZU_ASSIGN_MEMBER(name, node, cardSpriteCollection_);
    ZU_ASSIGN_MEMBER(name, node, avatarSprite_);
    ZU_ASSIGN_MEMBER(name, node, pointsLabel_);
    ZU_ASSIGN_MEMBER(name, node, emotionContainer_);
    ZU_ASSIGN_MEMBER(name, node, finishingAnimation_);
    return false;
}

platform::ClickHandler UserPlayer::onResolveMenuItemSelector(platform::Ref* target,
                                                             const std::string& selector) {
    if (target != this) {
        return {};
    }
    ZU_RESOLVE_HANDLER(selector, "onPlayButtonPressed",
                       zu::bindClick(this, &UserPlayer::onPlayButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onThiepButtonPressed",
                       zu::bindClick(this, &UserPlayer::onThiepButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onTrungButtonPressed",
                       zu::bindClick(this, &UserPlayer::onTrungButtonPressed));
    ZU_RESOLVE_HANDLER(selector, "onCupButtonPressed",
                       zu::bindClick(this, &UserPlayer::onCupButtonPressed));
    return {};
}

void UserPlayer::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    setPositionType(PositionType::Percent);
    // Places the seat at the middle of the bottom edge; show() later switches to absolute points
    // for its slide.
    setPositionPercent({0.5f, 0});
    if (cardSpriteCollection_ != nullptr) {
        cardSpriteCollection_->setMaxWidth(0.94f * windowWidth());
        cardSpriteCollection_->setMaxDelta(50);
        cardSpriteCollection_->setHalfWidthShift(true);
        // The layout's scale is kept because onTrung sets the scale to 1; onNewGame and onRefresh
        // restore it from here.
        handScale_ = cardSpriteCollection_->getScale();
    }
    setShown(pointsLabel_, false);
    setShown(sprTrungXoCup_, false);
    setShown(sprChayAce_, false);
    setShown(avatarSprite_, true);
    // The avatar, its badges and the chip change keep to the window's left
    // edge, whatever its width; the hand and the buttons keep to the middle.
    const float shift = leftEdgeShift();
    // With a shift of 120, a node at x = -400 goes to -520. The shift is relative to the current
    // position, so running this twice on the same nodes would move them twice.
    for (platform::Node* node : std::initializer_list<platform::Node*>{
             avatarSprite_, finishingAnimation_, pointsLabel_, sprChayAce_, emotionContainer_}) {
        if (node != nullptr) {
            node->setPositionX(node->getPositionX() - shift);
        }
    }
    // One step above the thrown items, so a throw passes behind the buttons and the finishing
    // animation.
    for (platform::Node* node : std::initializer_list<platform::Node*>{
             btnDanh_, btnThiep_, btnTrung_, btnCup_, finishingAnimation_}) {
        if (node != nullptr) {
            node->setLocalZOrder(kThrownItemZOrder + 1);
        }
    }
    layoutButtons();
    hideButtons();
}

void UserPlayer::addThrownItem(platform::Node* item) {
    if (item != nullptr) {
        addChild(item, kThrownItemZOrder);
    }
}

// Picks the point above the avatar from which a thrown item comes down, in world coordinates. The
// x lies left of the thiep button by the clearance, but not left of the portrait's right edge. If
// the portrait ends at 150 and the button starts at 200, a clearance of 30 gives 170, while one of
// 60 would give 140 and so 150 is used.
platform::Vec2 UserPlayer::getThrowApproach() const {
    const platform::Vec2 target = getAvatarPosition();
    if (avatarSprite_ == nullptr || avatarSprite_->getAvatarSprite() == nullptr ||
        btnThiep_ == nullptr) {
        // Without a portrait or a button to measure, the item drops from straight above the
        // target.
        return target + platform::Vec2{0, kThrowDropHeight};
    }
    const platform::Sprite* portrait = avatarSprite_->getAvatarSprite();
    // A bounding box is in the space of the node's parent, hence the conversion through the parent
    // here. The button's box is converted through this seat, which holds only while the button is
    // its direct child.
    const platform::Rect box = portrait->getBoundingBox();
    const float portraitRight =
        portrait->getParent()->convertToWorldSpace({box.getMaxX(), box.getMinY()}).x;
    const platform::Rect button = btnThiep_->getBoundingBox();
    const float buttonLeft = convertToWorldSpace({button.getMinX(), button.getMinY()}).x;
    return {std::max(portraitRight, buttonLeft - kThrowButtonClearance),
            target.y + kThrowDropHeight};
}

// Danh and trung share the right place, thiep and cup the left one. They do not collide because
// updatePlayingState shows one pair before round 5 and the other in round 5. A window 1000 wide
// puts them at 200 and -200.
void UserPlayer::layoutButtons() {
    const float w = windowWidth();
    if (btnThiep_ != nullptr) {
        btnThiep_->setPositionX(-0.2f * w);
    }
    if (btnDanh_ != nullptr) {
        btnDanh_->setPositionX(0.2f * w);
    }
    if (btnCup_ != nullptr) {
        btnCup_->setPositionX(-0.2f * w);
    }
    if (btnTrung_ != nullptr) {
        btnTrung_->setPositionX(0.2f * w);
    }
}

void UserPlayer::show() {
    // Absolute positioning replaces the percent placement of onNodeLoaded, so the seat can start
    // 50 points below the edge and slide up to 0. The hand waves only after the slide has ended.
    setPositionType(PositionType::Absolute);
    setPosition(windowWidth() / 2, -50);
    setVisible(true);
    CardSpriteCollection* hand = cardSpriteCollection_;
    runAction(platform::Sequence::create(
                  platform::EaseAction::create(platform::MoveBy::create(0.1f, {0, 50}).get(),
                                               platform::EaseCurve::ElasticOut, 1.0f),
                  platform::CallFunc::create([hand] {
                      if (hand != nullptr) {
                          hand->playWavingAnimation();
                      }
                  }))
                  .get());
}

void UserPlayer::hide() {
    setVisible(false);
}

platform::Vec2 UserPlayer::getDealingPosition() const {
    const platform::Size size = getContentSize();
    const platform::Vec2 anchor = getAnchorPoint();
    // The anchor as a point in the seat's own space: a size of 200 by 100 with anchor (0.5, 0)
    // gives (100, 0) before the conversion to world space.
    return convertToWorldSpace({size.width * anchor.x, size.height * anchor.y});
}

// Uses the separate bottom seat's avatar when there is one, then the seat's own avatar, and last
// the dealing position, so callers get a usable point even with no avatar loaded.
platform::Vec2 UserPlayer::getAvatarPosition() const {
    if (bottomSeat_ != nullptr) {
        return bottomSeat_->getAvatarPosition();
    }
    if (avatarSprite_ != nullptr && avatarSprite_->getParent() != nullptr) {
        return avatarSprite_->getParent()->convertToWorldSpace(avatarSprite_->getPosition());
    }
    return getDealingPosition();
}

engine_rokka::core::Transformation UserPlayer::getCardTransformation(Card card) const {
    if (cardSpriteCollection_ != nullptr) {
        const auto& sprites = cardSpriteCollection_->getCardSprites();
        // The search runs from the back, so of two sprites with the same card the later one wins.
        // A card without a sprite falls through to the base class.
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
            if ((*it)->getCard() == card) {
                return (*it)->getTransformation();
            }
        }
    }
    return CardPlayer::getCardTransformation(card);
}

// A change of zero shows nothing. The flag fade is passed on; onRefresh clears it once the deal is
// over.
void UserPlayer::showChangedPoints(std::int64_t change, bool fade) {
    if (change != 0 && pointsLabel_ != nullptr) {
        pointsLabel_->floatCopyOver(*this, change, true, fade);
    }
}

void UserPlayer::onDealingCardStarted() {
    removeChildByName(PointsLabel::kCopyName);
}

void UserPlayer::selectCard(CardSprite* sprite, float duration, float distance) {
    // A card that is already selected must not be raised a second time.
    if (sprite == nullptr || sprite->isSelected()) {
        return;
    }
    // The order matters: updatePlayingState looks up the selected card to enable the buttons, and
    // the arrow then looks at which buttons are usable.
    sprite->setState(CardState::Selected);
    updatePlayingState(myTurn_);
    if (indicatorWanted_) {
        updateActionIndicator(true);
    }
    if (duration > 0) {
        sprite->runAction(platform::MoveBy::create(duration, {0, distance}).get());
    }
}

// Mirrors selectCard, with the same order of steps. The distance must match the one used to
// select, or the card does not return to its old height.
void UserPlayer::unselectCard(CardSprite* sprite, float duration, float distance) {
    if (sprite == nullptr || !sprite->isSelected()) {
        return;
    }
    sprite->setState(CardState::FaceUp);
    updatePlayingState(myTurn_);
    if (indicatorWanted_) {
        updateActionIndicator(true);
    }
    if (duration > 0) {
        sprite->runAction(platform::MoveBy::create(duration, {0, -distance}).get());
    }
}

void UserPlayer::setCardSelected(CardSprite* sprite, bool selected, float duration,
                                 float distance) {
    if (selected) {
        selectCard(sprite, duration, distance);
    } else {
        unselectCard(sprite, duration, distance);
    }
}

CardSprite* UserPlayer::getSelectedCardSprite() const {
    if (cardSpriteCollection_ == nullptr) {
        return nullptr;
    }
    const auto selected = cardSpriteCollection_->getSelectedCardSprites();
    // Two cards can be selected for a moment, since handleTouch selects the new one before it
    // unselects the old. Each unselectCard refreshes the buttons again, so they end up matching
    // the one that remains.
    return selected.empty() ? nullptr : selected.back();
}

// Asks the rules' move sets whether this seat may make this move now. With no state, on another
// player's turn or after the end, nothing is legal.
bool UserPlayer::isLegal(Action::Type type, Card card) const {
    const State* state = getCurrentState();
    if (state == nullptr || state->getNextPlayerIndex() != getPlayerIndex() || state->isOver()) {
        return false;
    }
    const State::MoveSets moves = state->getMoveSets(getPlayerIndex());
    // The move sets are masks with one bit per card value: value 5 tests bit 32. The value must
    // stay below 64 for the shift to be valid.
    const std::uint64_t bit = std::uint64_t{1} << card.getValue();
    if (type == Action::Type::Thiep) {
        // Thieps have a mask of their own; the other mask holds moves of a single type, so for
        // those the type must match too.
        return (moves.thieps & bit) != 0;
    }
    return moves.type == type && (moves.cards & bit) != 0;
}

void UserPlayer::hideButtons() {
    for (zu::ButtonEx* button : {btnDanh_, btnThiep_, btnTrung_, btnCup_}) {
        setShown(button, false);
    }
}

void UserPlayer::updatePlayingState(bool myTurn) {
    // Hiding first means that each early return below leaves no button on screen.
    hideButtons();
    const State* state = getCurrentState();
    if (!myTurn || state == nullptr) {
        return;
    }
    const unsigned round = state->getRound();
    // Round 6 needs no choice from the player: takeTurn calls xoBai by itself.
    if (round == 6) {
        return;
    }
    const bool newRound = state->isNewRound();
    CardSprite* selected = getSelectedCardSprite();
    auto enable = [](zu::ButtonEx* button, bool shown, bool enabled) {
        if (button == nullptr) {
            return;
        }
        button->setVisible(shown);
        button->setEnabled(enabled);
    };
    // Each button is enabled only for a legal move of its kind: the rules do
    // not validate, so an illegal command would corrupt the deal.
    if (round < 5) {
        // Danh stays visible but disabled until a playable card is selected. Thiep is hidden for
        // the leader of a round and otherwise enabled by its own legality check.
        const bool canPlayCard = selected != nullptr && verifyCardPlay(selected->getCard()) &&
                                 isLegal(Action::Type::Play, selected->getCard());
        const bool canThiep =
            selected != nullptr && !newRound && isLegal(Action::Type::Thiep, selected->getCard());
        enable(btnDanh_, true, canPlayCard);
        enable(btnThiep_, !newRound, canThiep);
        return;
    }
    // From here the round is 5. Cup and trung are the same command, so just one of them is enabled
    // for a card: a legal card that passes verifyCardPlay enables cup when following, but trung
    // when leading, where cup is hidden.
    const bool legalTrung =
        selected != nullptr && isLegal(Action::Type::Trung, selected->getCard());
    const bool canCup = legalTrung && !newRound && verifyCardPlay(selected->getCard());
    enable(btnCup_, !newRound, canCup);
    enable(btnTrung_, true, legalTrung && !canCup);
}

// Gathers the cards of the legal moves whatever their kind, so a card that can only be folded
// counts as legal too. Empty when it is not this seat's turn, when the deal is over and from round
// 6 on.
UserPlayer::Collection UserPlayer::getLegalCards() const {
    Collection legal;
    const State* state = getCurrentState();
    if (state == nullptr || state->isOver() || state->getRound() >= 6 ||
        state->getNextPlayerIndex() != getPlayerIndex()) {
        return legal;
    }
    for (const Action& move : state->getLegalMoves(getPlayerIndex())) {
        legal.addCard(move.getCard());
    }
    return legal;
}

void UserPlayer::markLegalCards() {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    // With nothing legal to mark, such as on another player's turn, the whole hand is lit instead
    // of dimmed.
    const bool marking = myTurn_ && !getLegalCards().isEmpty();
    const Collection legal = marking ? getLegalCards() : Collection();
    for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
        const bool lit = !marking || legal.contains(sprite->getCard());
        sprite->setColor(lit ? kLitCard : kDimmedCard);
    }
}

// Tells whether some card in the hand passes verifyCardPlay. The arrow uses it to choose between
// playing and folding while no card is selected.
bool UserPlayer::canPlay() const {
    if (cardSpriteCollection_ == nullptr) {
        return false;
    }
    for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
        if (verifyCardPlay(sprite->getCard())) {
            return true;
        }
    }
    return false;
}

void UserPlayer::updateActionIndicator(bool show) {
    // The wish is remembered apart from the arrow's visibility, so selecting or unselecting a card
    // can move the arrow, hide it or bring it back during the turn.
    indicatorWanted_ = show;
    if (!show) {
        setShown(actionIndicator_.get(), false);
        return;
    }
    const State* state = getCurrentState();
    const unsigned round = state != nullptr ? state->getRound() : 0;
    auto usable = [](zu::ButtonEx* button) {
        return button != nullptr && button->isVisible() && button->isEnabled();
    };
    zu::ButtonEx* target = nullptr;
    if (getSelectedCardSprite() != nullptr) {
        // The button of the selected card's move, or none: an arrow over a
        // button the card cannot use would point at a dead end.
        const std::array<zu::ButtonEx*, 2> buttons =
            round == 5 ? std::array{btnCup_, btnTrung_} : std::array{btnDanh_, btnThiep_};
        // The first usable button wins, so a card that can be both played and folded gets the
        // arrow over danh. After round 5 no button is taken.
        for (zu::ButtonEx* button : buttons) {
            if (target == nullptr && round <= 5 && usable(button)) {
                target = button;
            }
        }
    } else if (round == 5) {
        // With no card selected the buttons are still disabled, so the hand decides: the arrow
        // points at the button the player will need once a fitting card is chosen.
        target = canPlay() ? btnCup_ : btnTrung_;
    } else if (round < 5) {
        target = canPlay() ? btnDanh_ : btnThiep_;
    }
    if (target == nullptr) {
        setShown(actionIndicator_.get(), false);
        return;
    }
    if (!actionIndicator_) {
        // The arrow is created on first use and then reused, with its endless blinking. If the
        // frame is not found, the next call tries again.
        actionIndicator_ = platform::Sprite::createWithSpriteFrameName("indicator-arrow.png");
        if (!actionIndicator_) {
            return;
        }
        actionIndicator_->setScale(1.5f);
        actionIndicator_->runAction(platform::RepeatForever::create(
                                        platform::Sequence::create(platform::FadeIn::create(0.5f),
                                                                   platform::FadeOut::create(0.5f))
                                            .get())
                                        .get());
        addChild(actionIndicator_, 10);
    }
    actionIndicator_->setVisible(true);
    // The arrow is a child of this seat, so the button's position can be used directly; it stands
    // 30 points higher.
    actionIndicator_->setPosition(target->getPosition() + platform::Vec2{0, 30});
}

// Makes the round 6 move without the player. The rules' collection, not the sprites, says what is
// still held, and an empty hand sends nothing.
void UserPlayer::xoBai() {
    const State* state = getCurrentState();
    if (state == nullptr || cardSpriteCollection_ == nullptr) {
        return;
    }
    const Collection hand = state->getCollection(getPlayerIndex());
    if (hand.isEmpty()) {
        return;
    }
    // Only sprites of cards still in the hand count: after a trung the shown
    // card stays on the pile, and after a refresh one sprite may be all.
    CardSprite* chosen = nullptr;
    int candidates = 0;
    for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
        if (candidates == 2) {
            break;
        }
        if (!hand.contains(sprite->getCard())) {
            continue;
        }
        ++candidates;
        // Of the first two sprites still in hand, the one lying lower is taken: local z-orders 3
        // and 1 choose the second. On a tie the first stays.
        if (chosen == nullptr || sprite->getLocalZOrder() < chosen->getLocalZOrder()) {
            chosen = sprite.get();
        }
    }
    // When no sprite matches the hand, its lowest card is used, so the move is still made.
    xo(chosen != nullptr ? chosen->getCard() : hand.getLowestCard());
}

void UserPlayer::updateCardSpriteCollection(Collection cards) {
    if (cardSpriteCollection_ == nullptr) {
        return;
    }
    cardSpriteCollection_->setCardCollection(cards);
    cardSpriteCollection_->rearrange(0, CardSpriteCollection::getDefaultCardComparator(), true);
}

void UserPlayer::updateRankingState(PlayerRanking ranking, InstantWin instantWin) {
    if (finishingAnimation_ == nullptr) {
        return;
    }
    // The unfinished case is needed because a refresh can step back from a finished deal, and the
    // old result must then disappear.
    if (ranking == PlayerRanking::Unfinished) {
        finishingAnimation_->setVisible(false);
        return;
    }
    finishingAnimation_->setVisible(true);
    finishingAnimation_->setRanking(ranking, instantWin);
}

// Selects the touched card and unselects the others; touching the selected card again unselects
// it. A touch that hits no card leaves the selection alone.
void UserPlayer::handleTouch(platform::Vec2 worldPoint) {
    if (!zu::isActuallyVisible(this) || cardSpriteCollection_ == nullptr) {
        return;
    }
    const auto sprites = cardSpriteCollection_->getCardSprites();
    touched_.assign(sprites.size(), false);
    // Runs from the last sprite to the first, so where cards overlap the later one takes the
    // touch, and the return below keeps it to one card. The index is unsigned, hence the test
    // before the decrement; an empty hand skips the loop.
    for (std::size_t k = sprites.size(); k-- > 0;) {
        CardSprite* sprite = sprites[k].get();
        // Testing in the sprite's own space keeps the hit area right when the card is scaled or
        // rotated.
        const platform::Vec2 local = sprite->convertToNodeSpace(worldPoint);
        const platform::Size size = sprite->getContentSize();
        if (!platform::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            continue;
        }
        playSeatEffect(SoundEffect::ButtonClick);
        touched_[k] = true;
        setCardSelected(sprite, !sprite->isSelected(), kSelectDuration, kSelectDistance);
        for (std::size_t other = 0; other < sprites.size(); ++other) {
            if (other != k) {
                unselectCard(sprites[other].get(), kSelectDuration, kSelectDistance);
            }
        }
        return;
    }
}

// Moves the selection by step through the hand, wrapping at both ends. If several cards are
// selected, it counts from the last of them.
void UserPlayer::selectNextCard(int step) {
    if (!zu::isActuallyVisible(this) || cardSpriteCollection_ == nullptr) {
        return;
    }
    const auto sprites = cardSpriteCollection_->getCardSprites();
    if (sprites.empty()) {
        return;
    }
    const auto count = static_cast<int>(sprites.size());
    int at = -1;
    for (int k = 0; k < count; ++k) {
        if (sprites[static_cast<std::size_t>(k)]->isSelected()) {
            at = k;
        }
    }
    // Adding count before the second remainder keeps the index from going negative: in a hand of
    // 5, step -1 from 0 gives 4, and step 1 from 4 gives 0. With nothing selected, a positive step
    // starts at the first card and any other at the last.
    const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
    playSeatEffect(SoundEffect::ButtonClick);
    for (int k = 0; k < count; ++k) {
        CardSprite* sprite = sprites[static_cast<std::size_t>(k)].get();
        if (k == next) {
            selectCard(sprite, kSelectDuration, kSelectDistance);
        } else {
            unselectCard(sprite, kSelectDuration, kSelectDistance);
        }
    }
}

// Makes the first available move for the selected card, selecting one if needed. Selecting updates
// the buttons at once, so the checks below already see the result. Folding comes last, used only
// when the card cannot be played, cupped or laid as trung. A false result can still leave a card
// newly selected.
bool UserPlayer::playDefaultMove() {
    if (getSelectedCardSprite() == nullptr) {
        selectNextCard(1);
    }
    const auto usable = [](const zu::ButtonEx* button) {
        return button != nullptr && zu::isActuallyVisible(button) && button->isEnabled();
    };
    if (usable(btnDanh_)) {
        onPlayButtonPressed();
    } else if (usable(btnCup_)) {
        onCupButtonPressed();
    } else if (usable(btnTrung_)) {
        onTrungButtonPressed();
    } else if (usable(btnThiep_)) {
        onThiepButtonPressed();
    } else {
        return false;
    }
    return true;
}

bool UserPlayer::foldSelectedCard() {
    // The button is enabled only while a card that may be folded is selected, so no separate check
    // of the selection is needed.
    if (btnThiep_ == nullptr || !zu::isActuallyVisible(btnThiep_) || !btnThiep_->isEnabled()) {
        return false;
    }
    onThiepButtonPressed();
    return true;
}

// Ends the turn on screen. The flag must be cleared first, because markLegalCards reads it to
// light the whole hand again. Turning the arrow off also clears the wish, so later taps do not
// bring it back.
void UserPlayer::afterMove() {
    myTurn_ = false;
    hideButtons();
    updateActionIndicator(false);
    markLegalCards();
}

// Removes the card before rearranging, so the remaining cards close the gap, and then ends the
// turn.
void UserPlayer::leaveHand(Card card) {
    if (cardSpriteCollection_ != nullptr) {
        cardSpriteCollection_->removeCard(card);
        cardSpriteCollection_->rearrange(0.5f, CardSpriteCollection::getDefaultCardComparator(),
                                         true);
    }
    afterMove();
}

// Sends the play only; the card leaves the hand in onPlayed. The click sounds even with no card
// selected, in which case nothing is sent.
void UserPlayer::onPlayButtonPressed() {
    playSeatEffect(SoundEffect::ButtonClick);
    CardSprite* selected = getSelectedCardSprite();
    if (selected == nullptr) {
        return;
    }
    if (!verifyCardPlay(selected->getCard())) {
        platform::log::error("%s function:%s line:%d", kSource, "playSelectedCardSprite", __LINE__);
    }
    play(selected->getCard());
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
    }
}

void UserPlayer::onThiepButtonPressed() {
    playSeatEffect(SoundEffect::ButtonClick);
    if (CardSprite* selected = getSelectedCardSprite()) {
        thiep(selected->getCard());
    }
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
    }
}

void UserPlayer::onTrungButtonPressed() {
    playSeatEffect(SoundEffect::ButtonClick);
    if (CardSprite* selected = getSelectedCardSprite()) {
        trung(selected->getCard());
    }
    if (avatarSprite_ != nullptr) {
        avatarSprite_->hideBorder();
    }
}

void UserPlayer::onCupButtonPressed() {
    // The same command as trung: the rules decide whether the card cups.
    onTrungButtonPressed();
}

void UserPlayer::registerEvents() {
    CardPlayer::registerEvents();
    // The finished handler is added on top of the common ones; its event arrives in onFinished.
    addFinishedHandler();
}

void UserPlayer::onNewGame(const Hands& hands) {
    beginDeal();
    if (cardSpriteCollection_ != nullptr) {
        // The last deal may have ended as a pile, with no spread and a scale of 1, so both are
        // restored before the new cards are laid out. The width is read again in case the window
        // has changed.
        cardSpriteCollection_->setMaxWidth(0.94f * windowWidth());
        cardSpriteCollection_->setMaxDelta(50);
        cardSpriteCollection_->setScale(handScale_);
    }
    myTurn_ = false;
    touchListener_->setEnabled(true);
    updateCardSpriteCollection(hands[getPlayerIndex()]);
    hideButtons();
    updateActionIndicator(false);
    setShown(finishingAnimation_, false);
    setShown(sprTrungXoCup_, false);
    setShown(sprChayAce_, false);
    setMoney(getStoredChips(getPlayerIndex()));
    removeChildByName(PointsLabel::kCopyName);
    if (cardSpriteCollection_ != nullptr) {
        // Must come after updateCardSpriteCollection, so that it reaches the sprites of the new
        // hand and clears any selection or dimming from the last deal.
        for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
            sprite->setState(CardState::FaceUp);
            sprite->setColor(platform::Color3B{255, 255, 255});
        }
    }
}

// Shared by leading and following. In round 6 the flag is cleared before xoBai sends the move, so
// neither the buttons nor the marking treat it as the player's choice.
void UserPlayer::takeTurn(unsigned round) {
    if (round == 6) {
        myTurn_ = false;
        xoBai();
    } else {
        myTurn_ = true;
        if (avatarSprite_ != nullptr) {
            avatarSprite_->showBorder(AvatarSprite::BorderGlow::Still);
        }
    }
    updatePlayingState(myTurn_);
    markLegalCards();
}

void UserPlayer::onLeadRound(const State& state) {
    takeTurn(state.getRound());
    // Any card may lead a round: the arrow has nothing to point at.
    updateActionIndicator(false);
}

void UserPlayer::onTurn(unsigned round) {
    takeTurn(round);
    // Follows takeTurn, which sets both the flag and the buttons the arrow depends on; in round 6
    // the flag is false and the arrow stays hidden.
    updateActionIndicator(myTurn_);
    playSeatEffect(SoundEffect::ToiLuot);
}

void UserPlayer::onPlayed(Card card, Collection) {
    leaveHand(card);
    playCardPlayedEffects(card.getValue());
}

void UserPlayer::onThiep(Card card, Collection) {
    leaveHand(card);
    playSeatEffect(SoundEffect::DownCards);
}

void UserPlayer::onTrung(Card card, Collection, bool) {
    if (cardSpriteCollection_ != nullptr) {
        // Turns the hand into a pile: no spread, full scale, and the trung card on top. The top
        // card is set after the rearrange, which orders the cards by the comparator.
        cardSpriteCollection_->setMaxDelta(0);
        cardSpriteCollection_->rearrange(0, CardSpriteCollection::getDefaultCardComparator(), true);
        cardSpriteCollection_->setTopCard(card);
        cardSpriteCollection_->setScale(1);
        for (const auto& sprite : cardSpriteCollection_->getCardSprites()) {
            sprite->removeAllChildren();
        }
    }
    ShowTrungText(card.getSuit());
    playSeatEffect(SoundEffect::DownCardsSoft);
    // Calls afterMove directly, not leaveHand, because the card stays visible on the pile. xoBai
    // skips it later by checking the hand in the state.
    afterMove();
}

void UserPlayer::onGameOver() {
    // Touches stop first, so no card can be selected once the deal is over.
    touchListener_->setEnabled(false);
    afterMove();
    CardPlayer::onGameOver();
}

void UserPlayer::onRefresh(const State& state) {
    const unsigned me = getPlayerIndex();
    // The turn is worked out from the state alone, since after an undo the flag from earlier
    // events may no longer hold.
    myTurn_ = state.getNextPlayerIndex() == me && !state.isOver();
    touchListener_->setEnabled(!state.isOver());
    setShown(sprTrungXoCup_, false);
    // An undo may step back over the trung: the hand spreads again.
    if (cardSpriteCollection_ != nullptr) {
        const bool pile = !state.getPlayerState(me).trung_card.isNone();
        // A laid trung card gives a spread of 0 and a scale of 1; without one the hand returns to
        // 50 and the layout's scale. This is set before the cards are laid out again below.
        cardSpriteCollection_->setMaxDelta(pile ? 0 : 50);
        cardSpriteCollection_->setScale(pile ? 1 : handScale_);
    }
    updateCardSpriteCollection(state.getCollection(me));
    updatePlayingState(myTurn_);
    // As in onLeadRound, the leader of a round gets no arrow. The buttons have to be updated
    // before this call.
    updateActionIndicator(myTurn_ && !state.isNewRound());
    markLegalCards();
    updateRankingState(state.getRanking(me), state.getInstantWin(me));
    setMoney(getStoredChips(me));
    // The chips of a deal are settled at its end only; a refresh
    // (after every undo and redo) shows the change without crediting it.
    removeChildByName(PointsLabel::kCopyName);
    showChangedPoints(getSettlement(state.getPoints(me)), !state.isOver());
}

void UserPlayer::onFinished(PlayerRanking ranking, InstantWin instantWin, Collection) {
    lastRanking_ = ranking;
    updateRankingState(ranking, instantWin);
    // Won and ToiTrang get the winning sound; the other rankings get the losing one.
    playSeatEffect(ranking == PlayerRanking::Won || ranking == PlayerRanking::ToiTrang
                       ? SoundEffect::Win
                       : SoundEffect::Thua);
    setMoney(getStoredChips(getPlayerIndex()));
}

}  // namespace rokka
