/*
 * Applies moves to a deal, plays deals out to their end, and saves and reloads them. A move passes
 * through apply to the handler of its type, which updates the seats and the round winner and then
 * calls advanceTurn to pass the turn or open a round. The end of round 4 or the last card shown in
 * round 6 settles the points. The handlers are templates over an event flag, so the search and the
 * table run the same rules. They read the mover from next_player_index_ and must set
 * last_player_index_ before advanceTurn, which counts from it.
 */
#include "engine/rokka/State.h"

#include <algorithm>
#include <random>

#include "engine/rokka/SmallestCardRule.h"
#include "mcts/ExpectedMoves.h"
#include "mcts/Random.h"

namespace engine_rokka::rokka {

namespace {

// Needs no definition: it serves as a template argument that names the random engine.
// playRandomMove and seedRandomMoves must use the same tag, or seeding would not reach the engine
// the moves are drawn from.
struct PlayRandomMoveTag;

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
bool hasPopcount() {
    // The static is initialised on the first call, so later calls read a stored flag instead of
    // asking the CPU again.
    static const bool popcount = __builtin_cpu_supports("popcnt");
    return popcount;
}
#endif

}  // namespace

// The last player and the round winner keep their default of kNoPlayer, which is what makes isNew
// and isNewRound both true. Special hands are not looked for here; checkInstantWin has to be
// called after the cards are dealt.
State::State(unsigned startSeat, const Hands& hands)
    : first_player_index_(startSeat), next_player_index_(startSeat) {
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        players_[s].collection = hands[s];
    }
}

bool State::isOver() const {
    // The end of a deal is not stored anywhere: it follows from the six rankings. Code that ends a
    // deal must therefore finish each seat, or the playout loops would go on.
    for (const PlayerState& p : players_) {
        if (!p.isFinished()) {
            return false;
        }
    }
    return true;
}

InstantWin State::getInstantWin() const {
    for (unsigned s = kPlayerCount; s-- > 0;) {
        if (players_[s].isInstantWin()) {
            return players_[s].getInstantWin();
        }
    }
    return InstantWin::NoInstantWin;
}

Hands State::getCollections() const {
    Hands hands;
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        hands[s] = players_[s].collection;
    }
    return hands;
}

unsigned State::getFirstPlayerIndex() const {
    for (const PlayerState& p : players_) {
        if (p.isInstantWin()) {
            return kNoPlayer;
        }
    }
    for (unsigned s = kPlayerCount; s-- > 0;) {
        if (players_[s].getRanking() == PlayerRanking::Won) {
            return s;
        }
    }
    return kNoPlayer;
}

std::vector<Action> State::getLegalMoves(unsigned seat) const {
    const MoveList moves = getLegalMoveList(seat);
    return {moves.begin(), moves.end()};
}

State::MoveList State::getLegalMoveList(unsigned seat) const {
    MoveList moves;
    if (seat == next_player_index_) {
        findMoves(seat, [&moves](const Action& a) { moves.push_back(a); });
    }
    return moves;
}

namespace {

// The k-th set bit (from the lowest) of a word with more than k set bits.
inline unsigned nthBitIndex(std::uint64_t bits, unsigned k) {
    // Each step clears the lowest set bit. For bits 0b10110 and k = 1, bit 1 is cleared, leaving
    // 0b10100, and the result is index 2.
    for (; k > 0; --k) {
        bits &= bits - 1;
    }
    return lowestBitIndex(bits);
}

}  // namespace

void State::playRandomMove(unsigned seat) {
    const MoveSets sets = getMoveSets(seat);
    const unsigned primary = bitPopCount(sets.cards);
    const unsigned count = primary + bitPopCount(sets.thieps);
    // Without a move the state stays exactly as it was, turn included, so a caller that loops
    // until the deal is over needs its own bound.
    if (count == 0) {
        return;
    }
    // One uniform draw over both sets; no move is listed as an object.
    auto& engine = mcts_rokka::random::minstdEngine<PlayRandomMoveTag>();
    // The cards come first in the numbering, then the folds. With 3 cards and 2 folds the draw is
    // from 5: k = 1 takes the second card, and k = 4 takes fold 4 - 3 = 1, the second one. This
    // keeps the index passed to nthBitIndex below the number of set bits.
    const unsigned k = mcts_rokka::random::below(engine, count);
    Pusher<false> none;
    if (k < primary) {
        apply(Action(sets.type, RokkaCard(nthBitIndex(sets.cards, k))), none);
    } else {
        apply(Action::createThiepAction(RokkaCard(nthBitIndex(sets.thieps, k - primary))), none);
    }
}

