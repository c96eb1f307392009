// The sentence under each result badge matches the ranking the rules
// computed, over seeded deals played until every kind of result was met:
// round 6 won and lost, guc tung (with and without an ace), thang tung, den
// lang and the seats it spares, toi trang and the seats it beats.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/rokka/Checker.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/State.h"
#include "interfaces/game-scene/DealExplanation.h"

namespace {

using engine_rokka::rokka::Action;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::State;
using rokka::ResultExplanation;

// Plays the deal out: each seat folds when it may with the deal's own
// probability, else gives a random legal move.
void playOut(State& state, std::mt19937& random, double foldShare) {
    // A share of 0 never forces a fold, though the random pick below may still land on one. The
    // share must stay within 0 and 1, and callers pass 0 to 0.9.
    std::bernoulli_distribution folds(foldShare);
    // The cap only ends a deal that would never finish. The caller's isOver assertion then reports
    // it instead of the test hanging.
    for (int guard = 0; guard < 64 && !state.isOver(); ++guard) {
        const auto moves = state.getLegalMoves(state.getNextPlayerIndex());
        // An empty list would make the modulo below divide by zero. The assertion leaves only this
        // helper, so the caller still checks that the deal ended.
        ASSERT_FALSE(moves.empty());
        const Action* chosen = &moves[random() % moves.size()];
        // Wanting to fold is not enough: when no Thiep move is on offer, the random pick above
        // stands.
        if (folds(random)) {
            for (const Action& move : moves) {
                if (move.getType() == Action::Type::Thiep) {
                    chosen = &move;
                }
            }
        }
        state.applyAction(*chosen);
    }
}

void expectMatchesTheRules(const State& over, const std::vector<ResultExplanation>& lines) {
    // A fatal failure here returns from this helper alone, so the calling test has to look at
    // HasFailure itself.
    ASSERT_EQ(lines.size(), 6u);
    // This has to be known for the whole table before any line is checked, since one seat's
    // DenLang changes the sentence and points expected of every GucTung seat.
    bool denLang = false;
    for (unsigned seat = 0; seat < 6; ++seat) {
        denLang = denLang || over.getRanking(seat) == PlayerRanking::DenLang;
    }
    for (const ResultExplanation& line : lines) {
        // The seat comes from the line itself, so the order of the lines does not matter here.
        const unsigned seat = line.seat;
        SCOPED_TRACE("seat " + std::to_string(seat) + " " + line.key);
        EXPECT_EQ(line.ranking, over.getRanking(seat));
        EXPECT_EQ(line.points, over.getPoints(seat));
        // A seat holding an xo_card reached round 6. That separates the two ways to be Won: with
        // the card it is explain_won for 5 points, without it explain_thang_tung for 10.
        const bool round6 = !over.getPlayerState(seat).xo_card.isNone();
        switch (over.getRanking(seat)) {
            case PlayerRanking::Won:
                EXPECT_EQ(line.key, round6 ? "explain_won" : "explain_thang_tung");
                if (round6) {
                    // The winner's own last card took round 6.
                    EXPECT_EQ(line.card, over.getPlayerState(seat).xo_card);
                    EXPECT_EQ(line.points, 5);
                } else {
                    EXPECT_EQ(line.points, 10);
                }
                break;
            case PlayerRanking::Lost:
                EXPECT_EQ(line.key, "explain_lost");
                // Each loser is shown the card that beat it, not its own.
                EXPECT_EQ(line.card, over.getLastCardWinRound());
                EXPECT_EQ(line.points, -1);
                break;
            case PlayerRanking::GucTung:
                // The order of the tests matters: a seat spared by DenLang gets explain_spared
                // even if it is also a chay ace. The ace is looked at only when nobody is DenLang.
                EXPECT_EQ(line.key, denLang                ? "explain_spared"
                                    : over.isChayAce(seat) ? "explain_chay_ace"
                                                           : "explain_guc_tung");
                if (denLang) {
                    EXPECT_EQ(line.points, 0) << "the payer covers the spared";
                }
                break;
            case PlayerRanking::DenLang:
                EXPECT_EQ(line.key, "explain_den_lang");
                EXPECT_EQ(line.points, -10);
                break;
            // The braces give the map its own scope. Without them the later case labels would jump
            // past its initialisation, which does not compile.
            case PlayerRanking::ToiTrang: {
                EXPECT_EQ(line.key, "explain_toi_trang");
                const std::map<InstantWin, std::string> hands{
                    {InstantWin::Foak, "hand_four_of_a_kind"},
                    {InstantWin::AllCardSameSuit, "hand_one_suit"},
                    {InstantWin::AllCardLessThan6, "hand_two_to_five"}};
                // The at() call throws for an instant win outside these three, so a new kind fails
                // the test until its key is added here.
                EXPECT_EQ(line.handKey, hands.at(over.getInstantWin(seat)));
                EXPECT_EQ(line.points, 10);
                break;
            }
            case PlayerRanking::ToiTrangLost:
                EXPECT_EQ(line.key, "explain_toi_trang_lost");
                EXPECT_EQ(line.points, -2);
                break;
            // Any other ranking means the deal was not really over, or that a new ranking has no
            // expectation yet.
            default:
                ADD_FAILURE() << "a finished deal left a seat unfinished";
        }
    }
}

TEST(DealExplanation, EverySentenceMatchesTheRankingTheRulesComputed) {
    // Keys, not rankings, are collected, because one ranking can have several sentences: GucTung
    // alone has three.
    const std::set<std::string> every{
        "explain_won",      "explain_lost",       "explain_guc_tung",
        "explain_chay_ace", "explain_thang_tung", "explain_den_lang",
        "explain_spared",   "explain_toi_trang",  "explain_toi_trang_lost"};
    std::set<std::string> met;
    std::mt19937 random(29);
    unsigned deal = 0;
    // The loop ends once nine different keys were met. Size alone could be fooled by an unknown
    // key, so the full sets are compared after the loop.
    for (; deal < 40000 && met.size() < every.size(); ++deal) {
        State state(engine_rokka::rokka::seededLeader(deal),
                    engine_rokka::rokka::seededHands(2029, deal));
        // This runs before any move: a deal won as dealt is already over, so playOut makes no move
        // and the toi trang sentences get tested.
        state.checkInstantWin(engine_rokka::rokka::seededLeader(deal));
        // Deals cycle through ten fold shares: deal 13 gives 0.3 and deal 20 gives 0. Results that
        // need many folds and results that need few both turn up.
        playOut(state, random, (deal % 10) / 10.0);
        ASSERT_TRUE(state.isOver());
        const auto lines = rokka::explainDeal(state);
        expectMatchesTheRules(state, lines);
        for (const ResultExplanation& line : lines) {
            met.insert(line.key);
        }
        // Stopping at the first bad deal keeps one broken rule from being reported for thousands
        // of deals.
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_EQ(met, every) << "after " << deal << " deals";
}

// The last round as the table recalls it equals a record kept move by move:
// what each seat laid, face down for a fold, and the seat whose card no later
// card of its suit beat.
TEST(DealExplanation, TheLastRoundIsWhatEachSeatLaidAndWhoTookIt) {
    std::mt19937 random(7);
    unsigned checked = 0;
    std::set<unsigned> roundsSeen;
    for (unsigned deal = 0; deal < 300; ++deal) {
        State state(deal % 6, engine_rokka::rokka::seededHands(31, deal));
        state.checkInstantWin(deal % 6);
        if (state.isOver()) {
            EXPECT_FALSE(rokka::lastFinishedRound(state)) << "won as dealt: no round";
            continue;
        }
        // Before the first move no round is finished, even though play has begun.
        EXPECT_FALSE(rokka::lastFinishedRound(state));
        std::array<engine_rokka::rokka::RokkaCard, 6> laid{};
        std::array<bool, 6> down{};
        // -1 means that no face-up card has been laid in this round yet.
        int best = -1;
        std::bernoulli_distribution folds((deal % 5) / 5.0);
        for (int guard = 0; guard < 64 && !state.isOver(); ++guard) {
            // Round and seat are read before the move is applied, because applyAction may advance
            // both.
            const unsigned round = state.getRound();
            const unsigned seat = state.getNextPlayerIndex();
            const auto moves = state.getLegalMoves(seat);
            Action move = moves[random() % moves.size()];
            if (folds(random)) {
                for (const Action& m : moves) {
                    if (m.getType() == Action::Type::Thiep) {
                        move = m;
                    }
                }
            }
            laid[seat] = move.getCard();
            down[seat] = move.getType() == Action::Type::Thiep;
            // A folded card never competes. A face-up card takes the lead only by beating the
            // current best, so the first one leads until a greater one comes.
            if (!down[seat] && (best < 0 || engine_rokka::rokka::Checker::isGreaterThan(
                                                move.getCard(), laid[best]))) {
                best = static_cast<int>(seat);
            }
            state.applyAction(move);
            // The round is still open while its number stands and the deal goes on. The comparison
            // below runs when the number changes or the deal ends.
            if (state.getRound() == round && !state.isOver()) {
                continue;
            }
            // A deal that ends with the count still at 4 is not compared. The loop then stops as
            // well, because the deal is over.
            if (state.isOver() && round == 4 && state.getRound() == 4) {
                continue;
            }
            const auto finished = rokka::lastFinishedRound(state);
            ASSERT_TRUE(finished) << "round " << round;
            EXPECT_EQ(finished->round, round);
            EXPECT_EQ(finished->winner, static_cast<unsigned>(best)) << "round " << round;
            EXPECT_EQ(finished->winningCard, laid[best]);
            for (unsigned s = 0; s < 6; ++s) {
                EXPECT_EQ(finished->cards[s], laid[s]) << "round " << round << " seat " << s;
                EXPECT_EQ(finished->faceDown[s], down[s]) << "round " << round << " seat " << s;
            }
            roundsSeen.insert(round);
            ++checked;
            // The record starts afresh for the next round. A leftover card or fold would be
            // compared against the wrong round.
            laid.fill(engine_rokka::rokka::RokkaCard::none());
            down.fill(false);
            best = -1;
        }
    }
    // These two checks keep the test from passing on nothing, as it would if deals rarely finished
    // a round or one round number was never compared.
    EXPECT_GT(checked, 100u);
    EXPECT_EQ(roundsSeen, (std::set<unsigned>{1, 2, 3, 4, 5, 6}));
}

TEST(DealExplanation, ADealInProgressHasNoSentences) {
    // Nothing has been played, so explainDeal gives an empty list rather than lines with
    // provisional rankings.
    const State fresh(0, engine_rokka::rokka::seededHands(2029, 1));
    EXPECT_TRUE(rokka::explainDeal(fresh).empty());
    EXPECT_EQ(rokka::cardWords(engine_rokka::rokka::RokkaCard(48)), "A\u2660");
}

}  // namespace
