/*
 * Keeps a row of played cards for each seat in step with the game by listening to its events. A
 * play or thiep event adds the card to its row, lays the row out and sends a temporary sprite
 * flying to the new place, while a cup event marks the row's last card. A refresh rebuilds the
 * rows from the state without flights. Listeners are held only between onEnter and onExit, and the
 * round number they store decides whether the badge may appear.
 */
#include "interfaces/game-scene/nodes/PlayedCollection.h"

#include <algorithm>
#include <vector>

#include "Utility/NodeTransform.h"
#include "ZUBinding.h"
#include "engine/rokka/PlayerState.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Director.h"

namespace rokka {

using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::State;
namespace engine = engine_rokka::rokka;

platform::RefPtr<PlayedCollection> PlayedCollection::create() {
    return platform::createInitialized<PlayedCollection>();
}

PlayedCollection::~PlayedCollection() {
    // The listeners capture this, so they must be gone before the object is. Clearing again after
    // onExit does no harm.
    unregisterEvents();
}

void PlayedCollection::onEnter() {
    Widget::onEnter();
    // A second registration would make every play fly two cards.
    if (!registered_) {
        registerEvents();
    }
}

void PlayedCollection::onExit() {
    unregisterEvents();
    Widget::onExit();
}

bool PlayedCollection::onAssignMember(platform::Ref* target, const std::string& name,
                                      platform::Node* node) {
    if (target != this) {
        return false;
    }
    for (std::size_t i = 0; i < kRowCount; ++i) {
        // The layout names the rows playedCollection0 to playedCollection5, and the number is the
        // player index used throughout.
        if (name == "playedCollection" + std::to_string(i)) {
            return zu::detail::assignMember(rows_[i], node, name, __FILE__, __func__, __LINE__);
        }
    }
    ZU_ASSIGN_MEMBER(name, node, sprCamXao_);
    return false;
}

void PlayedCollection::onParentSizeChanged(platform::Size parentSize) {
    Widget::onParentSizeChanged(parentSize);
    // Column width follows the window, so the rows are placed anew, at once and without movement.
    for (unsigned player = 0; player < kRowCount; ++player) {
        layoutRow(player);
    }
}

void PlayedCollection::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    hideBadge();
    for (unsigned player = 0; player < kRowCount; ++player) {
        if (rows_[player] != nullptr) {
            rows_[player]->setMaxDelta(kRowDelta);
            layoutRow(player);
        }
    }
}

float PlayedCollection::columnWidth() {
    auto* director = platform::Director::getInstance();
    const float extra =
        director->getVisibleSize().width - director->getDesignResolutionSize().width;
    // A window 50 points wider than the design gives 57 + 0.27 * 50 = 70.5. Narrower windows stay
    // at 57, and growth stops at 90, about 122 points beyond the design width.
    return std::clamp(kColumnWidth + kColumnGrowth * extra, kColumnWidth, kWidestColumn);
}

