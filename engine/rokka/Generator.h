#pragma once

#include "engine/rokka/PlayerRanking.h"
#include "engine/rokka/RokkaCard.h"

namespace engine_rokka::rokka {

// The candidate cards of one hand for each kind of move, against the card it
// must beat. A short-lived value: every query is a few bit operations and
// reports cards to a callback, ascending, without collecting them.
class Generator {
public:
    explicit Generator(RokkaCardCollection hand) : hand_(hand) {}
    Generator(RokkaCardCollection hand, RokkaCard toBeat)
        : hand_(hand), beating_(beatingMask(hand, toBeat)) {}

    bool canPlayCard() const { return beating_ != 0; }
    bool canCupCardOpponent() const { return canPlayCard(); }

    template <class F>
    void findAllCard(F&& callback) const {
        forEach(hand_.getMask(), callback);
    }

    // Every card that beats the card to beat.
    template <class F>
    void findPlayCard(F&& callback) const {
        forEach(beating_, callback);
    }

    // A held two or three is the forced fold; otherwise the lowest card of each
    // suit, except the suit that could beat. At most one card per suit, given
    // in suit order.
    template <class F>
    void findThiepCard(F&& callback) const {
        const std::uint64_t thiep = thiepMask();
        for (unsigned s = 0; s < 4; ++s) {
            if (const std::uint64_t card = thiep & RokkaCardCollection::getSuitMask(s)) {
                callback(RokkaCard(lowestBitIndex(card)));
            }
        }
    }

    // Round 5: a seat that can beat must; otherwise a two, a three, or the
    // lower card when both cards share a suit.
    template <class F>
    void findTrungCard(F&& callback) const {
        forEach(trungMask(), callback);
    }

    // The same choices as sets, for the playout, which draws from them
    // without listing moves.
    std::uint64_t playMask() const { return beating_; }
    std::uint64_t thiepMask() const {
        const std::uint64_t hand = hand_.getMask();
        if (const std::uint64_t low = lowestOf(hand)) {
            return low;
        }
        std::uint64_t thiep = 0;
        for (unsigned s = 0; s < 4; ++s) {
            const std::uint64_t suit = hand & RokkaCardCollection::getSuitMask(s);
            thiep |= suit & (~suit + 1);
        }
        return thiep & ~beating_;
    }
    std::uint64_t trungMask() const {
        const std::uint64_t hand = hand_.getMask();
        if (beating_ != 0) {
            return beating_;
        }
        if (const std::uint64_t low = lowestOf(hand)) {
            return low;
        }
        const std::uint64_t first = hand & (~hand + 1);
        const std::uint64_t rest = hand & ~first;
        const std::uint64_t second = rest & (~rest + 1);
        if (second != 0 && ((lowestBitIndex(first) ^ lowestBitIndex(second)) & 3u) == 0) {
            return first;
        }
        return hand;
    }

    bool hasFoak() const {
        if (hand_.count() < 4) {
            return false;
        }
        for (unsigned r = 0; r < 13; ++r) {
            const std::uint64_t rank = RokkaCardCollection::getRankMask(r);
            if ((hand_.getMask() & rank) == rank) {
                return true;
            }
        }
        return false;
    }

    bool isAllCardSameSuit() const {
        if (hand_.count() != 6) {
            return false;
        }
        for (unsigned s = 0; s < 4; ++s) {
            if ((hand_.getMask() & ~RokkaCardCollection::getSuitMask(s)) == 0) {
                return true;
            }
        }
        return false;
    }

    bool isAllCardLessThan6() const {
        return hand_.count() == 6 && (hand_.getMask() & ~kTwoToFiveMask) == 0;
    }

    InstantWin findInstantWinCombination() const {
        if (hasFoak()) {
            return InstantWin::Foak;
        }
        if (hand_.count() < 6) {
            return InstantWin::NoInstantWin;
        }
        if (isAllCardSameSuit()) {
            return InstantWin::AllCardSameSuit;
        }
        if (isAllCardLessThan6()) {
            return InstantWin::AllCardLessThan6;
        }
        return InstantWin::NoInstantWin;
    }

private:
    // Cards of the hand in the suit of `toBeat` and of a higher rank.
    static std::uint64_t beatingMask(RokkaCardCollection hand, RokkaCard toBeat) {
        if (toBeat.isNone()) {
            return 0;
        }
        const unsigned v = toBeat.getValue();
        const std::uint64_t above = ~((std::uint64_t{1} << ((v | 3u) + 1)) - 1);
        return hand.getMask() & RokkaCardCollection::getSuitMask(v & 3u) & above;
    }

    // The lowest two if any, else the lowest three, else 0.
    static std::uint64_t lowestOf(std::uint64_t hand) {
        std::uint64_t low = hand & kTwosMask;
        if (low == 0) {
            low = hand & kThreesMask;
        }
        return low & (~low + 1);
    }

    template <class F>
    static void forEach(std::uint64_t bits, F& callback) {
        for (; bits != 0; bits &= bits - 1) {
            callback(RokkaCard(lowestBitIndex(bits)));
        }
    }

    RokkaCardCollection hand_;
    // The hand's cards that beat the card to beat: all the card ever needs.
    std::uint64_t beating_ = 0;
};

}  // namespace engine_rokka::rokka
