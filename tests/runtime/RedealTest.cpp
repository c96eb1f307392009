#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "../engine/DealScript.h"
#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::FaceDownRedeal;
using engine_rokka::rokka::Generator;
using engine_rokka::rokka::HandInference;
using engine_rokka::rokka::ObservedMoves;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::seedDeal;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;
using rokka_test::cards;
using rokka_test::DealScript;
using rokka_test::hands;

const char* const kTwosAndThrees = "2♠ 2♣ 2♦ 2♥ 3♠ 3♣ 3♦ 3♥ ";

// One move of a deal with what the mover faced.
struct Given {
    unsigned seat;
    Action action;
    RokkaCard toBeat;  // none when the seat led
    std::size_t index;
};

// Whether the hidden hands of `world` could have made every fold and show
// of `history` that the mover saw, replayed with the rules' own candidate
// lists: a seat's hand at a move is its hand in `world` plus every card it
// gave from that move on.
bool agreesWithHistory(const State& world, const std::vector<Given>& history, unsigned mover) {
    for (const Given& g : history) {
        const RokkaCardCollection heldNow = world.getCollection(g.seat);
        if (g.seat == mover || heldNow.isEmpty() || g.toBeat.isNone()) {
            continue;
        }
        RokkaCardCollection held = heldNow;
        for (const Given& later : history) {
            if (later.seat == g.seat && later.index >= g.index) {
                held.addCard(later.action.getCard());
            }
        }
        const Generator generator(held, g.toBeat);
        bool offered = false;
        const auto match = [&offered, &g](const RokkaCard& c) {
            offered = offered || c == g.action.getCard();
        };
        if (g.action.getType() == Action::Type::Thiep) {
            generator.findThiepCard(match);
        } else if (g.action.getType() == Action::Type::Trung) {
            generator.findTrungCard(match);
        } else {
            continue;
        }
        if (!offered) {
            return false;
        }
    }
    return true;
}

// Seat 0 wins round 1 with A♠, seat 1 round 2 with K♥ and round 3 with A♣,
// seat 2 round 4 with K♦; seats 3 to 5 fold all four rounds (guc tung).
// Round 5: seat 2 leads 9♣, seat 0 cannot beat and shows 7♠ (it keeps J♥),
// seat 1 cannot beat and must show the lower of 8♦ and Q♦.
class ShownDeal : public ::testing::Test {
protected:
    ShownDeal()
        : deal(hands("A♠ 4♥ 6♦ 8♥ 7♠ J♥", "9♠ K♥ A♣ 5♦ 8♦ Q♦", "7♣ 10♥ J♠ K♦ 9♣ Q♥",
                     "4♠ 5♣ 7♦ 5♥ K♠ K♣", "5♠ 6♣ 9♦ 6♥ Q♠ Q♣", "6♠ 8♣ 10♦ 7♥ 10♠ J♣")) {}

    // Moves of the script, also kept as a history the oracle can replay.
    void give(Action::Type type, const char* name) {
        const bool leads = deal.state.isNew() || deal.state.isNewRound();
        history.push_back({deal.state.getNextPlayerIndex(), Action(type, rokka_test::card(name)),
                           leads ? RokkaCard::none() : deal.state.getLastCardWinRound(),
                           history.size()});
        deal.move(type, name);
    }
    void play(const char* name) { give(Action::Type::Play, name); }
    void thiep(const char* name) { give(Action::Type::Thiep, name); }
    void trung(const char* name) { give(Action::Type::Trung, name); }

    void playToRoundFive() {
        play("A♠");
        for (const char* c : {"9♠", "7♣", "4♠", "5♠", "6♠"}) {
            thiep(c);
        }
        play("4♥");
        play("K♥");
        for (const char* c : {"10♥", "5♣", "6♣", "8♣"}) {
            thiep(c);
        }
        play("A♣");
        for (const char* c : {"J♠", "7♦", "9♦", "10♦", "6♦"}) {
            thiep(c);
        }
        play("5♦");
        play("K♦");
        for (const char* c : {"5♥", "6♥", "7♥", "8♥"}) {
            thiep(c);
        }
    }

