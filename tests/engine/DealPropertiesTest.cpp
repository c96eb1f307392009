/*
 * Plays the engine's State and the model's Deal in lockstep from the same hands and stops at the
 * first disagreement. At each step the state is compared with the model and with EventMirror,
 * which learns of the deal through events; then the mirror takes the turn event, a policy picks a
 * legal move, and state, model and a reloaded copy apply it. The mirror needs the events in
 * emission order, together with the state from before the move. Further tests start the next deal
 * from a finished one and play on from altered saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "RulesModel.h"
#include "engine/core/SavedMap.h"
#include "engine/rokka/SeededDeal.h"
#include "engine/rokka/State.h"
#include "engine/rokka/StateBuilder.h"

// Seeded random deals played to the end, each move checked against the rules
// written again in RulesModel.h, the events against what they announce and
// the saved map against the state. ROKKA_DEAL_PROPERTY_DEALS plays more deals
// (the default keeps the suite fast).
namespace {

using engine_rokka::SavedStateMap;
using engine_rokka::core::StateEventList;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::CupListener;
using engine_rokka::rokka::FinishListener;
using engine_rokka::rokka::Hands;
using engine_rokka::rokka::InstantWin;
using engine_rokka::rokka::NewGameListener;
using engine_rokka::rokka::NewRoundListener;
using engine_rokka::rokka::NextTurnListener;
using engine_rokka::rokka::PlayerRanking;
using engine_rokka::rokka::PlayerState;
using engine_rokka::rokka::PlayListener;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;
using engine_rokka::rokka::State;
using engine_rokka::rokka::StateBuilder;
using engine_rokka::rokka::ThiepListener;
using engine_rokka::rokka::TrungListener;
using engine_rokka::rokka::XoListener;
using rules_model::Cards;
using rules_model::Deal;
using rules_model::Move;

// Hands are dealt from this seed and the deal's index, so the deal number in a failure message
// identifies the cards. Another seed means other deals, and the check that each kind of ending
// occurs depends on them.
constexpr std::uint32_t kSeed = 20261224;

unsigned dealCount(unsigned fallback) {
    const char* given = std::getenv("ROKKA_DEAL_PROPERTY_DEALS");
    // An unset or empty variable gives the fallback, while text that does not start with a number
    // parses as 0.
    return given != nullptr && *given != '\0'
               ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
               : fallback;
}

// Walks the values upwards, so the result is sorted and can be compared with the model's lists by
// plain equality.
Cards listOf(RokkaCardCollection set) {
    Cards cards;
    for (unsigned v = 0; v < 52; ++v) {
        if (set.contains(RokkaCard(v))) {
            cards.push_back(static_cast<int>(v));
        }
    }
    return cards;
}

int cardOf(RokkaCard card) {
    // An absent card has the value 0xFFFFFFFF, which is translated to the model's own marker and
    // not left to a cast.
    return card.isNone() ? rules_model::kNone : static_cast<int>(card.getValue());
}

int seatOf(unsigned seat) {
    return seat == State::kNoPlayer ? rules_model::kNone : static_cast<int>(seat);
}

// The kind is carried over by number, here and in actionOf, so Action::Type and the model's Kind
// must give the same number to the same move. Reordering one of the enums alone would make correct
// moves look wrong.
Move moveOf(const Action& action) {
    return {static_cast<rules_model::Kind>(action.getType()), cardOf(action.getCard())};
}

Action actionOf(const Move& move) {
    return Action(static_cast<Action::Type>(move.kind),
                  RokkaCard(static_cast<unsigned>(move.card)));
}

// Everything the state holds, compared with the model field by field.
void expectSame(const State& state, const Deal& model, const std::string& where) {
    // A failed ASSERT leaves just this function. The caller has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well, or it would go on with a state already known to
    // differ.
    ASSERT_EQ(static_cast<int>(state.getRound()), model.round) << where;
    ASSERT_EQ(state.isOver(), model.over()) << where;
    ASSERT_EQ(seatOf(state.getLastPlayerIndex()), model.last) << where;
    ASSERT_EQ(seatOf(state.getWinRoundPlayerIndex()), model.winner) << where;
    ASSERT_EQ(cardOf(state.getLastCardWinRound()), model.winningCard) << where;
    // Once the deal is over nobody is to move, so the leader and the next seat are compared only
    // while it runs.
    if (!model.over()) {
        ASSERT_EQ(static_cast<int>(state.getFirstRoundPlayerIndex()), model.leader) << where;
        ASSERT_EQ(static_cast<int>(state.getNextPlayerIndex()), model.next) << where;
    }
    for (unsigned s = 0; s < 6; ++s) {
        const PlayerState& p = state.getPlayerState(s);
        const rules_model::Seat& m = model.seats[s];
        const std::string at = where + ", seat " + std::to_string(s);
        ASSERT_EQ(listOf(p.collection), m.hand) << at;
        // This list keeps the order in which the seat gave its cards away, so it is compared
        // unsorted. The other collections are sets and go through listOf.
        Cards given;
        for (RokkaCard c : p.played_n_thieped_card_collection) {
            given.push_back(cardOf(c));
        }
        ASSERT_EQ(given, m.given) << at;
        ASSERT_EQ(listOf(p.played_card_collection), m.played) << at;
        ASSERT_EQ(listOf(p.thieped_card_collection), m.folded) << at;
        ASSERT_EQ(listOf(p.cupped_card_collection), m.cupped) << at;
        ASSERT_EQ(cardOf(p.trung_card), m.trung) << at;
        ASSERT_EQ(cardOf(p.xo_card), m.xo) << at;
        ASSERT_EQ(static_cast<int>(p.ranking), m.ranking) << at;
        ASSERT_EQ(static_cast<int>(p.instant_win), m.special) << at;
        ASSERT_EQ(p.points, m.points) << at;
        // A chay ace needs both halves: the seat is ranked guc tung and its remaining hand still
        // has a card of rank 12, one of the values 48 to 51.
        ASSERT_EQ(state.isChayAce(s),
                  m.ranking == rules_model::GucTung &&
                      std::any_of(m.hand.begin(), m.hand.end(),
                                  [](int c) { return rules_model::rankOf(c) == 12; }))
            << at;
    }
}

// The table's picture of a deal built from the events alone, as the seats
// and the trick area build theirs.
struct EventMirror {
    Hands hands{};
    std::array<RokkaCardCollection, 6> played{}, folded{}, cupped{};
    std::array<RokkaCard, 6> trung{}, xo{};
    std::array<PlayerRanking, 6> ranking{};
    bool gameOver = false;
    // A new round resets winner but leaves the old winningCard in place, so the card means
    // something only while winner names a seat. Code that compares with it has to test winner
    // first.
    unsigned winner = State::kNoPlayer;
    RokkaCard winningCard;

    template <class Listener>
    static const typename Listener::Event::Arguments& args(const auto& event) {
        // The cast to a reference throws std::bad_cast if an event's id and its class disagree, so
        // a mislabelled event cannot be read as another kind. The result refers into the event and
        // is valid as long as the event list is.
        return dynamic_cast<const typename Listener::Event&>(*event).getArguments();
    }

    // The argument before is the state as it was ahead of these events, so its next player is the
    // seat that made the move. Passing the state after the move would make the checks on the mover
    // compare with the wrong seat.
    void take(const StateEventList& events, const State& before, const std::string& where) {
        for (const auto& event : events) {
            // Checked at the top of each pass, so the game-over event has to be the last one of
            // its list and no later list may bring another.
            ASSERT_FALSE(gameOver) << where << ": an event after the game-over event";
            switch (event->getId()) {
                case NewGameListener::kKind: {
                    const auto& [seat, dealt] = args<NewGameListener>(event);
                    ASSERT_EQ(seat, before.getNextPlayerIndex()) << where;
                    hands = dealt;
                    break;
                }
                case PlayListener::kKind: {
                    const auto& [seat, card, after, leads] = args<PlayListener>(event);
                    // The card must still be in the mirrored hand before it is removed. The
                    // comparison after the removal then proves that the hand sent with the event
                    // is the one left after the move.
                    ASSERT_TRUE(hands[seat].contains(card)) << where;
                    hands[seat].removeCard(card);
                    ASSERT_EQ(hands[seat], after) << where;
                    ASSERT_EQ(leads, winner == State::kNoPlayer) << where;
                    played[seat].addCard(card);
                    // A play takes the round without a comparison here. Its cup event comes
                    // earlier in the list, so that event still finds the beaten seat and card in
                    // these two fields; updating them sooner would break its checks.
                    winner = seat;
                    winningCard = card;
                    break;
                }
                case ThiepListener::kKind: {
                    const auto& [seat, card, after] = args<ThiepListener>(event);
                    ASSERT_TRUE(hands[seat].contains(card)) << where;
                    hands[seat].removeCard(card);
                    ASSERT_EQ(hands[seat], after) << where;
                    // A fold leaves winner and winningCard alone: the card to beat stays the same
                    // for the next seat.
                    folded[seat].addCard(card);
                    break;
                }
                case TrungListener::kKind: {
                    const auto& [seat, card, after, takesLead] = args<TrungListener>(event);
                    ASSERT_TRUE(hands[seat].contains(card)) << where;
                    hands[seat].removeCard(card);
                    ASSERT_EQ(hands[seat], after) << where;
                    trung[seat] = card;
                    // Has to be evaluated before leadShow, which fills in winner and would hide
                    // that the show was the first of its round. If the card beats another seat's,
                    // the mirror does not change the winner here but waits for the cup event that
                    // follows.
                    ASSERT_EQ(takesLead,
                              winner == State::kNoPlayer ||
                                  engine_rokka::rokka::Checker::isGreaterThan(card, winningCard))
                        << where;
                    leadShow(seat, card);
                    break;
                }
                case XoListener::kKind: {
                    // This event carries neither the remaining hand nor a lead flag, so removing a
                    // card that must be present is the check made here. The hand itself is
                    // compared later in expectMatches.
                    const auto& [seat, card] = args<XoListener>(event);
                    ASSERT_TRUE(hands[seat].contains(card)) << where;
                    hands[seat].removeCard(card);
                    xo[seat] = card;
                    leadShow(seat, card);
                    break;
                }
                case CupListener::kKind: {
                    const auto& [round, cuppedSeat, card, by] = args<CupListener>(event);
                    ASSERT_EQ(round, before.getRound()) << where;
                    ASSERT_EQ(by, before.getNextPlayerIndex()) << where;
                    // Up to round 4 the cup is announced ahead of the play, so winner and
                    // winningCard still describe the card being beaten. That card goes into its
                    // owner's cupped set, and the play event then installs the new winner.
                    if (round <= 4) {
                        // The round's winning card, beaten by the seat that played.
                        ASSERT_EQ(cuppedSeat, winner) << where;
                        ASSERT_EQ(card, winningCard) << where;
                        cupped[cuppedSeat].addCard(card);
                    } else if (cuppedSeat == by) {
                        // A round-5 or 6 card that does not beat cups itself.
                        ASSERT_EQ(card, round == 5 ? trung[by] : xo[by]) << where;
                        ASSERT_FALSE(engine_rokka::rokka::Checker::isGreaterThan(card, winningCard))
                            << where;
                    } else {
                        ASSERT_EQ(cuppedSeat, winner) << where;
                        ASSERT_EQ(card, winningCard) << where;
                        // The lead passes to the mover here, since leadShow acted only if the
                        // round had no winner. The event's card is the old winning card, which is
                        // why both equality checks stand before the update and the comparison of
                        // strength after it.
                        winner = by;
                        winningCard = round == 5 ? trung[by] : xo[by];
                        ASSERT_TRUE(engine_rokka::rokka::Checker::isGreaterThan(winningCard, card))
                            << where;
                    }
                    break;
                }
                case FinishListener::kKind: {
                    const auto& [seat, result, special, hand] = args<FinishListener>(event);
                    ASSERT_EQ(hand, hands[seat]) << where;
                    // A special hand and the two toi trang results go together: an event with one
                    // but not the other fails. Both sides are booleans, so the single comparison
                    // covers both directions.
                    ASSERT_EQ(
                        special == InstantWin::NoInstantWin,
                        result != PlayerRanking::ToiTrang && result != PlayerRanking::ToiTrangLost)
                        << where;
                    // Spared is announced but not recorded, so the mirrored seat keeps the ranking
                    // it had. expectMatches then requires the state to keep that ranking too.
                    if (result != PlayerRanking::Spared) {
                        ranking[seat] = result;
                    }
                    break;
                }
                case engine_rokka::rokka::GameOverListener::kKind:
                    gameOver = true;
                    break;
                default:
                    FAIL() << where << ": a rule emitted kind " << event->getId();
            }
        }
    }

    // A show with nobody winning the round yet leads it.
    void leadShow(unsigned seat, RokkaCard card) {
        // When somebody already leads, nothing changes here, because the cup event that follows
        // decides between the two cards.
        if (winner == State::kNoPlayer) {
            winner = seat;
            winningCard = card;
        }
    }

    // The turn event the controller queues after a command: a new round
    // has no winner yet; a turn within one names the card to beat.
    void takeTurn(const engine_rokka::core::detail::StateEventBase& turn,
                  const std::string& where) {
        // Clearing the winner before the next move is what lets that move count as leading the
        // round. The event after a move within a round must instead repeat the winning card the
        // mirror worked out by itself.
        if (turn.getId() == NewRoundListener::kKind) {
            winner = State::kNoPlayer;
        } else {
            ASSERT_EQ(
                std::get<3>(dynamic_cast<const NextTurnListener::Event&>(turn).getArguments()),
                winningCard)
                << where;
        }
    }

    // Covers what events tell: hands, given cards, rankings and the end. Points and the round
    // number are not mirrored and are left to expectSame.
    void expectMatches(const State& state, const std::string& where) const {
        ASSERT_EQ(gameOver, state.isOver()) << where;
        for (unsigned s = 0; s < 6; ++s) {
            const PlayerState& p = state.getPlayerState(s);
            const std::string at = where + ", seat " + std::to_string(s);
            ASSERT_EQ(hands[s], p.collection) << at;
            ASSERT_EQ(played[s], p.played_card_collection) << at;
            ASSERT_EQ(folded[s], p.thieped_card_collection) << at;
            ASSERT_EQ(cupped[s], p.cupped_card_collection) << at;
            ASSERT_EQ(trung[s], p.trung_card) << at;
            ASSERT_EQ(xo[s], p.xo_card) << at;
            ASSERT_EQ(ranking[s], p.ranking) << at;
        }
    }
};

// The kinds one move announces, from what it changed (the emission table).
std::vector<int> expectedKinds(const Action& action, const Deal& before, const Deal& after) {
    // The numbers are event ids in the order of emission: 3 play, 4 thiep, 5 trung, 6 xo, 7 cup, 8
    // finish and 10 game over. The result is compared as a list, so the order of the pushes
    // matters as much as their number.
    std::vector<int> kinds;
    const bool hadWinner = before.winner != rules_model::kNone;
    const int mover = before.next;
    // Compares the rankings on both sides of the move, so a seat that finished earlier is not
    // announced again.
    auto newlyFinished = [&](int seat) {
        return before.seats[seat].ranking == rules_model::Unfinished &&
               after.seats[seat].ranking != rules_model::Unfinished;
    };
    switch (action.getType()) {
        case Action::Type::Play:
            if (hadWinner) {
                kinds.push_back(7);
            }
            kinds.push_back(3);
            // A play in round 4 can finish the seat it beats, and the finish follows the play: 7,
            // 3, 8. In another round the same play gives 7, 3.
            if (hadWinner && newlyFinished(before.winner) && before.round == 4) {
                kinds.push_back(8);
            }
            break;
        case Action::Type::Thiep:
            kinds.push_back(4);
            // In round 4 a fold can finish the folding seat itself, which gives 4, 8.
            if (newlyFinished(mover) && before.round == 4) {
                kinds.push_back(8);
            }
            break;
        case Action::Type::Trung:
            // With a leader present a cup follows either way: the shown card beats the leading
            // one, or it is cupped itself. The first show of the round gives just 5.
            kinds = hadWinner ? std::vector<int>{5, 7} : std::vector<int>{5};
            break;
        case Action::Type::Xo:
            kinds = hadWinner ? std::vector<int>{6, 7} : std::vector<int>{6};
            if (after.over()) {
                for (unsigned s = 0; s < 6; ++s) {
                    kinds.push_back(8);  // every seat lost or won
                    // Takes back the 8 for a seat that had finished before this move. If two seats
                    // were already out, four 8s remain in front of the final 10.
                    if (!newlyFinished(static_cast<int>(s))) {
                        kinds.pop_back();
                    }
                }
                kinds.push_back(10);
            }
            break;
        case Action::Type::Null:
            break;
    }
    if (action.getType() == Action::Type::Play || action.getType() == Action::Type::Thiep) {
        if (after.over()) {
            // Round 4's sole survivor: won, the spared seats and the payer, or
            // nobody else when every loser pays.
            bool payer = false;
            for (const auto& seat : after.seats) {
                payer = payer || seat.ranking == rules_model::DenLang;
            }
            // These come on top of an 8 pushed above. A round 4 fold that finishes the mover and
            // ends the deal with a payer gives 4, then seven 8s, then 10.
            kinds.insert(kinds.end(), payer ? 6 : 1, 8);
            kinds.push_back(10);
        }
    }
    return kinds;
}

// The points of every ending: zero-sum, of the sizes the rules give.
void expectPointsOfTheEnding(const State& state) {
    std::vector<std::int64_t> points;
    std::int64_t sum = 0;
    for (unsigned s = 0; s < 6; ++s) {
        points.push_back(state.getPoints(s));
        sum += state.getPoints(s);
    }
    ASSERT_EQ(sum, 0);
    // Sorting drops the seats, so an ending matches whoever won it: 0, 10, 0, -10, 0, 0 becomes
    // the second row below. Who won is checked elsewhere, through the rankings.
    std::sort(points.begin(), points.end());
    const std::vector<std::vector<std::int64_t>> endings = {
        {-2, -2, -2, -2, -2, 10},  // toi trang, or thang tung where every loser pays
        {-10, 0, 0, 0, 0, 10},     // thang tung with a den lang payer
        {-1, -1, -1, -1, -1, 5},   // the end of round 6
    };
    ASSERT_NE(std::find(endings.begin(), endings.end(), points), endings.end());
}

// The seat that leads the next deal, from its definition.
int expectedFirstPlayer(const Deal& model) {
    // A special hand leaves no leader, and this comes first so that a seat ranked as winner cannot
    // override it.
    for (const auto& seat : model.seats) {
        if (seat.special != 0) {
            return rules_model::kNone;
        }
    }
    // The search runs from seat 5 down, so the highest seat ranked Won is the answer.
    for (int s = 5; s >= 0; --s) {
        if (model.seats[s].ranking == rules_model::Won) {
            return s;
        }
    }
    return rules_model::kNone;
}

// The test picks a policy by casting d % 4, so a new value here takes part only if that modulus
// grows with it.
enum class Policy { Random, First, Last, FoldFirst };

Move choose(Policy policy, const std::vector<Move>& legal, std::mt19937& engine) {
    switch (policy) {
        case Policy::Random:
            // The list must not be empty: size() - 1 would wrap to a huge bound, and front() and
            // back() below would be undefined.
            return legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(engine)];
        case Policy::First:
            return legal.front();
        case Policy::Last:
            return legal.back();
        case Policy::FoldFirst:
            for (const Move& m : legal) {
                if (m.kind == rules_model::Thiep) {
                    return m;
                }
            }
            // Reached when no fold is legal, and then the choice is random as in the first policy.
            return legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(engine)];
    }
    return legal.front();
}

std::array<Cards, 6> listsOf(const Hands& hands) {
    std::array<Cards, 6> lists;
    for (unsigned s = 0; s < 6; ++s) {
        lists[s] = listOf(hands[s]);
    }
    return lists;
}

TEST(DealProperties, EveryMoveAgreesWithTheRulesWrittenAgain) {
    const unsigned deals = dealCount(1000);
    std::mt19937 engine(kSeed);
    unsigned endings[4] = {0, 0, 0, 0};  // toi trang, every loser pays, den lang, round 6
    for (unsigned d = 0; d < deals; ++d) {
        const Hands hands = engine_rokka::rokka::seededHands(kSeed, d);
        const unsigned start = engine_rokka::rokka::seededLeader(d);
        // Consecutive deals take turns with the four policies, so deal 7 is played by FoldFirst,
        // since 7 % 4 = 3.
        const Policy policy = static_cast<Policy>(d % 4);
        State state(start, hands);
        StateEventList events;
        // The new-game event is queued before the check for special hands, because the mirror
        // needs the dealt hands before a finish event can refer to them.
        events.push_back(state.newGameEvent());
        state.checkInstantWin(start, events);
        // The model gets no separate call for special hands. Its constructor has to settle them,
        // since the first comparison comes before a move is applied.
        Deal model(listsOf(hands), static_cast<int>(start));
        EventMirror mirror;
        // A fresh state stands in for the one before the events, because a special hand may
        // already have ended state itself.
        mirror.take(events, State(start, hands), "deal");
        std::vector<std::vector<int>> winnersByRound;
        for (unsigned step = 0;; ++step) {
            const std::string where = "deal " + std::to_string(d) + " step " + std::to_string(step);
            ASSERT_NO_FATAL_FAILURE(expectSame(state, model, where));
            ASSERT_NO_FATAL_FAILURE(mirror.expectMatches(state, where));
            if (state.isOver()) {
                // A deal a special hand ended before any move still answers
                // with a new round; the controller never asks an ended deal.
                ASSERT_EQ(state.nextTurnEvent() == nullptr, step > 0) << where;
                break;
            }
            // Six seats hold six cards and a move gives one away, so a deal has at most 36 moves.
            // Reaching step 36 with the deal still open means it does not end.
            ASSERT_LT(step, 36u) << where;
            const unsigned next = state.getNextPlayerIndex();
            ASSERT_FALSE(state.isFinished(next)) << where;

            // The turn event the controller would queue now.
            const auto turn = state.nextTurnEvent();
            ASSERT_NE(turn, nullptr) << where;
            if (state.isNew() || state.isNewRound()) {
                ASSERT_EQ(turn->getId(), NewRoundListener::kKind) << where;
                ASSERT_TRUE(std::get<0>(dynamic_cast<const NewRoundListener::Event&>(*turn)
                                            .getArguments()) == state)
                    << where;
            } else {
                ASSERT_EQ(turn->getId(), NextTurnListener::kKind) << where;
                const auto& [round, seat, hand, toBeat] =
                    dynamic_cast<const NextTurnListener::Event&>(*turn).getArguments();
                ASSERT_EQ(std::make_tuple(round, seat, hand, toBeat),
                          std::make_tuple(state.getRound(), next, state.getCollection(next),
                                          state.getLastCardWinRound()))
                    << where;
            }
            // Taken before the move is applied: after a new-round event the mirror has no winner,
            // which the lead checks of the coming move rely on.
            mirror.takeTurn(*turn, where);

            // Legal moves exactly as the rules say, and only for the seat to move.
            const std::vector<Move> legal = model.legalMoves(model.next);
            std::vector<Move> engineLegal;
            for (const Action& a : state.getLegalMoveList(next)) {
                engineLegal.push_back(moveOf(a));
            }
            // The lists are compared in order, not as sets. The First and Last policies depend on
            // that order, as they take an end of the model's list.
            ASSERT_EQ(engineLegal, legal) << where;
            ASSERT_EQ(state.getMoveSets(next).count(), legal.size()) << where;
            for (unsigned other = 0; other < 6; ++other) {
                if (other != next) {
                    ASSERT_TRUE(state.getLegalMoves(other).empty()) << where;
                }
            }

            // A saved and loaded copy plays on exactly as the state does.
            State reloaded;
            // A new copy is saved and loaded at every step, so a field lost in saving shows at the
            // first move that depends on it.
            ASSERT_TRUE(reloaded.load(state.save())) << where;

            const Move move = choose(policy, legal, engine);
            const Action action = actionOf(move);
            // Both copies must be taken ahead of applyAction: the mirror and the quiet copy need
            // the old state, and expectedKinds compares the model from both sides of the move.
            const State before = state;
            const Deal modelBefore = model;
            events.clear();
            state.applyAction(action, events);
            model.apply(move);
            reloaded.applyAction(action);
            ASSERT_TRUE(reloaded == state) << where << ": the reloaded copy plays differently";
            // Uses the same overload without events as the reloaded copy but was not saved. A
            // failure here therefore points at that overload, not at saving or loading.
            State quiet = before;
            quiet.applyAction(action);
            ASSERT_TRUE(quiet == state) << where << ": the move without events differs";

            std::vector<int> kinds;
            for (const auto& e : events) {
                kinds.push_back(e->getId());
            }
            ASSERT_EQ(kinds, expectedKinds(action, modelBefore, model)) << where;
            mirror.take(events, before, where);
        }
        ASSERT_NO_FATAL_FAILURE(expectPointsOfTheEnding(state));
        // A finished deal is saved too, and its next deal follows from it.
        State reloaded;
        ASSERT_TRUE(reloaded.load(state.save())) << "deal " << d;
        State ended = state;
        // The empty action gives both copies the same last action, so the comparison covers the
        // other fields. It works on a copy, since state is still read below.
        ended.applyAction(Action());  // the last action is not saved
        reloaded.applyAction(Action());
        ASSERT_TRUE(reloaded == ended) << "deal " << d;
        ASSERT_EQ(seatOf(state.getFirstPlayerIndex()), expectedFirstPlayer(model)) << "deal " << d;
        // Guc tung means winning none of the first four rounds.
        if (state.getRound() >= 5) {
            for (unsigned s = 0; s < 6; ++s) {
                const auto r = state.getRanking(s);
                ASSERT_EQ(r == PlayerRanking::GucTung || r == PlayerRanking::DenLang,
                          model.seats[s].roundsWon == 0)
                    << "deal " << d << " seat " << s;
            }
        }
        bool payer = false;
        for (unsigned s = 0; s < 6; ++s) {
            payer = payer || state.getRanking(s) == PlayerRanking::DenLang;
        }
        // A special hand is tested first, since it is settled whatever the round. A deal decided
        // by the fourth round ends with the round number at 5, where a payer separates den lang
        // from every loser paying; the remaining deals count as round six.
        ++endings[state.getInstantWin() != InstantWin::NoInstantWin ? 0
                  : state.getRound() == 5                           ? (payer ? 2 : 1)
                                                                    : 3];
    }
    std::printf("endings: toi trang %u, every loser pays %u, den lang %u, round six %u\n",
                endings[0], endings[1], endings[2], endings[3]);
    // The deals reach every kind of ending.
    for (unsigned e = deals >= 1000 ? 0 : 4; e < 4; ++e) {
        EXPECT_GT(endings[e], 0u) << "ending " << e;
    }
}

// The next deal is led by the last deal's winner, or by seat 0 after a
// special hand or a deal nobody won.
TEST(DealProperties, TheNextDealStartsWhereTheLastEnded) {
    for (unsigned d = 0; d < 300; ++d) {
        State state(engine_rokka::rokka::seededLeader(d),
                    engine_rokka::rokka::seededHands(kSeed, d));
        // Has to come before the loop: a special hand ends the deal here, and then no random move
        // is made.
        state.checkInstantWin(state.getNextPlayerIndex());
        while (!state.isOver()) {
            state.playRandomMove();
        }
        StateBuilder builder;
        builder.setLastState(state);
        // Read from the finished deal itself, so the check is on what the builder does with it,
        // including the fall back to seat 0 when there is no leader.
        const unsigned first = state.getFirstPlayerIndex();
        const State next = builder.build();
        EXPECT_EQ(next.getNextPlayerIndex(), first == State::kNoPlayer ? 0u : first) << d;
        EXPECT_EQ(next.getFirstRoundPlayerIndex(), next.getNextPlayerIndex()) << d;
        EXPECT_TRUE(next.isNew() && next.isNewRound()) << d;
    }
}

}  // namespace

namespace {

// A loaded deal must play on to a proper ending by legal moves alone: the
// seat to move is still in the deal and has a move, no card moves between
// seats, no move throws, and the ending pays as the rules pay.
void expectPlaysOnSoundly(State state, std::mt19937& engine, const std::string& where) {
    std::array<RokkaCardCollection, 6> dealt;
    unsigned given = 0;
    for (unsigned s = 0; s < 6; ++s) {
        // The dealt collection joins the hand with the cards given away, so a move must leave it
        // unchanged. A different set after a move means a card was lost, doubled or passed to
        // another seat.
        dealt[s] = state.getPlayerState(s).getDealtCollection();
        given += 6 - state.getCollection(s).count();
    }
    // Counting starts at the cards already gone, so the limit covers the whole deal. With two
    // cards given by each seat it starts at 12 and leaves room for 24 more moves.
    for (unsigned moves = given; !state.isOver(); ++moves) {
        ASSERT_LT(moves, 36u) << where << ": the deal does not end";
        const unsigned next = state.getNextPlayerIndex();
        ASSERT_FALSE(state.isFinished(next)) << where << ": a finished seat is to move";
        const auto legal = state.getLegalMoveList(next);
        ASSERT_FALSE(legal.empty()) << where << ": the seat to move has no move";
        const Action move =
            legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(engine)];
        StateEventList events;
        ASSERT_NO_THROW(state.applyAction(move, events)) << where;
        for (unsigned s = 0; s < 6; ++s) {
            ASSERT_EQ(state.getPlayerState(s).getDealtCollection(), dealt[s])
                << where << " seat " << s;
        }
    }
    // A save of a finished deal skips the loop, and its points alone are judged.
    ASSERT_NO_FATAL_FAILURE(expectPointsOfTheEnding(state)) << where;
}

// What a damaged file can make of one saved value.
std::string altered(const std::string& value, const SavedStateMap& map, std::mt19937& engine) {
    // Returns an index from 0 to n - 1, so n must be at least 1. That is why the empty text is
    // tested in the first case and the second passes size() + 1.
    auto pick = [&engine](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine);
    };
    std::string text = value;
    switch (pick(8)) {
        case 0:  // one digit changed
            if (!text.empty()) {
                // The new digit can equal the old one, so a value may come back unchanged. An
                // accepted save is thus not proof that an altered value was let through.
                text[pick(text.size())] = static_cast<char>('0' + pick(10));
            }
            return text;
        case 1:  // cut short
            return text.substr(0, pick(text.size() + 1));
        case 2:  // a digit more
            return text + static_cast<char>('0' + pick(10));
        case 3:
            return std::to_string(pick(8));
        case 4:
            // A number with a single bit set among the 52 card positions: a pick of 34 gives the
            // mask holding just 10♦.
            return std::to_string(std::uint64_t{1} << pick(52));
        case 5: {  // another key's value
            auto it = map.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(pick(map.size())));
            return it->second;
        }
        case 6:
            return pick(2) == 0 ? "-1" : "x";
        default:
            // Two 32-bit numbers written side by side make up to 20 digits, which can exceed what
            // 64 bits hold and so tests the parser's overflow handling.
            return std::to_string(engine()) + std::to_string(engine());
    }
}

TEST(DealProperties, AlteredSavesAreRefusedOrPlayOnSoundly) {
    // Plays a fifth of the deals, 200 for the default 1000, as each step here tries four saves. At
    // least one deal is played even if the division gives 0.
    const unsigned deals = std::max(1u, dealCount(1000) / 5);
    std::mt19937 engine(kSeed + 1);
    unsigned refused = 0, accepted = 0;
    for (unsigned d = 0; d < deals; ++d) {
        State state(engine_rokka::rokka::seededLeader(d),
                    engine_rokka::rokka::seededHands(kSeed + 1, d));
        state.checkInstantWin(state.getNextPlayerIndex());
        for (unsigned step = 0;; ++step) {
            // Saved at the top of the pass, ahead of the exit below, so the fresh deal and the
            // finished one are altered too.
            const SavedStateMap good = state.save();
            for (int trial = 0; trial < 4; ++trial) {
                SavedStateMap map = good;
                const int changes = 1 + static_cast<int>(engine() % 3);
                for (int c = 0; c < changes; ++c) {
                    auto it = map.begin();
                    // The iterator is looked up again for each change, so an earlier erase cannot
                    // leave it dangling. The map must still have a key at that point, or the
                    // modulus would be zero; at most three keys are erased in a trial.
                    std::advance(it, static_cast<std::ptrdiff_t>(engine() % map.size()));
                    if (engine() % 6 == 0) {
                        map.erase(it);
                    } else {
                        it->second = altered(it->second, map, engine);
                    }
                }
                const std::string where = "deal " + std::to_string(d) + " step " +
                                          std::to_string(step) + " trial " + std::to_string(trial);
                State loaded;
                // Declared outside the macro because the flag is needed after the statement it
                // wraps. Loading has to answer a bad map with false; an exception fails the test.
                bool ok = false;
                ASSERT_NO_THROW(ok = loaded.load(map)) << where;
                if (!ok) {
                    ++refused;
                    continue;
                }
                ++accepted;
                // The loaded deal is passed by value and played on by itself, so the deal that
                // supplies the saves is not advanced by a trial.
                ASSERT_NO_FATAL_FAILURE(expectPlaysOnSoundly(loaded, engine, where));
            }
            if (state.isOver()) {
                break;
            }
            state.playRandomMove();
        }
    }
    // Both counts must be positive: a load that refused everything, or accepted everything, would
    // otherwise pass the test without showing that it tells the two apart.
    EXPECT_GT(refused, 0u);
    EXPECT_GT(accepted, 0u);
}

}  // namespace
