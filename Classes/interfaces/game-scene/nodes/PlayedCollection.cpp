#include "interfaces/game-scene/nodes/PlayedCollection.h"

#include <vector>

#include "Utility/NodeTransform.h"
#include "ZUBinding.h"
#include "engine/rokka/PlayerState.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateEvents.h"
#include "interfaces/game-scene/nodes/CardSpriteCollection.h"
#include "platform/actions/Actions.h"

namespace rokka {

using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::State;
namespace engine = engine_rokka::rokka;

platform::RefPtr<PlayedCollection> PlayedCollection::create() {
    return platform::createInitialized<PlayedCollection>();
}

PlayedCollection::~PlayedCollection() {
    unregisterEvents();
}

void PlayedCollection::onEnter() {
    Widget::onEnter();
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
        if (name == "playedCollection" + std::to_string(i)) {
            return zu::detail::assignMember(rows_[i], node, name, __FILE__, __func__, __LINE__);
        }
    }
    ZU_ASSIGN_MEMBER(name, node, sprCamXao_);
    return false;
}

void PlayedCollection::onNodeLoaded(platform::Node*, platform::NodeLoader*) {
    hideBadge();
    for (CardSpriteCollection* row : rows_) {
        if (row != nullptr) {
            row->setMaxDelta(kRowDelta);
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

void PlayedCollection::FlyCard(unsigned player, Card card, bool faceDown) {
    CardSpriteCollection* row = player < kRowCount ? rows_[player] : nullptr;
    if (row == nullptr) {
        return;
    }
    const CardState state = faceDown ? CardState::FaceDown : CardState::FaceUp;
    row->addCard(card, state);
    row->rearrangeX(player == 1 || player == 2);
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
    auto* seat = dynamic_cast<const engine_rokka::core::CardPlayerProtocol<Card>*>(
        getControllerManager().getPlayer(player));
    if (seat != nullptr) {
        start = seat->getCardTransformation(card);
    }
    transformNode(flyer.get(), start, 0);
    transformNode(flyer.get(), target, kFlightTime);
    flyer->runAction(platform::FadeIn::create(0.06f).get());
    flyer->runAction(platform::Sequence::create(platform::DelayTime::create(kFlightTime),
                                                platform::RemoveSelf::create())
                         .get());
    platform::RefPtr<CardSprite> keep(landed);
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
        row->rearrangeByCollection(laid);
        for (const auto& sprite : row->getCardSprites()) {
            const Card card = sprite->getCard();
            sprite->setVisible(true);
            if (seat.thieped_card_collection.contains(card)) {
                sprite->setState(CardState::FaceDown);
            } else if (seat.cupped_card_collection.contains(card)) {
                sprite->cupped();
            }
        }
        if (player == 1 || player == 2) {
            row->rearrangeX(true);
        }
    }
}

void PlayedCollection::registerEvents() {
    auto& list = getListenerList();
    list.addListener<engine::PlayListener>(
        [this](unsigned player, Card card, CardSpriteCollection::Collection, bool leads) {
            FlyCard(player, card, false);
            if (!leads || sprCamXao_ == nullptr) {
                return;
            }
            if (card.getValue() >= 48 && card.getValue() <= 51 && round_ == 1) {
                sprCamXao_->setNormalizedPosition({0.5f, 0.5f});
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
            if (round <= 4) {
                cupLastPlayedCard(player);
            }
        },
        0);
    list.addListener<engine::NewRoundListener>(
        [this](const State& state) { round_ = state.getRound(); }, 0);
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
            for (const auto& sprite : rows_[player]->getCardSprites()) {
                sprite->setState(CardState::FaceUp);
            }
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
