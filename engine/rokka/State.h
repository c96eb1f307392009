#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BitOps.h"
#include "engine/core/StateEvent.h"
#include "engine/core/StateProtocol.h"
#include "engine/core/StaticVector.h"
#include "engine/rokka/Action.h"
#include "engine/rokka/Checker.h"
#include "engine/rokka/Generator.h"
#include "engine/rokka/PlayerState.h"
#include "engine/rokka/StateEvents.h"
#include "mcts/StateProtocol.h"

namespace engine_rokka::rokka {

// One deal of six seats and every rule of the game. A plain value: the undo
// history keeps one per step and the search copies it thousands of times per
// move, so it owns no heap memory.
//
// The transitions never validate: every applied action must be a move of the
// next player taken from its legal moves (the table checks a human play with
// the controller's verifyCardPlay first).
class State final : public mcts_rokka::StateProtocol<Action>, public core::StateProtocol<Action> {
public:
    static constexpr unsigned kPlayerCount = 6;
    static constexpr unsigned kNoPlayer = 0xFFFFFFFFu;
    // Legal moves of one seat never exceed this.
    static constexpr std::size_t kMaxMoves = 16;
    using MoveList = StaticVector<Action, kMaxMoves>;

    // A fresh deal before the special-hand check: round 1, the start seat
    // leads, nobody has moved.
    State() = default;
    State(unsigned startSeat, const Hands& hands);

    // mcts_rokka::StateProtocol
    bool isTerminal() const override { return isOver(); }
    unsigned getLastPlayerIndex() const override { return last_player_index_; }
    unsigned getNextPlayerIndex() const override { return next_player_index_; }
    unsigned getPlayerCount() const override { return kPlayerCount; }
    float getReward(unsigned seat) const override {
        return static_cast<float>(players_[seat].getPoints());
    }
    void applyRandomAction() override { playRandomMove(); }
    Action getLastAction() const override { return last_action_; }
    void applyAction(const Action& action) override;
    std::vector<Action> getActions() const override { return getLegalMoves(next_player_index_); }

    // core::StateProtocol
    void applyAction(const Action& action, core::StateEventList& events) override;
    std::unique_ptr<core::detail::StateEventBase> newGameEvent() const override;
    std::unique_ptr<core::detail::StateEventBase> nextTurnEvent() const override;
    SavedStateMap save() const override;
    bool load(const SavedStateMap& map) override;

    bool isNew() const { return last_player_index_ == kNoPlayer; }
    bool isNewRound() const { return winning_round_player_index_ == kNoPlayer; }
    bool isOver() const;

    bool isFinished(unsigned seat) const { return players_[seat].isFinished(); }
    PlayerRanking getRanking(unsigned seat) const { return players_[seat].getRanking(); }
    InstantWin getInstantWin(unsigned seat) const { return players_[seat].getInstantWin(); }
    // The first special hand scanning seats 5 down to 0.
    InstantWin getInstantWin() const;
    std::int64_t getPoints(unsigned seat) const { return players_[seat].getPoints(); }
    bool isChayAce(unsigned seat) const { return players_[seat].isChayAce(); }
    RokkaCardCollection getCollection(unsigned seat) const { return players_[seat].collection; }
    void setCollection(unsigned seat, RokkaCardCollection hand) {
        players_[seat].setCardCollection(hand);
    }
    // Other cards for a seat's folds, which land face down (a re-deal of
    // what the mover never saw): the k-th card of `folds` takes the place of
    // the seat's k-th folded card.
    void setFoldedCards(unsigned seat, const PlayerState::OrderedCards& folds) {
        PlayerState& player = players_[seat];
        RokkaCardCollection folded;
        std::size_t next = 0;
        for (RokkaCard& given : player.played_n_thieped_card_collection) {
            if (player.thieped_card_collection.contains(given) && next < folds.size()) {
                given = folds[next++];
                folded.addCard(given);
            }
        }
        player.thieped_card_collection = folded;
    }
    const PlayerState& getPlayerState(unsigned seat) const { return players_[seat]; }
    Hands getCollections() const;

    unsigned getRound() const { return round_; }
    unsigned getFirstRoundPlayerIndex() const { return first_player_index_; }
    unsigned getWinRoundPlayerIndex() const { return winning_round_player_index_; }
    RokkaCard getLastCardWinRound() const { return last_card_win_round_; }
    RokkaCard getLastCard() const { return last_action_.getCard(); }

    // The seat that leads the next deal: none after any special hand,
    // otherwise the highest seat that won; none when nobody won.
    unsigned getFirstPlayerIndex() const;

    // The legal moves of a seat as two sets of cards: `cards` moved as `type`
    // (play, trung or xo), then `thieps`. Empty when the seat cannot move.
    struct MoveSets {
        Action::Type type = Action::Type::Null;
        std::uint64_t cards = 0;
        std::uint64_t thieps = 0;
        unsigned count() const { return bitPopCount(cards) + bitPopCount(thieps); }
    };
    MoveSets getMoveSets(unsigned seat) const;

    // Calls `callback(const Action&)` for every legal move of the seat, in the
    // order of the rules (cards ascending, then thieps in suit order); it does
    // not check whose turn it is.
    template <class F>
    void findMoves(unsigned seat, F&& callback) const;
    // The next player's moves, for the search (no list is built).
    template <class F>
    void forEachLegalAction(F&& callback) const {
        findMoves(next_player_index_, callback);
    }
    // Empty unless the seat is the next player.
    std::vector<Action> getLegalMoves(unsigned seat) const;
    MoveList getLegalMoveList(unsigned seat) const;

