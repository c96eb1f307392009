#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "../engine/DealScript.h"
#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/HandInference.h"
#include "engine/rokka/ObservedMoves.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/StateBuilder.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::ConsistentRedeal;
using engine_rokka::rokka::FaceDownRedeal;
using engine_rokka::rokka::Generator;
using engine_rokka::rokka::HandInference;
using engine_rokka::rokka::ObservedMoves;
using engine_rokka::rokka::OpponentModel;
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

TEST(ObservedMoves, ALeadOfTheLowestCardIsLikelierUnderTheSmallCardModel) {
    // Seat 0 leads 9♠, its lowest card; seat 1 (to move) weighs worlds.
    DealScript deal(hands("9♠ 10♥ J♣ Q♦ K♠ A♥", "4♠ 6♣ 8♦ 10♠ Q♣ K♥", "5♠ 7♣ 9♦ J♠ K♣ A♦",
                          "4♣ 6♦ 8♥ 10♣ Q♠ A♣", "5♣ 7♦ 9♥ J♦ K♦ A♠", "4♦ 6♥ 8♠ 10♦ Q♥ J♥"));
    deal.play("9♠");
    const ObservedMoves observed = ObservedMoves::fromState(deal.state);
    ASSERT_EQ(observed.size(), 1u);
    auto held = deal.state.getCollections();
    struct Case {
        double share;
        const char* seatZero;  // its hidden hand in the weighed world
        double likelihood;
    };
    const Case table[] = {
        {0.0, "10♥ J♣ Q♦ K♠ A♥", 1.0 / 6},
        {0.5, "10♥ J♣ Q♦ K♠ A♥", 0.5 / 6 + 0.5},
        {1.0, "10♥ J♣ Q♦ K♠ A♥", 1.0},
        // Holding 4♣, seat 0 would have led it under the model.
        {0.5, "4♣ J♣ Q♦ K♠ A♥", 0.5 / 6},
        {1.0, "4♣ J♣ Q♦ K♠ A♥", 0.0},
    };
    for (const Case& c : table) {
        held[0] = cards(c.seatZero);
        EXPECT_NEAR(observed.likelihood(held, c.share), c.likelihood, 1e-12)
            << c.share << " " << c.seatZero;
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

TEST(ConsistentRedeal, EveryRedealCouldHaveMadeTheFoldsAndShows) {
    const std::uint64_t fallbacks = ConsistentRedeal::fallbackCount();
    unsigned restricted = 0;
    for (const Position& p : randomPositions(120, 17)) {
        const unsigned mover = p.state.getNextPlayerIndex();
        const HandInference inference = HandInference::fromState(p.state);
        // The real hands always agree: nothing is ruled out that could be held.
        ASSERT_TRUE(inference.allows(p.state));
        ASSERT_TRUE(agreesWithHistory(p.state, p.history, mover));
        // The moves rebuilt from the public record are the hidden seats'
        // moves as made, each legal against the card it really faced: the
        // real hands make them with a likelihood above 0 at any share.
        const ObservedMoves observed = ObservedMoves::fromState(p.state);
        unsigned seen = 0;
        for (const Given& g : p.history) {
            seen += g.seat != mover && !p.state.getCollection(g.seat).isEmpty() &&
                            g.action.getType() != Action::Type::Xo
                        ? 1
                        : 0;
        }
        ASSERT_EQ(observed.size(), seen);
        const auto held = p.state.getCollections();
        ASSERT_GT(observed.likelihood(held, 0.0), 0.0);
        ASSERT_GT(observed.likelihood(held, 0.9), 0.0);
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
        for (int draw = 0; draw < 20; ++draw) {
            // Weighed or not, every world agrees with the table.
            const State world =
                ConsistentRedeal::redeal(p.state, OpponentModel{0.5, draw % 2 == 0 ? 1u : 8u});
            ASSERT_TRUE(agreesWithHistory(world, p.history, mover));
            ASSERT_TRUE(inference.allows(world));
            RokkaCardCollection dealt;
            for (unsigned seat = 0; seat < 6; ++seat) {
                ASSERT_EQ(world.getCollection(seat).count(), p.state.getCollection(seat).count());
                if (seat != mover) {
                    dealt = dealt | world.getCollection(seat);
                }
            }
            ASSERT_EQ(dealt, pool);
            ASSERT_EQ(world.getCollection(mover), p.state.getCollection(mover));
            ASSERT_EQ(world.getActions(), p.state.getActions());
        }
    }
    // Real deals never leave the re-deal without an agreeing deal, and the
    // positions did restrict it.
    EXPECT_EQ(ConsistentRedeal::fallbackCount(), fallbacks);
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

TEST_F(ShownDeal, DrawsAreUniformAmongTheAgreeingDeals) {
    // Seat 1 to show in round 5: seats 0 and 2 hide one card, seats 3 to 5
    // two each, and their folds and shows restrict where the eight go.
    playToRoundFive();
    trung("9♣");
    trung("7♠");
    const State& state = deal.state;
    const unsigned mover = state.getNextPlayerIndex();
    std::vector<unsigned> seats;
    std::vector<RokkaCard> pool;
    for (unsigned seat = 0; seat < 6; ++seat) {
        if (seat != mover) {
            seats.push_back(seat);
            for (RokkaCard c : state.getCollection(seat).getCards<6>()) {
                pool.push_back(c);
            }
        }
    }
    ASSERT_EQ(pool.size(), 8u);

    // Every deal of those cards in the seats' sizes, kept when the rules'
    // candidate lists could have made the table's folds and shows.
    using Deal = std::array<std::uint64_t, 6>;
    std::map<Deal, unsigned> agreeing;
    std::vector<unsigned> owner(pool.size());
    const auto enumerate = [&](auto&& self, std::size_t k) -> void {
        if (k == pool.size()) {
            State world = state;
            Deal key{};
            for (std::size_t i = 0; i < pool.size(); ++i) {
                key[owner[i]] |= std::uint64_t{1} << pool[i].getValue();
            }
            for (unsigned seat : seats) {
                if (RokkaCardCollection(key[seat]).count() != state.getCollection(seat).count()) {
                    return;
                }
                world.setCollection(seat, RokkaCardCollection(key[seat]));
            }
            if (agreesWithHistory(world, history, mover)) {
                agreeing.emplace(key, 0);
            }
            return;
        }
        for (unsigned seat : seats) {
            owner[k] = seat;
            self(self, k + 1);
        }
    };
    enumerate(enumerate, 0);
    ASSERT_GT(agreeing.size(), 10u);
    // 8! / (2! 2! 2!) deals in all; the folds and shows rule many out.
    ASSERT_LT(agreeing.size(), 5040u);

    ConsistentRedeal::seedThisThread(17);
    const unsigned perDeal = 40;
    const unsigned draws = perDeal * static_cast<unsigned>(agreeing.size());
    for (unsigned d = 0; d < draws; ++d) {
        const State world = ConsistentRedeal::redeal(state);
        Deal key{};
        for (unsigned seat : seats) {
            key[seat] = world.getCollection(seat).getMask();
        }
        const auto found = agreeing.find(key);
        ASSERT_NE(found, agreeing.end()) << "a re-deal the table's moves rule out";
        ++found->second;
    }
    // Chi-square with k - 1 degrees of freedom; the bound lies about six
    // standard deviations above its mean, and the draws are seeded.
    double chiSquare = 0;
    for (const auto& [key, count] : agreeing) {
        const double off = count - static_cast<double>(perDeal);
        chiSquare += off * off / perDeal;
    }
    const double freedom = static_cast<double>(agreeing.size() - 1);
    EXPECT_LT(chiSquare, freedom + 6 * std::sqrt(2 * freedom));
    for (const auto& [key, count] : agreeing) {
        EXPECT_GT(count, 0u);
    }
}

TEST_F(ShownDeal, ADealNothingAgreesWithFallsBackToTheUniformRedeal) {
    playToRoundFive();
    trung("9♣");
    trung("7♠");
    // A card every hidden seat's folds rule out (no seat that folded
    // anything but a two can hold a two): no deal agrees any more.
    State state = deal.state;
    state.setCollection(3, cards("K♠ 2♥"));
    const std::uint64_t before = ConsistentRedeal::fallbackCount();
    const State world = ConsistentRedeal::redeal(state);
    EXPECT_EQ(ConsistentRedeal::fallbackCount(), before + 1);
    RokkaCardCollection pool, dealt;
    for (unsigned seat = 0; seat < 6; ++seat) {
        EXPECT_EQ(world.getCollection(seat).count(), state.getCollection(seat).count());
        if (seat != 1) {
            pool = pool | state.getCollection(seat);
            dealt = dealt | world.getCollection(seat);
        }
    }
    EXPECT_EQ(dealt, pool);
    EXPECT_EQ(world.getCollection(1), state.getCollection(1));
    // The real position again: it agrees, so no fallback.
    (void)ConsistentRedeal::redeal(deal.state);
    EXPECT_EQ(ConsistentRedeal::fallbackCount(), before + 1);
}

}  // namespace