void State::playOutLoop() {
    // A deal has at most 36 moves; the bound keeps a malformed state from
    // spinning a search thread.
    for (unsigned moves = 0; !isOver() && moves < 64; ++moves) {
        playRandomMove(next_player_index_);
    }
}

// Both bodies are the same loop with everything it calls inlined; one is
// compiled for CPUs with a population count instruction. The choice is made
// once, on the first playout, so the build runs on any x86-64 (and an
// indirect function, resolved before the sanitizers start, is avoided). The
// search's moves without events are compiled and chosen the same way.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("popcnt"), flatten)) void State::playOutWithPopcount() {
    playOutLoop();
}
__attribute__((flatten)) void State::playOutPortable() {
    playOutLoop();
}

void State::playOut() {
    // The test has to come before the call: the other body may contain an instruction that a CPU
    // without popcnt cannot execute.
    if (hasPopcount()) {
        playOutWithPopcount();
    } else {
        playOutPortable();
    }
}

__attribute__((target("popcnt"), flatten)) void State::applyWithPopcount(const Action& action) {
    Pusher<false> none;
    apply(action, none);
}
__attribute__((flatten)) void State::applyPortable(const Action& action) {
    Pusher<false> none;
    apply(action, none);
}

void State::applyAction(const Action& action) {
    if (hasPopcount()) {
        applyWithPopcount(action);
    } else {
        applyPortable(action);
    }
}
#endif

namespace {

inline void playOutSharing(State& state, const State::SeatShares& shares) {
    // The rule gives the null move when a seat has no card to give, and applying that does not
    // pass the turn. The bound on moves ends the loop in that case too.
    for (unsigned moves = 0; !state.isOver() && moves < 64; ++moves) {
        const unsigned seat = state.getNextPlayerIndex();
        if (mcts_rokka::drawsExpectedMove(shares[seat])) {
            state.applyAction(SmallestCardRule::choose(state, seat));
        } else {
            state.playRandomMove(seat);
        }
    }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("popcnt"), flatten)) void playOutSharingWithPopcount(
    State& state, const State::SeatShares& shares) {
    playOutSharing(state, shares);
}
__attribute__((flatten)) void playOutSharingPortable(State& state,
                                                     const State::SeatShares& shares) {
    playOutSharing(state, shares);
}
#endif

}  // namespace

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
void State::playOut(const SeatShares& smallestCardShares) {
    if (hasPopcount()) {
        playOutSharingWithPopcount(*this, smallestCardShares);
    } else {
        playOutSharingPortable(*this, smallestCardShares);
    }
}
#else
void State::playOut() {
    playOutLoop();
}
void State::playOut(const SeatShares& smallestCardShares) {
    playOutSharing(*this, smallestCardShares);
}
void State::applyAction(const Action& action) {
    Pusher<false> none;
    apply(action, none);
}
#endif

void State::seedRandomMoves(std::uint32_t seed) {
    mcts_rokka::random::seedEngines<PlayRandomMoveTag>(seed);
}

void State::applyAction(const Action& action, core::StateEventList& events) {
    Pusher<true> pusher(events);
    apply(action, pusher);
}

void State::checkInstantWin(unsigned startSeat) {
    Pusher<false> none;
    checkInstantWinImpl(startSeat, none);
}

void State::checkInstantWin(unsigned startSeat, core::StateEventList& events) {
    Pusher<true> pusher(events);
    checkInstantWinImpl(startSeat, pusher);
}

