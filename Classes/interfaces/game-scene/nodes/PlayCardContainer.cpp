/*
 * Deals hands as one long tagged action sequence that launches a card, waits the gap and launches
 * the next. Each launched card flies on its own sprite and reports to the seats when its flight
 * ends. The sequence then removes the pile, waits, tells the seats the deal is finished and calls
 * the caller's callback.
 */
#include "interfaces/game-scene/nodes/PlayCardContainer.h"

#include <algorithm>

#include "adapter/CardPlayer.h"
#include "interfaces/game-scene/nodes/CardSprite.h"
#include "interfaces/game-scene/nodes/SeatAudio.h"
#include "platform/actions/Actions.h"

namespace rokka {

namespace {
constexpr int kDealTag = 0x0DEA1;
constexpr float kPileScale = 0.6f;
}  // namespace

platform::RefPtr<PlayCardContainer> PlayCardContainer::create() {
    return platform::createInitialized<PlayCardContainer>();
}

void PlayCardContainer::onExit() {
    listeners_.clear();
    Widget::onExit();
}

// Stopping the tagged sequence also drops its last step, so neither onDealingCardFinished nor the
// done callback runs for a deal cut short here.
void PlayCardContainer::clear() {
    stopActionByTag(kDealTag);
    removeAllChildren();
    dealing_ = false;
}

void PlayCardContainer::dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands,
                                  float flight, float gap) {
    verify();
    clear();
    auto& seats = players();
    // This sorts the list behind players() in place, so the new order outlasts the call. With
    // indices 0 to 3 and firstPlayer 2 the rotation gives 2, 3, 0, 1; if no seat has that index,
    // the deal starts at the lowest one.
    std::stable_sort(seats.begin(), seats.end(), [](CardPlayer* a, CardPlayer* b) {
        return a->getPlayerIndex() < b->getPlayerIndex();
    });
    auto first = std::find_if(seats.begin(), seats.end(), [firstPlayer](CardPlayer* seat) {
        return seat->getPlayerIndex() == firstPlayer;
    });
    if (first != seats.end()) {
        std::rotate(seats.begin(), first, seats.end());
    }

    // Per seat its cards, dealt from the back: lowest first.
    std::vector<std::vector<Card>> undealt;
    for (CardPlayer* seat : seats) {
        std::vector<Card> cards;
        const unsigned index = seat->getPlayerIndex();
        // A seat beyond the end of hands keeps an empty entry, so undealt stays parallel to seats.
        if (index < hands.size()) {
            for (Card card : hands[index].getCards<64>()) {
                cards.push_back(card);
            }
        }
        std::reverse(cards.begin(), cards.end());
        undealt.push_back(std::move(cards));
    }

    notify([](CardPlayer* seat) { seat->onDealingCardStarted(); });

    platform::RefPtr<CardSprite> pile = CardSprite::getSprite();
    if (pile) {
        pile->setState(CardState::FaceDown);
        pile->setScale(kPileScale);
        addChild(pile, 0);
    }
    playSeatEffect(SoundEffect::ChiaBai);

    std::vector<platform::RefPtr<platform::FiniteTimeAction>> steps;
    int z = 100;
    // The loop ends at the first seat that has run out of cards, so hands must be of equal size to
    // be dealt in full.
    for (std::size_t i = 0; !seats.empty() && !undealt[i].empty(); i = (i + 1) % seats.size()) {
        CardPlayer* seat = seats[i];
        const Card card = undealt[i].back();
        undealt[i].pop_back();
        steps.push_back(platform::CallFunc::create(
            [this, seat, card, z, flight] { dealOne(seat, card, z, flight); }));
        steps.push_back(platform::DelayTime::create(gap));
        // Later cards fly beneath earlier ones: 52 cards would take 100 down to 49, still above
        // the pile at 0.
        --z;
    }
    // Dropping the last gap makes the pile vanish as the last card leaves it. With no cards at all
    // the closing steps still run, so done is called even for an empty deal.
    if (!steps.empty()) {
        steps.pop_back();
    }
    CardSprite* pileSprite = pile.get();
    steps.push_back(platform::CallFunc::create([this, pileSprite] {
        if (pileSprite != nullptr && pileSprite->getParent() == this) {
            removeChild(pileSprite);
        }
    }));
    steps.push_back(platform::DelayTime::create(std::max(1.0f, flight - gap)));
    steps.push_back(platform::CallFunc::create([this, done = std::move(done)] {
        // Cleared before the callbacks, so a seat or done that asks isDealing() gets false and may
        // start another deal.
        dealing_ = false;
        notify([](CardPlayer* seat) { seat->onDealingCardFinished(); });
        if (done) {
            done();
        }
    }));
    dealing_ = true;
    auto sequence = platform::Sequence::create(steps);
    sequence->setTag(kDealTag);
    runAction(sequence.get());
}

void PlayCardContainer::dealOne(CardPlayer* seat, Card card, int z, float flight) {
    platform::RefPtr<CardSprite> sprite = CardSprite::getSprite();
    if (!sprite) {
        return;
    }
    sprite->setState(CardState::FaceDown);
    sprite->setScale(kPileScale);
    addChild(sprite, z);
    // The seat's position is converted into this node's space because the flying sprite is a child
    // of this node.
    const platform::Vec2 target = convertToNodeSpace(seat->getDealingPosition());
    const unsigned index = seat->getPlayerIndex();
    CardSprite* flying = sprite.get();
    // The card moves and makes one turn during the whole flight and fades in its last fifth: a 0.5
    // second flight waits 0.4 and fades for 0.1.
    sprite->runAction(
        platform::Sequence::create(
            platform::Spawn::create(
                platform::MoveTo::create(flight, target), platform::RotateBy::create(flight, 360),
                platform::Sequence::create(platform::DelayTime::create(0.8f * flight),
                                           platform::FadeOut::create(0.2f * flight))),
            platform::CallFunc::create([this, index, card, flying] {
                notify([index, card](CardPlayer* each) { each->onCardDealt(index, card); });
                // The extra reference keeps the sprite alive through recycling and removal, since
                // it is still used after the first of the two.
                platform::RefPtr<CardSprite> keep(flying);
                CardSprite::recycleSprite(flying);
                flying->removeFromParent();
            }))
            .get());
}

}  // namespace rokka
