/*
 * Connects a seat to the rules engine in both directions. Engine events arrive through the
 * listeners added in registerEvents, which pass them to the seat's handlers, most after comparing
 * the seat index; moves and searches go out through the controller. At game over the final points
 * become a chip change, which is stored and then shown. Avatar, badge, card row and controller may
 * each be missing, and the code checks for null before using them.
 */
#include "adapter/CardPlayer.h"

#include <algorithm>
#include <array>

#include "common/DealSettlement.h"

#include "common/Money.h"
#include "components/DataItems.h"
#include "engine/rokka/RokkaController.h"
#include "engine/rokka/State.h"
#include "interfaces/game-scene/nodes/AvatarSprite.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "interfaces/game-scene/nodes/SeatAudio.h"
#include "platform/actions/Actions.h"
#include "platform/base/FrameProbe.h"
#include "platform/sprites/Sprite.h"

namespace rokka {

using engine_rokka::rokka::RokkaController;
namespace command = engine_rokka::rokka::command;
namespace engine = engine_rokka::rokka;

namespace {

// The phase is looked up once at load and reused by every think call.
const platform::FrameProbe::Phase kSearchStartPhase = platform::FrameProbe::phase("search_start");

// The suit's order, 0 to 3, picks the part of the frame name; at() throws for an order outside
// that range. Order 2 gives "ro", so the trung badge becomes "ico-trungro.png".
const char* suitName(CardPlayer::CardSuit suit) {
    static constexpr std::array<const char*, 4> names{"bich", "chuon", "ro", "co"};
    return names.at(suit.getOrder());
}

}  // namespace

void CardPlayer::setProfile(const PlayerProfile& profile) {
    // The base class stores the copy first, so a seat without an avatar still has its profile.
    PlayerProtocol::setProfile(profile);
    if (AvatarSprite* avatar = getAvatar()) {
        avatar->setProfile(profile);
    }
}

// Changes the display only; the stored chips are altered in onPointsChanged.
void CardPlayer::setMoney(std::int64_t chips) {
    if (AvatarSprite* avatar = getAvatar()) {
        avatar->setMoney(chips);
    }
}

void CardPlayer::ShowActionTrungXoCup(const std::string& frame) {
    platform::Sprite* badge = getActionBadge();
    if (badge == nullptr) {
        return;
    }
    badge->setSpriteFrame(frame);
    badge->setVisible(true);
}

void CardPlayer::registerEvents() {
    auto& list = getListenerList();
    // New game and refresh concern the whole table, so they reach the handler without a seat
    // check, as does game over.
    list.addListener<engine::NewGameListener>(
        [this](unsigned, const Hands& hands) { onNewGame(hands); }, 0);
    list.addListener<engine::NewRoundListener>(
        [this](const State& state) {
            // The state names the player to move next, who at the start of a round is the one
            // leading it.
            if (state.getNextPlayerIndex() == getPlayerIndex()) {
                onLeadRound(state);
            }
        },
        0);
    list.addListener<engine::NextTurnListener>(
        [this](unsigned round, unsigned seat, Collection, Card) {
            if (seat == getPlayerIndex()) {
                onTurn(round);
            }
        },
        0);
    list.addListener<engine::PlayListener>(
        [this](unsigned seat, Card card, Collection remaining, bool) {
            if (seat == getPlayerIndex()) {
                onPlayed(card, remaining);
            }
        },
        0);
    list.addListener<engine::ThiepListener>(
        [this](unsigned seat, Card card, Collection remaining) {
            if (seat == getPlayerIndex()) {
                onThiep(card, remaining);
            }
        },
        0);
    list.addListener<engine::TrungListener>(
        [this](unsigned seat, Card card, Collection remaining, bool takesLead) {
            if (seat == getPlayerIndex()) {
                onTrung(card, remaining, takesLead);
            }
        },
        0);
    list.addListener<engine::XoListener>(
        [this](unsigned seat, Card card) {
            if (seat == getPlayerIndex()) {
                onXo(card);
            }
        },
        0);
    // Before round 5 a cupped card lies in the trick area, not with the seat.
    list.addListener<engine::CupListener>(
        [this](unsigned round, unsigned seat, Card card, unsigned) {
            if (round >= 5 && seat == getPlayerIndex()) {
                onCupped(card);
            }
        },
        0);
    list.addListener<engine::GameOverListener>([this] { onGameOver(); }, 1);
    list.addListener<engine::RefreshListener>([this](const State& state) { onRefresh(state); }, 0);
    registered_ = true;
}

// Independent of registerEvents and of registered_, so a seat can listen for its result alone.
void CardPlayer::addFinishedHandler() {
    if (finishedHandlerAdded_) {
        return;
    }
    finishedHandlerAdded_ = true;
    getListenerList().addListener<engine::FinishListener>(
        [this](unsigned seat, PlayerRanking ranking, InstantWin instantWin, Collection cards) {
            if (seat == getPlayerIndex()) {
                onFinished(ranking, instantWin, cards);
            }
        },
        0);
}

void CardPlayer::unregisterEvents() {
    // Clearing the list drops the result handler too, so both flags are reset; if
    // finishedHandlerAdded_ stayed set, addFinishedHandler would return early and the result would
    // never be heard again.
    getListenerList().clear();
    registered_ = false;
    finishedHandlerAdded_ = false;
}

void CardPlayer::onXo(Card card) {
    if (CardSpriteCollection* row = getCardSpriteCollection()) {
        if (CardSprite* sprite = row->getCard(card)) {
            // The content size is unscaled, so the vertical scale turns it into the drawn height.
            // A card 200 high at scale 0.5 rises 0.42 x 200 x 0.5 = 42 units.
            const float rise = 0.42f * sprite->getContentSize().height * sprite->getScaleY();
            sprite->runAction(platform::MoveBy::create(0.2f, {0, rise}).get());
        }
    }
    // The badge and the sound do not depend on the sprite, so they come even when the row or the
    // card is not there.
    ShowXoText(card.getSuit());
    playSeatEffect(SoundEffect::DownCardsSoft);
}

void CardPlayer::onCupped(Card card) {
    CardSpriteCollection* row = getCardSpriteCollection();
    if (row == nullptr) {
        return;
    }
    if (CardSprite* sprite = row->getCard(card)) {
        sprite->unBigHighLight();
    }
}

// The visual cleanup comes first and does not need a state; settling is skipped when no controller
// or state is available.
void CardPlayer::onGameOver() {
    if (platform::Sprite* badge = getActionBadge()) {
        badge->setVisible(false);
    }
    if (AvatarSprite* avatar = getAvatar()) {
        avatar->hideBorder();
    }
    if (const State* state = getCurrentState()) {
        onPointsChanged(getPlayerIndex(), state->getPoints(getPlayerIndex()));
    }
}

// The base seat has no card layout and returns a default transformation for any card; a seat that
// draws cards overrides this.
engine_rokka::core::Transformation CardPlayer::getCardTransformation(Card) const {
    return {};
}

std::string CardPlayer::trungFrameName(CardSuit suit) {
    return std::string("ico-trung") + suitName(suit) + ".png";
}
std::string CardPlayer::xoFrameName(CardSuit suit) {
    return std::string("ico-xo") + suitName(suit) + ".png";
}
std::string CardPlayer::cupFrameName(CardSuit suit) {
    return std::string("ico-cup") + suitName(suit) + ".png";
}

void CardPlayer::ShowTrungText(CardSuit suit) {
    // The term is set before the badge is looked up, so it changes even for a seat that has no
    // badge.
    actionBadgeTerm_ = "glossary_trung";
    ShowActionTrungXoCup(trungFrameName(suit));
}
void CardPlayer::ShowXoText(CardSuit suit) {
    actionBadgeTerm_ = "glossary_xo";
    ShowActionTrungXoCup(xoFrameName(suit));
}
void CardPlayer::ShowCupText(CardSuit suit) {
    actionBadgeTerm_ = "glossary_cup";
    ShowActionTrungXoCup(cupFrameName(suit));
}

std::int64_t CardPlayer::getChangedMoney(std::int64_t points) const {
    return DealSettlement::ofPoints(points);
}

// Settles the deal by difference, so repeated ends do not pay twice. A first end worth +300
// credits 300; seeing it again credits 0; after an undo, an end worth -100 credits -100 - 300 =
// -400, leaving the deal at -100 in total. beginDeal must run before the next deal, or its result
// would be measured against this one.
void CardPlayer::onPointsChanged(unsigned player, std::int64_t points) {
    if (player != getPlayerIndex()) {
        return;
    }
    const std::int64_t change = getSettlement(points);
    const std::int64_t credit = settledDeal_ ? change - settledChange_ : change;
    settledDeal_ = true;
    settledChange_ = change;
    if (credit != 0) {
        // The stored amount is changed first and then read back, so the avatar shows what is
        // actually stored.
        zu::getAndSet<data::Chips>([credit](std::int64_t& chips) { chips += credit; }, player);
        setMoney(getStoredChips(player));
    }
    // Shows the deal's whole change, not the credited difference, and does so even when nothing
    // was credited.
    showChangedPoints(change, false);
}

std::int64_t CardPlayer::getSettlement(std::int64_t points) const {
    return DealSettlement::credited(getPlayerIndex(), getChangedMoney(points));
}

std::int64_t CardPlayer::getStoredChips(unsigned player) {
    return zu::get<data::Chips>(player);
}

// Null when there is no controller or it is of another kind. The callers below rely on this:
// commands and think then do nothing, and the queries return false or an empty list.
RokkaController* CardPlayer::getController() const {
    return dynamic_cast<RokkaController*>(getControllerManager().getController());
}

const engine_rokka::rokka::State* CardPlayer::getCurrentState() const {
    RokkaController* controller = getController();
    return controller != nullptr ? controller->getCurrentState() : nullptr;
}

// The command carries just the card, not this seat's index. The same holds for thiep, trung and
// xo.
void CardPlayer::play(Card card) {
    if (RokkaController* controller = getController()) {
        controller->processCommand(command::Play(card));
    }
}

void CardPlayer::thiep(Card card) {
    if (RokkaController* controller = getController()) {
        controller->processCommand(command::Thiep(card));
    }
}

void CardPlayer::trung(Card card) {
    if (RokkaController* controller = getController()) {
        controller->processCommand(command::Trung(card));
    }
}

void CardPlayer::xo(Card card) {
    if (RokkaController* controller = getController()) {
        controller->processCommand(command::XoBai(card));
    }
}

void CardPlayer::think() {
    // The scope measures until think returns, so it covers the controller call and nothing after
    // it.
    platform::FrameProbe::Scope timed(kSearchStartPhase);
    if (RokkaController* controller = getController()) {
        controller->think(getPlayerIndex(), waitingMs_, thinkingMs_);
    }
}

bool CardPlayer::verifyCardPlay(Card card) const {
    RokkaController* controller = getController();
    return controller != nullptr && controller->verifyCardPlay(card);
}

// An empty list can also mean that there is no current state, not only that the seat has no move.
std::vector<engine_rokka::rokka::Action> CardPlayer::getLegalMoves() const {
    const engine_rokka::rokka::State* state = getCurrentState();
    if (state == nullptr) {
        return {};
    }
    return state->getLegalMoves(getPlayerIndex());
}

}  // namespace rokka