// An action names no seat; each handler takes the next player as the mover. The action is recorded
// after its handler has run, and a null action is recorded too although it changes nothing else.
template <bool E>
void State::apply(const Action& action, Pusher<E>& events) {
    switch (action.getType()) {
        case Action::Type::Play:
            play(action.getCard(), events);
            break;
        case Action::Type::Thiep:
            thiep(action.getCard(), events);
            break;
        case Action::Type::Trung:
            trung(action.getCard(), events);
            break;
        case Action::Type::Xo:
            xo(action.getCard(), events);
            break;
        case Action::Type::Null:
            break;
    }
    last_action_ = action;
}

template <bool E>
void State::play(RokkaCard card, Pusher<E>& events) {
    const unsigned seat = next_player_index_;
    // The beaten seat and its card are read first, because the fields that hold them are
    // overwritten below with the new winner. A play that does not lead is taken to beat the
    // current card without a check, so passing a lower card here would wrongly cup the winner.
    const unsigned beaten = winning_round_player_index_;
    const bool leads = beaten == kNoPlayer;
    if (!leads) {
        events.template push<CupListener>(round_, beaten, last_card_win_round_, seat);
        players_[beaten].cup(last_card_win_round_);
    }
    players_[seat].play(card);
    events.template push<PlayListener>(seat, card, players_[seat].collection, leads);
    if (!leads) {
        // Being cupped can complete a guc tung, so the seat tested is the beaten one, not the
        // mover. It must come after cup() has recorded the loss and before advanceTurn, which may
        // raise the round.
        checkGucTung(beaten, events);
    }
    last_player_index_ = seat;
    winning_round_player_index_ = seat;
    last_card_win_round_ = card;
    if (!isOver()) {
        advanceTurn(events);
    }
}

// A fold leaves the round winner and its card alone, so the next seat faces the same card. Here
// the mover itself is tested for guc tung, since its own fold can complete it.
template <bool E>
void State::thiep(RokkaCard card, Pusher<E>& events) {
    const unsigned seat = next_player_index_;
    last_player_index_ = seat;
    players_[seat].thiep(card);
    events.template push<ThiepListener>(seat, card, players_[seat].collection);
    checkGucTung(seat, events);
    if (!isOver()) {
        advanceTurn(events);
    }
}

// Shared by trung and xo: the cup event and the new round winner. A card
// that does not beat is announced as cupping itself; no card joins a cupped
// set after round 4.
template <bool E>
void State::showCard(RokkaCard card, Pusher<E>& events) {
    const unsigned seat = next_player_index_;
    const unsigned winner = winning_round_player_index_;
    // When a round opens, last_card_win_round_ still holds the winning card of the round before,
    // as newRound does not clear it. The comparison therefore counts only when there is a winner;
    // the first card shown takes the lead whatever its rank.
    const bool beats = Checker::isGreaterThan(card, last_card_win_round_);
    if (winner != kNoPlayer) {
        if (beats) {
            events.template push<CupListener>(round_, winner, last_card_win_round_, seat);
        } else {
            events.template push<CupListener>(round_, seat, card, seat);
        }
    }
    last_player_index_ = seat;
    if (winner == kNoPlayer || beats) {
        winning_round_player_index_ = seat;
        last_card_win_round_ = card;
    }
}

template <bool E>
void State::trung(RokkaCard card, Pusher<E>& events) {
    const unsigned seat = next_player_index_;
    // Worked out before showCard, which overwrites both the round winner and its card. Asked
    // afterwards, isNewRound would be false and a card that took the lead would be compared with
    // itself.
    const bool takesLead = isNewRound() || Checker::isGreaterThan(card, last_card_win_round_);
    players_[seat].trung(card);
    events.template push<TrungListener>(seat, card, players_[seat].collection, takesLead);
    showCard(card, events);
    if (!isOver()) {
        advanceTurn(events);
    }
}