    DealScript deal;
    std::vector<Given> history;
};

TEST_F(ShownDeal, FoldsAndLosingShowsRuleCardsOut) {
    struct Case {
        unsigned mover;
        unsigned seat;
        const char* excluded;  // besides every two and three
    };
    // Folds: 7♦ rules out the lower diamonds, 4♠ nothing more; plays and
    // leads rule out nothing. A losing show rules out the cards that beat
    // the winning card and the lower cards of its own suit.
    const Case roundFive[] = {
        {1, 0, "4♦ 5♦ 4♥ 5♥ 6♥ 7♥ 4♠ 5♠ 6♠ 10♣ J♣ Q♣ K♣ A♣"},
        {1, 2, "4♣ 5♣ 6♣ 4♥ 5♥ 6♥ 7♥ 8♥ 9♥ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ 10♠"},
        {1, 3, "4♣ 4♦ 5♦ 6♦ 4♥"},
        {1, 4, "4♠ 4♣ 5♣ 4♦ 5♦ 6♦ 7♦ 8♦ 4♥ 5♥"},
        {1, 5, "4♠ 5♠ 4♣ 5♣ 6♣ 7♣ 4♦ 5♦ 6♦ 7♦ 8♦ 9♦ 4♥ 5♥ 6♥"},
    };
    const Case roundSix[] = {
        {2, 0, "4♦ 5♦ 4♥ 5♥ 6♥ 7♥ 4♠ 5♠ 6♠ 10♣ J♣ Q♣ K♣ A♣"},
        {2, 1, "4♠ 5♠ 6♠ 7♠ 8♠ 4♦ 5♦ 6♦ 7♦ 10♣ J♣ Q♣ K♣ A♣"},
    };
    playToRoundFive();
    ASSERT_EQ(deal.state.getRound(), 5u);
    // Round 5's leader shows anything: nothing more about seat 2.
    trung("9♣");
    EXPECT_EQ(deal.legal(), "TRUNG:7♠, TRUNG:J♥");
    trung("7♠");
    EXPECT_EQ(deal.legal(), "TRUNG:8♦");
    const auto check = [this](const Case& c) {
        ASSERT_EQ(deal.state.getNextPlayerIndex(), c.mover);
        const HandInference inference = HandInference::fromState(deal.state);
        EXPECT_EQ(inference.excluded(c.seat), cards(std::string(kTwosAndThrees) + c.excluded))
            << "seat " << c.seat << " seen by seat " << c.mover;
        EXPECT_TRUE(inference.excluded(c.mover).isEmpty());
        EXPECT_TRUE(inference.allows(deal.state));
        EXPECT_TRUE(agreesWithHistory(deal.state, history, c.mover));
    };
    for (const Case& c : roundFive) {
        check(c);
    }
    trung("8♦");
    ASSERT_EQ(deal.state.getRound(), 6u);
    for (const Case& c : roundSix) {
        check(c);
    }
}

TEST(HandInference, ForcedCardsAndBeatingCards) {
    struct Case {
        const char* card;
        const char* forcedBefore;
        const char* beating;
    };
    const Case table[] = {
        {"2♠", "", "3♠ 4♠ 5♠ 6♠ 7♠ 8♠ 9♠ 10♠ J♠ Q♠ K♠ A♠"},
        {"2♥", "2♠ 2♣ 2♦", "3♥ 4♥ 5♥ 6♥ 7♥ 8♥ 9♥ 10♥ J♥ Q♥ K♥ A♥"},
        {"3♦", "2♠ 2♣ 2♦ 2♥ 3♠ 3♣", "4♦ 5♦ 6♦ 7♦ 8♦ 9♦ 10♦ J♦ Q♦ K♦ A♦"},
        {"7♦", "2♠ 2♣ 2♦ 2♥ 3♠ 3♣ 3♦ 3♥ 4♦ 5♦ 6♦", "8♦ 9♦ 10♦ J♦ Q♦ K♦ A♦"},
        {"A♣", "2♠ 2♣ 2♦ 2♥ 3♠ 3♣ 3♦ 3♥ 4♣ 5♣ 6♣ 7♣ 8♣ 9♣ 10♣ J♣ Q♣ K♣", ""},
    };
    for (const Case& c : table) {
        EXPECT_EQ(HandInference::forcedBefore(rokka_test::card(c.card)), cards(c.forcedBefore))
            << c.card;
        EXPECT_EQ(HandInference::beating(rokka_test::card(c.card)), cards(c.beating)) << c.card;
    }
}

