/*
 * Checks the card deck protocol by dealing a full set of hands through a deck that finishes before
 * its call returns. The test registers six seats, and the deck tells them of the start, then of
 * each card, then of the finish, before it runs the callback. The seats share one journal, so the
 * order of their notices can be compared across seats. A second deal, after the seats are cleared,
 * covers an empty table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RokkaFixtures.h"
#include "engine/rokka/CardDeckProtocol.h"

namespace {

using engine_rokka::core::Transformation;
using engine_rokka::rokka::CardDeckProtocol;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;

// A seat that notes what the deck tells it.
class NotingSeat final : public engine_rokka::rokka::CardPlayerProtocol {
public:
    NotingSeat(unsigned index, std::vector<std::string>& journal) : journal_(journal) {
        setPlayerIndex(index);
    }
    void onDealingCardStarted() override { journal_.push_back(tag() + " start"); }
    void onDealingCardFinished() override { journal_.push_back(tag() + " finish"); }
    Transformation getCardTransformation(RokkaCard) const override { return {}; }
    // Each seat hears of every card dealt, so it keeps only those addressed to its own index.
    void onCardDealt(unsigned seat, RokkaCard card) override {
        if (seat == getPlayerIndex()) {
            hand.addCard(card);
        }
    }
    RokkaCardCollection hand;

private:
    std::string tag() const { return "seat " + std::to_string(getPlayerIndex()); }
    std::vector<std::string>& journal_;
};

// A deck without animation, as a headless table deals: one card per seat
// round the table from the first player, lowest card first.
class InstantDeck final : public CardDeckProtocol {
public:
    void addPlayer(Player* seat) override { seats_.push_back(seat); }
    void clearAllPlayers() override { seats_.clear(); }
    void dealCards(DoneCallback done, unsigned firstPlayer, const Hands& hands) override {
        std::vector<Player*> order = seats_;
        std::stable_sort(order.begin(), order.end(), [](Player* a, Player* b) {
            return a->getPlayerIndex() < b->getPlayerIndex();
        });
        auto first = std::find_if(order.begin(), order.end(), [firstPlayer](Player* s) {
            return s->getPlayerIndex() == firstPlayer;
        });
        // With no seat of that index, or no seats at all, the order stays sorted by index.
        if (first != order.end()) {
            std::rotate(order.begin(), first, order.end());
        }
        for (Player* seat : order) {
            seat->onDealingCardStarted();
        }
        // Cards are taken from a copy, since the caller's hands are const and are compared with
        // the seats' afterwards.
        Hands left = hands;
        // Ends after a full pass that deals nothing, so hands of unequal size are dealt out too:
        // an empty one is merely skipped.
        for (bool dealt = true; dealt;) {
            dealt = false;
            for (Player* seat : order) {
                RokkaCardCollection& hand = left.at(seat->getPlayerIndex());
                if (hand.isEmpty()) {
                    continue;
                }
                const RokkaCard card = hand.getLowestCard();
                hand.removeCard(card);
                for (Player* s : order) {
                    s->onCardDealt(seat->getPlayerIndex(), card);
                }
                dealt = true;
            }
        }
        for (Player* seat : order) {
            seat->onDealingCardFinished();
        }
        done();
    }

private:
    std::vector<Player*> seats_;
};

// The driver's side of a deal: seats register through the protocol and each
// ends up holding the hand of its index from the state being dealt.
TEST(CardDeckProtocol, SeatsRegisterAndReceiveTheirHands) {
    std::vector<std::string> journal;
    std::vector<NotingSeat> seats;
    seats.reserve(6);
    for (unsigned i = 0; i < 6; ++i) {
        seats.emplace_back(i, journal);
    }

    InstantDeck deck;
    CardDeckProtocol& protocol = deck;
    // The deck keeps raw pointers into the vector, so seats are registered only once it is filled;
    // growing it later could leave them dangling.
    for (auto& seat : seats) {
        protocol.addPlayer(&seat);
    }

    const State state(3, runtime_test::fullDealHands());
    Hands hands;
    for (unsigned i = 0; i < 6; ++i) {
        hands[i] = state.getCollection(i);
    }
    int doneRuns = 0;
    protocol.dealCards([&] { ++doneRuns; }, state.getNextPlayerIndex(), hands);

    EXPECT_EQ(doneRuns, 1);
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_EQ(seats[i].hand, hands[i]) << "seat " << i;
    }
    // Six starts and six finishes; a wrong count stops the test before front and back are read.
    // From seat 3 the order is 3, 4, 5, 0, 1, 2, so seat 2 finishes last.
    ASSERT_EQ(journal.size(), 12u);
    EXPECT_EQ(journal.front(), "seat 3 start") << "the first player is told first";
    EXPECT_EQ(journal.back(), "seat 2 finish");

    protocol.clearAllPlayers();
    journal.clear();
    // Without seats nobody is notified, yet the callback still runs, taking the count to 2.
    protocol.dealCards([&] { ++doneRuns; }, 0, hands);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(doneRuns, 2);
}

}  // namespace