template <bool E>
void State::xo(RokkaCard card, Pusher<E>& events) {
    const unsigned seat = next_player_index_;
    players_[seat].xo(card);
    events.template push<XoListener>(seat, card);
    showCard(card, events);
    bool allShown = true;
    for (const PlayerState& p : players_) {
        allShown = allShown && (p.isFinished() || p.isOutOfCards());
    }
    // The last show must go to endDeal and not to advanceTurn: advanceTurn would open another
    // round and clear the round winner, which endDeal reads to find who won the deal.
    if (allShown) {
        endDeal(events);
    } else if (!isOver()) {
        advanceTurn(events);
    }
}

template <bool E>
void State::checkGucTung(unsigned seat, Pusher<E>& events) {
    PlayerState& p = players_[seat];
    // Moves of round 4 still see round_ == 4 here, because the round is raised later, in
    // advanceTurn. The isFinished test keeps a seat from being finished and announced twice. No
    // points move yet; they are settled when the deal ends.
    if (!p.isFinished() && round_ == 4 && p.isGucTung()) {
        p.finish(PlayerRanking::GucTung);
        events.template push<FinishListener>(seat, PlayerRanking::GucTung, InstantWin::NoInstantWin,
                                             p.collection);
    }
}

// The round passes once around the table from its leader, skipping guc tung
// seats, and ends when the turn would come back to the leader.
template <bool E>
void State::advanceTurn(Pusher<E>& events) {
    unsigned seat = last_player_index_;
    do {
        seat = (seat + 1) % kPlayerCount;
    } while (players_[seat].isGucTung() && seat != first_player_index_);
    if (seat == first_player_index_) {
        newRound(events);
    } else {
        next_player_index_ = seat;
    }
}

template <bool E>
void State::newRound(Pusher<E>& events) {
    const unsigned ended = round_++;
    // If one seat is left after round 4, the deal is already settled and no seat is due to move,
    // so the turn fields are left as they are. The round counter has then already gone to 5.
    if (ended == 4 && checkThangTung(events)) {
        return;
    }
    next_player_index_ = winning_round_player_index_;
    first_player_index_ = winning_round_player_index_;
    // Clearing the winner is what marks the new round. It has to follow the two lines above, which
    // make that winner the next leader.
    winning_round_player_index_ = kNoPlayer;
}

template <bool E>
bool State::checkThangTung(Pusher<E>& events) {
    unsigned gucTung = 0;
    unsigned winner = kNoPlayer;
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        if (players_[s].isGucTung()) {
            ++gucTung;
        } else {
            winner = s;
        }
    }
    // The seat found by the loop is the last one that is not guc tung, so it is the winner only
    // when the other five all are.
    if (gucTung != kPlayerCount - 1) {
        return false;
    }
    players_[winner].finish(PlayerRanking::Won);
    events.template push<FinishListener>(winner, PlayerRanking::Won, InstantWin::NoInstantWin,
                                         players_[winner].collection);
    // The points sum to zero either way. Without a payer the five losers give 2 each and the
    // winner gets 10; with a payer that one seat gives all 10 and the other four give nothing.
    const unsigned payer = findPlayerDenlang(winner);
    if (payer == kNoPlayer) {
        for (unsigned s = 0; s < kPlayerCount; ++s) {
            if (s != winner) {
                players_[s].addPoints(-2);
            }
        }
        players_[winner].addPoints(2 * (kPlayerCount - 1));
    } else {
        for (unsigned s = 0; s < kPlayerCount; ++s) {
            if (s != winner && s != payer) {
                // Spared appears in the event alone: finish is not called, so the seat keeps the
                // guc tung ranking it was given in round 4.
                events.template push<FinishListener>(
                    s, PlayerRanking::Spared, InstantWin::NoInstantWin, players_[s].collection);
            }
        }
        players_[winner].addPoints(2 * (kPlayerCount - 1));
        // The cast is needed because kPlayerCount is unsigned: -2 * 5u would wrap to 4294967286
        // instead of giving -10.
        players_[payer].addPoints(-2 * static_cast<std::int64_t>(kPlayerCount - 1));
        players_[payer].finish(PlayerRanking::DenLang);
        events.template push<FinishListener>(payer, PlayerRanking::DenLang,
                                             InstantWin::NoInstantWin, players_[payer].collection);
    }
    events.template push<GameOverListener>();
    return true;
}