// Random deals with their histories, stopped at random moments.
struct Position {
    State state;
    std::vector<Given> history;
};

std::vector<Position> randomPositions(unsigned deals, unsigned seed) {
    std::vector<Position> positions;
    std::mt19937 pick(seed);
    for (unsigned d = 0; d < deals; ++d) {
        // Seeded deals: the dealer's aid follows the wall clock and, within
        // one second, would hand every deal the same hand.
        StateBuilder builder;
        seedDeal(builder, seed, d);
        State state = builder.build();
        state.checkInstantWin(state.getNextPlayerIndex());
        std::vector<Given> history;
        while (!state.isOver()) {
            if (pick() % 2 == 0) {
                positions.push_back({state, history});
            }
            const auto moves = state.getActions();
            const Action action = moves[pick() % moves.size()];
            const bool leads = state.isNew() || state.isNewRound();
            history.push_back({state.getNextPlayerIndex(), action,
                               leads ? RokkaCard::none() : state.getLastCardWinRound(),
                               history.size()});
            state.applyAction(action);
        }
    }
    return positions;
}

// On random positions the real hands agree with everything the inference
// rules out and with the folds and shows of the record, the moves rebuilt
// from the public record are the hidden seats' moves as made, and the
// inference does restrict what a re-deal may give.
TEST(HandInference, TheRealHandsAgreeWithTheFoldsAndShows) {
    unsigned restricted = 0;
    for (const Position& p : randomPositions(120, 17)) {
        const unsigned mover = p.state.getNextPlayerIndex();
        const HandInference inference = HandInference::fromState(p.state);
        ASSERT_TRUE(inference.allows(p.state));
        ASSERT_TRUE(agreesWithHistory(p.state, p.history, mover));
        const ObservedMoves observed = ObservedMoves::fromState(p.state);
        unsigned seen = 0;
        for (const Given& g : p.history) {
            seen += g.seat != mover && !p.state.getCollection(g.seat).isEmpty() &&
                            g.action.getType() != Action::Type::Xo
                        ? 1
                        : 0;
        }
        ASSERT_EQ(observed.size(), seen);
        RokkaCardCollection pool;
        for (unsigned seat = 0; seat < 6; ++seat) {
            if (seat != mover) {
                pool = pool | p.state.getCollection(seat);
            }
        }
        bool restricts = false;
        for (unsigned seat = 0; seat < 6; ++seat) {
            restricts = restricts || !(inference.excluded(seat) & pool).isEmpty();
        }
        restricted += restricts ? 1 : 0;
    }
    EXPECT_GT(restricted, 100u);
}