// Works in two spaces: the row's own position is in this node's units, while the card places are
// in the row's units, before its scale. It first finds the natural spacing, squeezes it if the
// column is too narrow, then turns the spacing into places.
void PlayedCollection::layoutRow(unsigned player, float duration) {
    CardSpriteCollection* row = player < kRowCount ? rows_[player] : nullptr;
    if (row == nullptr) {
        return;
    }
    // Players 1 and 2 sit on the right: their rows end at the right column's
    // edge and grow leftwards; 4 and 5 fill the left column, 0 and 3 the
    // middle one from its left edge.
    const bool fromRight = player == 1 || player == 2;
    const float column = columnWidth();
    // The three columns with two gaps are centred on x = 0: at width 57 the span is 174, from -87
    // to 87.
    const float span = 3 * column + 2 * kColumnGap;
    // The scale is a divisor further down, so zero or a negative value falls back to 1.
    const float rowScale = row->getScaleX() > 0 ? row->getScaleX() : 1.0f;
    const auto& sprites = row->getCardSprites();
    const float cardWidth = sprites.empty() ? 60.0f : sprites.front()->getContentSize().width;
    // Half a scaled card is taken off the column's edge so that the outer card's side, not its
    // centre, lines up with it.
    const float halfCard = cardWidth * rowScale / 2;
    if (fromRight) {
        row->setPositionX(span / 2 - halfCard);
    } else if (player == 4 || player == 5) {
        row->setPositionX(-span / 2 + halfCard);
    } else {
        row->setPositionX(-column / 2 + halfCard);
    }
    const std::size_t n = sprites.size();
    if (n == 0) {
        return;
    }
    auto leads = [](const CardSprite& card) {
        return card.getState() == CardState::FaceUp && !card.isCupped();
    };
    // Each card's distance to the next, the last one's unused.
    std::vector<float> advance(n, 0);
    float natural = 0;
    std::size_t leaders = 0;
    // The last card is left out, even if it leads: nothing covers it, so it needs no advance.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool leader = leads(*sprites[i]);
        leaders += leader ? 1 : 0;
        advance[i] = leader ? kLeaderAdvance : kRowDelta;
        natural += advance[i];
    }
    // The last card shows its full width, so only the rest of the column is left for the advances.
    // With column 57, scale 0.5 and cards 60 wide that is 114 - 60 = 54.
    const float room = std::max(0.0f, column / rowScale - cardWidth);
    if (natural > room && n > 1) {
        const std::size_t others = n - 1 - leaders;
        // With room 54 and four cards, one leader among the first three, the natural 40 + 18 + 18
        // = 76 is too wide. The two others take 10 each, the leader gets 34, and the sum is 54
        // again.
        const float share =
            leaders > 0 ? (room - kTuckedAdvance * static_cast<float>(others)) / leaders : 0;
        const float even = room / static_cast<float>(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // True when no card leads, or when even 10 per card does not fit; then all cards share
            // the room equally. Five folded cards in 54 stand 13.5 apart.
            if (share < even) {
                advance[i] = even;
            } else {
                advance[i] = leads(*sprites[i]) ? std::min(kLeaderAdvance, share) : kTuckedAdvance;
            }
        }
    }
    float x = 0;
    std::vector<float> place(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        place[i] = x;
        x += advance[i];
    }
    const float end = place[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        CardSprite* card = sprites[i].get();
        // In the right-hand rows the places are shifted so the last card sits at 0 and the earlier
        // ones run to negative x.
        const platform::Vec2 target{fromRight ? place[i] - end : place[i], 0};
        card->setLocalZOrder(static_cast<int>(i));
        // A move still running from an earlier layout would pull the card away from its new place.
        card->stopActionByTag(kRowMoveTag);
        // The last card is always placed at once, because FlyCard reads its world position right
        // after the layout to know where to fly.
        if (duration > 0 && i + 1 < n && card->getPosition() != target) {
            auto move = platform::MoveTo::create(duration, target);
            move->setTag(kRowMoveTag);
            card->runAction(move.get());
        } else {
            card->setPosition(target);
        }
    }
}

void PlayedCollection::hideBadge() {
    if (sprCamXao_ != nullptr) {
        sprCamXao_->setVisible(false);
    }
}

void PlayedCollection::clean() {
    for (CardSpriteCollection* row : rows_) {
        if (row != nullptr) {
            row->removeAllCards();
        }
    }
    hideBadge();
}

// The real card joins the row at once but stays hidden, holding its place, while a separate sprite
// flies there from the seat. The row must be laid out before the target is read, or the flyer
// would head for the wrong spot.
void PlayedCollection::FlyCard(unsigned player, Card card, bool faceDown) {
    CardSpriteCollection* row = player < kRowCount ? rows_[player] : nullptr;
    if (row == nullptr) {
        return;
    }
    const CardState state = faceDown ? CardState::FaceDown : CardState::FaceUp;
    row->addCard(card, state);
    layoutRow(player, kFlightTime);
    CardSprite* landed = row->getLastCard();
    landed->setVisible(false);
    const engine_rokka::core::Transformation target = getWorldTransformation(landed);

    // A sprite of its own, not from the pool: it removes itself on landing.
    platform::RefPtr<CardSprite> flyer = CardSprite::create();
    flyer->setCard(card);
    flyer->setState(state);
    flyer->setOpacity(0);
    addChild(flyer, 100);

    engine_rokka::core::Transformation start;
    // A missing player, or one without this interface, gives null here, and the flight then starts
    // from the default transformation.
    auto* seat = dynamic_cast<const engine_rokka::core::CardPlayerProtocol<Card>*>(
        getControllerManager().getPlayer(player));
    if (seat != nullptr) {
        start = seat->getCardTransformation(card);
    }
    // Zero duration puts the flyer at the start at once; the next call animates it to the target.
    transformNode(flyer.get(), start, 0);
    transformNode(flyer.get(), target, kFlightTime);
    flyer->runAction(platform::FadeIn::create(0.06f).get());
    flyer->runAction(platform::Sequence::create(platform::DelayTime::create(kFlightTime),
                                                platform::RemoveSelf::create())
                         .get());
    platform::RefPtr<CardSprite> keep(landed);
    // The wait equals the flight time, so the real card appears as the flyer removes itself.
    landed->runAction(platform::Sequence::create(platform::DelayTime::create(kFlightTime),
                                                 platform::Show::create())
                          .get());
}