unsigned State::findPlayerDenlang(unsigned winner) const {
    const PlayerState& w = players_[winner];
    // Seats are tried in table order from the winner's left neighbour in index order, and the
    // first match pays alone even if a later seat could have beaten a card too. When
    // checkThangTung calls this the other five are finished, so the walk covers them all.
    for (unsigned seat = (winner + 1) % kPlayerCount; seat != winner && players_[seat].isFinished();
         seat = (seat + 1) % kPlayerCount) {
        const PlayerState& b = players_[seat];
        for (std::size_t i = 0; i < w.played_n_thieped_card_collection.size(); ++i) {
            const RokkaCard given = w.played_n_thieped_card_collection[i];
            // Cards still in the hand at the end were also there when the winner gave this card,
            // so any of them that beats it counts.
            if (Generator(b.collection, given).canPlayCard()) {
                return seat;
            }
            // A seat gives one card per round up to round 4, so position i is round i + 1.
            // Starting at i leaves out cards that were already gone: against the winner's third
            // card (i = 2), the seat's third and fourth cards count, its first two do not.
            for (std::size_t j = i; j < b.played_n_thieped_card_collection.size(); ++j) {
                if (Checker::isGreaterThan(b.played_n_thieped_card_collection[j], given)) {
                    return seat;
                }
            }
        }
    }
    return kNoPlayer;
}

template <bool E>
void State::endDeal(Pusher<E>& events) {
    const unsigned winner = winning_round_player_index_;
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        // Seats that went guc tung in round 4 are already finished and keep that ranking; they
        // still pay their point in the loop below.
        if (s != winner && !players_[s].isFinished()) {
            players_[s].finish(PlayerRanking::Lost);
            events.template push<FinishListener>(s, PlayerRanking::Lost, InstantWin::NoInstantWin,
                                                 players_[s].collection);
        }
    }
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        // The winner gets 5 and the other five pay 1 each. The cast makes both branches signed;
        // with an unsigned 5 the -1 would turn into 4294967295.
        players_[s].addPoints(s == winner ? static_cast<std::int64_t>(kPlayerCount - 1) : -1);
    }
    players_[winner].finish(PlayerRanking::Won);
    events.template push<FinishListener>(winner, PlayerRanking::Won, InstantWin::NoInstantWin,
                                         players_[winner].collection);
    events.template push<GameOverListener>();
}

template <bool E>
void State::checkInstantWinImpl(unsigned startSeat, Pusher<E>& events) {
    unsigned winner = kNoPlayer;
    InstantWin best = InstantWin::NoInstantWin;
    for (unsigned k = 0; k < kPlayerCount; ++k) {
        const unsigned seat = (startSeat + k) % kPlayerCount;
        const InstantWin found = players_[seat].checkInstantWin();
        // A smaller enumerator is the better special hand, so the order of InstantWin matters. The
        // strict comparison leaves a tie with the seat met first: from start seat 4, equal hands
        // in seats 5 and 1 give the win to 5.
        if (found != InstantWin::NoInstantWin && (winner == kNoPlayer || found < best)) {
            winner = seat;
            best = found;
        }
    }
    if (winner == kNoPlayer) {
        return;
    }
    for (unsigned s = kPlayerCount; s-- > 0;) {
        if (s != winner) {
            players_[s].finish(PlayerRanking::ToiTrangLost);
            players_[s].addPoints(-2);
            // The losers' events carry the winner's special hand, not one of their own. Each loser
            // pays 2, which adds up to the winner's 10.
            events.template push<FinishListener>(s, PlayerRanking::ToiTrangLost, best,
                                                 players_[s].collection);
        }
    }
    players_[winner].finish(PlayerRanking::ToiTrang);
    players_[winner].addPoints(2 * (kPlayerCount - 1));
    events.template push<FinishListener>(winner, PlayerRanking::ToiTrang, best,
                                         players_[winner].collection);
    events.template push<GameOverListener>();
}

std::unique_ptr<core::detail::StateEventBase> State::newGameEvent() const {
    if (!isNew()) {
        return nullptr;
    }
    return std::make_unique<NewGameListener::Event>(next_player_index_, getCollections());
}