// Whether every fold of a hidden seat in `world` (its own fold cards, which
// a face-down re-deal changes) was a fold candidate of that seat's hand at
// the time, rebuilt from the world: its hand now and every card it gave from
// that fold on.
bool foldsAgree(const State& world, const std::vector<Given>& history, unsigned mover) {
    std::array<unsigned, 6> moves{};
    for (const Given& g : history) {
        const unsigned j = moves[g.seat]++;
        const auto& player = world.getPlayerState(g.seat);
        if (g.seat == mover || g.action.getType() != Action::Type::Thiep) {
            continue;
        }
        const RokkaCard folded = player.played_n_thieped_card_collection[j];
        if (!player.thieped_card_collection.contains(folded)) {
            return false;
        }
        RokkaCardCollection held = player.collection;
        for (std::size_t k = j; k < player.played_n_thieped_card_collection.size(); ++k) {
            held.addCard(player.played_n_thieped_card_collection[k]);
        }
        for (RokkaCard shown : {player.trung_card, player.xo_card}) {
            if (!shown.isNone()) {
                held.addCard(shown);
            }
        }
        bool offered = false;
        Generator(held, g.toBeat).findThiepCard([&](const RokkaCard& c) {
            offered = offered || c == folded;
        });
        if (!offered) {
            return false;
        }
    }
    return true;
}

// Every card the mover has seen: its own, and every card given face up.
RokkaCardCollection seenBy(const State& state, unsigned mover) {
    RokkaCardCollection seen = state.getPlayerState(mover).getDealtCollection();
    for (unsigned seat = 0; seat < 6; ++seat) {
        const auto& player = state.getPlayerState(seat);
        seen = seen | player.played_card_collection;
        for (RokkaCard shown : {player.trung_card, player.xo_card}) {
            if (!shown.isNone()) {
                seen.addCard(shown);
            }
        }
    }
    return seen;
}

TEST(FaceDownRedeal, FoldsAreDealtAgainAmongTheCandidatesOfTheirTime) {
    FaceDownRedeal::seedThisThread(29);
    const std::uint64_t fallbacks = FaceDownRedeal::fallbackCount();
    unsigned draws = 0;
    unsigned foldsMoved = 0;
    unsigned neverDealtUsed = 0;
    for (const Position& p : randomPositions(80, 29)) {
        const unsigned mover = p.state.getNextPlayerIndex();
        ASSERT_TRUE(foldsAgree(p.state, p.history, mover));
        const RokkaCardCollection seen = seenBy(p.state, mover);
        RokkaCardCollection dealtBefore;
        for (unsigned seat = 0; seat < 6; ++seat) {
            dealtBefore = dealtBefore | p.state.getPlayerState(seat).getDealtCollection();
        }
        for (int draw = 0; draw < 10; ++draw) {
            const std::uint64_t gaveUp = FaceDownRedeal::fallbackCount();
            const State world = FaceDownRedeal::redeal(p.state);
            ++draws;
            // A deal that gave up on the folds is still a deal of unseen cards.
            if (FaceDownRedeal::fallbackCount() == gaveUp) {
                ASSERT_TRUE(foldsAgree(world, p.history, mover));
                ASSERT_TRUE(HandInference::fromState(p.state, false).allows(world));
            }
            for (unsigned seat = 0; seat < 6; ++seat) {
                const auto& before = p.state.getPlayerState(seat);
                const auto& after = world.getPlayerState(seat);
                ASSERT_EQ(after.collection.count(), before.collection.count());
                ASSERT_EQ(after.thieped_card_collection.count(),
                          before.thieped_card_collection.count());
                ASSERT_EQ(after.played_card_collection, before.played_card_collection);
                ASSERT_EQ(after.trung_card, before.trung_card);
                if (seat == mover) {
                    ASSERT_EQ(after, before);
                } else {
                    // Only cards the mover has not seen, never-dealt ones too.
                    const RokkaCardCollection unseen =
                        after.collection | after.thieped_card_collection;
                    ASSERT_TRUE((unseen & seen).isEmpty());
                    neverDealtUsed += (unseen - dealtBefore).isEmpty() ? 0 : 1;
                    foldsMoved +=
                        after.thieped_card_collection != before.thieped_card_collection ? 1 : 0;
                }
            }
            ASSERT_EQ(world.getActions(), p.state.getActions());
        }
    }
    // Giving up is rare.
    EXPECT_LE((FaceDownRedeal::fallbackCount() - fallbacks) * 100, draws);
    EXPECT_GT(foldsMoved, 100u);
    EXPECT_GT(neverDealtUsed, 100u);
}

}  // namespace