    // A move as `observer` sees it when `mover` makes it: a fold lies face
    // down, so another seat's fold shows no card. The search's
    // information-set trees branch on this.
    static Action observedBy(const Action& move, unsigned mover, unsigned observer) {
        if (move.getType() == Action::Type::Thiep && mover != observer) {
            return Action(Action::Type::Thiep, RokkaCard());
        }
        return move;
    }

    // One legal move of the seat, uniformly at random, without events.
    void playRandomMove(unsigned seat);
    void playRandomMove() { playRandomMove(next_player_index_); }
    // Random moves to the end of the deal: the search's playout. Compiled
    // twice, for CPUs with and without a population count instruction, and
    // chosen once at load time, so the build runs on any x86-64.
    void playOut();
    // The playout where each seat gives its smallest fitting card
    // (SmallestCardRule) with its share's probability and a random move
    // otherwise; shares of 0 and 1 draw nothing. Compiled and chosen for the
    // CPU as the random playout is; no heap.
    using SeatShares = std::array<float, kPlayerCount>;
    void playOut(const SeatShares& smallestCardShares);
    // Fixed seeds for this thread's random moves, so that a test can replay
    // a search draw for draw.
    static void seedRandomMoves(std::uint32_t seed);

    // Right after a deal: finds the special hand that wins at once, scanning
    // from the start seat, and ends the deal for it.
    void checkInstantWin(unsigned startSeat);
    void checkInstantWin(unsigned startSeat, core::StateEventList& events);

    friend bool operator==(const State& a, const State& b);

private:
    template <bool Events>
    using Pusher = core::StateEventPusher<Events>;

    void playOutLoop();
    void playOutWithPopcount();
    void playOutPortable();
    // The search's move without events, compiled as the playout is: the trees
    // replay their moves from the root on every descent.
    void applyWithPopcount(const Action& action);
    void applyPortable(const Action& action);

    template <bool E>
    void apply(const Action& action, Pusher<E>& events);
    template <bool E>
    void play(RokkaCard card, Pusher<E>& events);
    template <bool E>
    void thiep(RokkaCard card, Pusher<E>& events);
    template <bool E>
    void trung(RokkaCard card, Pusher<E>& events);
    template <bool E>
    void xo(RokkaCard card, Pusher<E>& events);
    template <bool E>
    void showCard(RokkaCard card, Pusher<E>& events);
    template <bool E>
    void checkGucTung(unsigned seat, Pusher<E>& events);
    template <bool E>
    void advanceTurn(Pusher<E>& events);
    template <bool E>
    void newRound(Pusher<E>& events);
    template <bool E>
    bool checkThangTung(Pusher<E>& events);
    template <bool E>
    void endDeal(Pusher<E>& events);
    template <bool E>
    void checkInstantWinImpl(unsigned startSeat, Pusher<E>& events);

    // The first finished seat after the winner that could have beaten one of
    // the winner's cards when it was given; none if there is no such seat.
    unsigned findPlayerDenlang(unsigned winner) const;
    // Whether the fields describe a deal the rules could have reached.
    bool isWellFormed() const;
    // Whether the seats' records of cards given, played from the deal they
    // add up to, reach exactly this state from some start seat.
    bool replaysFromItsDeal() const;

    unsigned first_player_index_ = 0;
    unsigned last_player_index_ = kNoPlayer;
    unsigned next_player_index_ = 0;
    unsigned winning_round_player_index_ = kNoPlayer;
    RokkaCard last_card_win_round_;
    unsigned round_ = 1;
    Action last_action_;
    std::array<PlayerState, kPlayerCount> players_{};
};

inline State::MoveSets State::getMoveSets(unsigned seat) const {
    const RokkaCardCollection hand = players_[seat].collection;
    const Generator generator(hand, last_card_win_round_);
    MoveSets sets;
    if (round_ == 6) {
        if (!hand.isEmpty()) {
            sets.type = Action::Type::Xo;
            sets.cards = hand.getMask() & (~hand.getMask() + 1);
        }
    } else if (round_ == 5) {
        sets.type = Action::Type::Trung;
        sets.cards = isNewRound() ? hand.getMask() : generator.trungMask();
    } else if (isNew() || isNewRound()) {
        sets.type = Action::Type::Play;
        sets.cards = hand.getMask();
    } else {
        // Facing an ace nothing can beat, so only folds remain.
        sets.type = Action::Type::Play;
        sets.cards = generator.playMask();
        sets.thieps = generator.thiepMask();
    }
    return sets;
}

template <class F>
void State::findMoves(unsigned seat, F&& callback) const {
    const MoveSets sets = getMoveSets(seat);
    for (std::uint64_t bits = sets.cards; bits != 0; bits &= bits - 1) {
        callback(Action(sets.type, RokkaCard(lowestBitIndex(bits))));
    }
    for (unsigned s = 0; s < 4; ++s) {
        if (const std::uint64_t card = sets.thieps & RokkaCardCollection::getSuitMask(s)) {
            callback(Action::createThiepAction(RokkaCard(lowestBitIndex(card))));
        }
    }
}

}  // namespace engine_rokka::rokka