void PlayedCollection::cupLastPlayedCard(unsigned player) {
    CardSpriteCollection* row = player < kRowCount ? rows_[player] : nullptr;
    if (row != nullptr && row->getLastCard() != nullptr) {
        row->getLastCard()->cupped();
    }
}

void PlayedCollection::refresh(const State& state) {
    // Once the game is over the rows are not emptied first; they are only brought into line with
    // the state below.
    if (state.isOver()) {
        hideBadge();
    } else {
        clean();
    }
    for (unsigned player = 0; player < kRowCount; ++player) {
        CardSpriteCollection* row = rows_[player];
        if (row == nullptr) {
            continue;
        }
        const engine_rokka::rokka::PlayerState& seat = state.getPlayerState(player);
        std::vector<Card> laid(seat.played_n_thieped_card_collection.begin(),
                               seat.played_n_thieped_card_collection.end());
        CardSpriteCollection::Collection cards;
        for (Card card : laid) {
            cards.addCard(card);
        }
        row->setCardCollection(cards);
        // The collection says which cards the row holds, and laid gives their order, taken from
        // the state.
        row->rearrangeByCollection(laid);
        for (const auto& sprite : row->getCardSprites()) {
            const Card card = sprite->getCard();
            // A card whose flight was under way may still be hidden by FlyCard.
            sprite->setVisible(true);
            if (seat.thieped_card_collection.contains(card)) {
                sprite->setState(CardState::FaceDown);
            } else if (seat.cupped_card_collection.contains(card)) {
                sprite->cupped();
            }
        }
        layoutRow(player);
    }
}

void PlayedCollection::registerEvents() {
    auto& list = getListenerList();
    list.addListener<engine::PlayListener>(
        [this](unsigned player, Card card, CardSpriteCollection::Collection, bool leads) {
            FlyCard(player, card, false);
            // Plays that do not lead leave the badge as it is, so it stays up while the others
            // answer an early ace.
            if (!leads || sprCamXao_ == nullptr) {
                return;
            }
            // round_ comes from the new-round event and starts at 0, so no badge shows before
            // round 1 has been announced.
            if (card.getValue() >= 48 && card.getValue() <= 51 && round_ == 1) {
                // In the band below the rows, off the cards, until the
                // round line says who took the round.
                sprCamXao_->setPosition({0, -kBandDrop});
                const float height = sprCamXao_->getContentSize().height;
                // Scales the badge to the band's height: a picture 40 high gets 0.5. A height of 0
                // would divide by zero and keeps scale 1.
                sprCamXao_->setScale(height > 0 ? kBandHeight / height : 1.0f);
                sprCamXao_->setVisible(true);
            } else {
                sprCamXao_->setVisible(false);
            }
        },
        0);
    list.addListener<engine::TrungListener>(
        [this](unsigned, Card, CardSpriteCollection::Collection, bool) { hideBadge(); }, 0);
    list.addListener<engine::ThiepListener>(
        [this](unsigned player, Card card, CardSpriteCollection::Collection) {
            FlyCard(player, card, true);
        },
        0);
    list.addListener<engine::CupListener>(
        [this](unsigned round, unsigned player, Card, unsigned) {
            // Cup events after round 4 leave the cards unmarked.
            if (round <= 4) {
                cupLastPlayedCard(player);
            }
        },
        0);
    list.addListener<engine::NewRoundListener>(
        [this](const State& state) {
            round_ = state.getRound();
            if (round_ > 1) {
                hideBadge();
            }
        },
        0);
    list.addListener<engine::RefreshListener>([this](const State& state) { refresh(state); }, 0);
    list.addListener<engine::FinishListener>(
        [this](unsigned player, PlayerRanking ranking, engine_rokka::rokka::InstantWin,
               CardSpriteCollection::Collection) {
            if (player >= kRowCount || rows_[player] == nullptr) {
                return;
            }
            if (ranking != PlayerRanking::DenLang && ranking != PlayerRanking::Spared) {
                return;
            }
            // Turned-up cards may now count as leaders and want 40 instead of 18, so the row is
            // laid out again with movement.
            for (const auto& sprite : rows_[player]->getCardSprites()) {
                sprite->setState(CardState::FaceUp);
            }
            layoutRow(player, kFlightTime);
        },
        0);
    list.addListener<engine::GameOverListener>([this] { hideBadge(); }, 0);
    registered_ = true;
}

void PlayedCollection::unregisterEvents() {
    getListenerList().clear();
    registered_ = false;
}

}  // namespace rokka