std::unique_ptr<core::detail::StateEventBase> State::nextTurnEvent() const {
    // A deal won by a special hand is over although nobody has moved, so isNew still holds and it
    // goes on to the new round event below. Only a deal that ended after a move gives none.
    if (!isNew() && isOver()) {
        return nullptr;
    }
    if (isNew() || isNewRound()) {
        return std::make_unique<NewRoundListener::Event>(*this);
    }
    return std::make_unique<NextTurnListener::Event>(
        round_, next_player_index_, players_[next_player_index_].collection, last_card_win_round_);
}

// The last action is not among the saved fields. The keys must match those load asks for, as a
// missing one makes load refuse the whole deal.
SavedStateMap State::save() const {
    SavedStateMap map;
    engine_rokka::save(map, ("first_player_index"), first_player_index_);
    engine_rokka::save(map, ("last_player_index"), last_player_index_);
    engine_rokka::save(map, ("next_player_index"), next_player_index_);
    engine_rokka::save(map, ("winning_round_player_index"), winning_round_player_index_);
    engine_rokka::save(map, ("last_card_win_round"), last_card_win_round_);
    engine_rokka::save(map, ("round"), round_);
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        players_[s].save(s, map);
    }
    return map;
}

bool State::load(const SavedStateMap& map) {
    // Values are read straight into this object, and reading stops at the first failure. After a
    // false result it can hold a mix of old and loaded fields, so the caller should drop it.
    const bool complete =
        engine_rokka::load(map, "first_player_index", first_player_index_) &&
        engine_rokka::load(map, "last_player_index", last_player_index_) &&
        engine_rokka::load(map, "next_player_index", next_player_index_) &&
        engine_rokka::load(map, "winning_round_player_index", winning_round_player_index_) &&
        engine_rokka::load(map, "last_card_win_round", last_card_win_round_) &&
        engine_rokka::load(map, "round", round_);
    if (!complete) {
        return false;
    }
    for (unsigned s = kPlayerCount; s-- > 0;) {
        if (!players_[s].load(s, map)) {
            return false;
        }
    }
    return isWellFormed();
}

// A saved deal is refused unless every field lies in its range and every seat
// still accounts for exactly its six cards, none shared: the rules would
// otherwise run off their invariants on a damaged file.
bool State::isWellFormed() const {
    const auto seatOrNone = [](unsigned s) { return s < kPlayerCount || s == kNoPlayer; };
    // The leader and the next player are used as indices, so they must be real seats. The last
    // player and the round winner may be none, as they are in a new deal.
    if (first_player_index_ >= kPlayerCount || next_player_index_ >= kPlayerCount ||
        !seatOrNone(last_player_index_) || !seatOrNone(winning_round_player_index_) || round_ < 1 ||
        round_ > 6) {
        return false;
    }
    std::uint64_t seen = 0;
    for (const PlayerState& p : players_) {
        // A loaded number need not match an enumerator, so both are compared as integers. The
        // upper bounds name the last accepted enumerator and must move if one is added after it.
        const auto ranking = static_cast<std::int32_t>(p.ranking);
        const auto instant = static_cast<std::int32_t>(p.instant_win);
        if (ranking < 0 || ranking > static_cast<std::int32_t>(PlayerRanking::DenLang) ||
            instant < 0 || instant > static_cast<std::int32_t>(InstantWin::AllCardLessThan6)) {
            return false;
        }
        // A given card is a real one ("0" reads as no card, which has no bit).
        for (RokkaCard c : p.played_n_thieped_card_collection) {
            if (c.isNone()) {
                return false;
            }
        }
        const RokkaCardCollection given(p.played_n_thieped_card_collection);
        // A set drops duplicates and the ordered list does not, so differing sizes reveal a card
        // given twice. The rest asks that each given card was either played or folded, not both,
        // that only played cards were cupped, and that no more cards were given than rounds 1 to 4
        // allow so far.
        if (given.count() != p.played_n_thieped_card_collection.size() ||
            !(given == (p.played_card_collection | p.thieped_card_collection)) ||
            !(p.played_card_collection & p.thieped_card_collection).isEmpty() ||
            !(p.cupped_card_collection - p.played_card_collection).isEmpty() ||
            p.played_n_thieped_card_collection.size() > std::min(round_, 4u)) {
            return false;
        }
        RokkaCardCollection held = p.collection | given;
        unsigned count = p.collection.count() + given.count();
        for (RokkaCard shown : {p.trung_card, p.xo_card}) {
            if (!shown.isNone()) {
                held.addCard(shown);
                ++count;
            }
        }
        // count adds up the parts while held merges them, so both being 6 means six different
        // cards. If the trung card were also still in the hand, count could be 6 but held would
        // have 5. The mask test then refuses a card that an earlier seat already has.
        if (count != 6 || held.count() != 6 || (held.getMask() & seen) != 0) {
            return false;
        }
        seen |= held.getMask();
    }
    return replaysFromItsDeal();
}

