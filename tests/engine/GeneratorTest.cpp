#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCards.h"
#include "engine/core/Description.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/Generator.h"

namespace {

using engine_rokka::rokka::Checker;
using engine_rokka::rokka::Generator;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::RokkaCard;
using rokka_test::card;
using rokka_test::cards;

template <class Find>
std::string listed(Find find) {
    std::string text;
    find([&text](const RokkaCard& c) {
        text += (text.empty() ? "" : " ") + engine_rokka::getDescription(c);
    });
    return text;
}

TEST(Checker, Beating) {
    struct Case {
        const char* a;
        const char* b;
        bool beats;
    };
    const Case cases[] = {
        {"3♠", "2♠", true},    {"2♠", "3♠", false},
        {"A♥", "K♥", true},    {"A♠", "K♥", false},  // other suits never beat
        {"10♦", "10♦", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Checker::isGreaterThan(card(c.a), card(c.b)), c.beats) << c.a << " " << c.b;
    }
    EXPECT_FALSE(Checker::isGreaterThan(card("A♥"), RokkaCard()));
    EXPECT_TRUE(Checker::isExistAce(cards("2♠ A♣")));
    EXPECT_FALSE(Checker::isExistAce(cards("2♠ K♣")));
}

TEST(Generator, Candidates) {
    struct Case {
        const char* hand;
        const char* toBeat;  // empty: nothing to beat
        const char* play;
        const char* thiep;
        const char* trung;
    };
    const Case cases[] = {
        // A held two is the only fold.
        {"2♦ 2♥ 9♠", "10♣", "", "2♦", "2♦"},
        // A held three is forced even when it would beat.
        {"3♥ 9♠ J♦", "2♥", "3♥", "3♥", "3♥"},
        // No fold from the suit that can beat.
        {"5♠ 9♠ 7♦ Q♥", "4♠", "5♠ 9♠", "7♦ Q♥", "5♠ 9♠"},
        // Round 5 without a beat: the lower of two same-suit cards, or both.
        {"8♦ K♦", "10♣", "", "8♦", "8♦"},
        {"8♦ K♠", "10♣", "", "K♠ 8♦", "8♦ K♠"},
        {"J♠ 2♥ K♦", "9♠", "J♠", "2♥", "J♠"},
        {"K♠ 4♥", "A♠", "", "K♠ 4♥", "4♥ K♠"},
        {"", "A♠", "", "", ""},
    };
    for (const Case& c : cases) {
        const Generator g(cards(c.hand), *c.toBeat ? card(c.toBeat) : RokkaCard());
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(listed([&](auto f) { g.findPlayCard(f); }), c.play);
        EXPECT_EQ(g.canPlayCard(), *c.play != 0);
        EXPECT_EQ(g.canCupCardOpponent(), *c.play != 0);
        // Fold candidates come suit by suit (♠ ♣ ♦ ♥) after the forced two/three.
        EXPECT_EQ(listed([&](auto f) { g.findThiepCard(f); }), c.thiep);
        EXPECT_EQ(listed([&](auto f) { g.findTrungCard(f); }), c.trung);
        EXPECT_EQ(listed([&](auto f) { g.findAllCard(f); }),
                  engine_rokka::getDescription(cards(c.hand)) == "empty"
                      ? ""
                      : engine_rokka::getDescription(cards(c.hand)));
    }
}

TEST(Generator, SpecialHands) {
    struct Case {
        const char* hand;
        InstantWin expected;
    };
    const Case cases[] = {
        {"2♠ 2♣ 2♦ 2♥ 3♠ 3♣", InstantWin::Foak},
        {"2♠ 5♠ 7♠ 9♠ J♠ K♠", InstantWin::AllCardSameSuit},
        {"2♠ 2♥ 3♦ 4♣ 5♥ 5♠", InstantWin::AllCardLessThan6},
        {"2♠ 2♥ 3♦ 4♣ 5♥ 6♠", InstantWin::NoInstantWin},
        {"9♠ 9♣ 9♦ 9♥", InstantWin::Foak},  // four of a kind counts at any size
        {"2♠ 5♠ 7♠ 9♠ J♠", InstantWin::NoInstantWin},
        {"2♠ 3♠ 4♠ 5♠ 6♠ 7♠", InstantWin::AllCardSameSuit},  // suit before low ranks
        {"", InstantWin::NoInstantWin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generator(cards(c.hand)).findInstantWinCombination(), c.expected) << c.hand;
    }
}

}  // namespace