// The fields must agree with one another as only the rules make them agree:
// whose turn it is, the round, each seat's cards given, the round winner and
// its card, guc tung, the rankings and the points. A saved deal that
// disagreed (the seat to move had already moved, a seat finished mid-deal,
// points before the end) would let the rules run on into a throw, a seat
// with no move or a deal that pays wrongly. So the deal is played again
// from its dealt hands, each seat giving the cards its record names in
// order, and must arrive at exactly these fields. The cards need not be the
// legal ones: the table editor may have changed hands after they were given;
// only a round's leader must play, not fold.
bool State::replaysFromItsDeal() const {
    Hands dealt;
    for (unsigned s = 0; s < kPlayerCount; ++s) {
        dealt[s] = players_[s].getDealtCollection();
    }
    // The seat that led the first round is not saved, as first_player_index_ names the leader of
    // the current one. Each of the six is tried until one leads to the saved fields.
    for (unsigned start = 0; start < kPlayerCount; ++start) {
        State replay(start, dealt);
        replay.checkInstantWin(start);
        while (!replay.isOver()) {
            const unsigned seat = replay.next_player_index_;
            const PlayerState& record = players_[seat];
            const PlayerState& now = replay.players_[seat];
            Action move;
            if (replay.round_ <= 4) {
                const std::size_t given = now.played_n_thieped_card_collection.size();
                // The record is used up, so this is where the saved deal stopped. Breaking off is
                // not a refusal: the comparison below decides whether the replay arrived at the
                // same state.
                if (given >= record.played_n_thieped_card_collection.size()) {
                    break;
                }
                const RokkaCard card = record.played_n_thieped_card_collection[given];
                const bool played = record.played_card_collection.contains(card);
                // A leader's fold would leave the round without a winner, and newRound would then
                // make kNoPlayer the next seat and use it as an index.
                if (!played && replay.isNewRound()) {
                    break;
                }
                move = Action(played ? Action::Type::Play : Action::Type::Thiep, card);
            } else {
                const RokkaCard card = replay.round_ == 5 ? record.trung_card : record.xo_card;
                if (card.isNone()) {
                    break;
                }
                move = Action(replay.round_ == 5 ? Action::Type::Trung : Action::Type::Xo, card);
            }
            replay.applyAction(move);
        }
        // The saved fields do not include the last action, so it is copied over; otherwise the
        // comparison, which covers it, could fail on a sound deal.
        replay.last_action_ = last_action_;
        if (replay == *this) {
            return true;
        }
    }
    return false;
}

// The load check rests on this comparison, so a field added to State has to be added here too, or
// a damaged value in it would pass unnoticed.
bool operator==(const State& a, const State& b) {
    return a.first_player_index_ == b.first_player_index_ &&
           a.last_player_index_ == b.last_player_index_ &&
           a.next_player_index_ == b.next_player_index_ &&
           a.winning_round_player_index_ == b.winning_round_player_index_ &&
           a.last_card_win_round_ == b.last_card_win_round_ && a.round_ == b.round_ &&
           a.last_action_ == b.last_action_ && a.players_ == b.players_;
}

}  // namespace engine_rokka::rokka
