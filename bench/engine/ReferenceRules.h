/*
 * Plays a six-seat deal on 64-bit masks in which bit v is card v, with suit v & 3 and rank v >> 2,
 * twos lowest. legalSets works out what the seat to move may give, playOut draws from that, and
 * move applies the card and then ends the deal or passes the turn. move checks nothing, so its
 * card must come from legalSets. advanceTurn closes a round when the turn is back at the seat that
 * led it; after round 4 thangTung may settle the deal early, otherwise endDeal does so in round 6.
 */
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <random>

namespace rokka_bench {

// The rules of one deal written again as bare masks, only for the playout
// benchmark: no events, no objects per move, no protocol. It draws its moves
// like State::playRandomMove (uniformly over the legal cards). Before it
// measures anything the benchmark plays deals through both in lockstep and
// stops if their legal moves or their points ever differ.
class ReferenceDeal {
public:
    static constexpr unsigned kSeats = 6;
    static constexpr unsigned kNone = 0xFFFFFFFFu;

    ReferenceDeal(unsigned startSeat, const std::array<std::uint64_t, kSeats>& hands)
        : first_(startSeat), next_(startSeat) {
        for (unsigned s = 0; s < kSeats; ++s) {
            seats_[s].hand = hands[s];
        }
    }

    bool isOver() const { return finished_ == 0x3F; }
    std::int64_t points(unsigned seat) const { return seats_[seat].points; }

    // A card may stand in both masks, and then counts as two moves.
    struct Sets {
        std::uint64_t cards = 0;
        std::uint64_t thieps = 0;
    };
    Sets legalSets() const {
        Sets sets;
        const std::uint64_t hand = seats_[next_].hand;
        if (round_ == 6) {
            // x & (~x + 1) keeps only the lowest set bit and gives 0 for an empty hand.
            sets.cards = hand & (~hand + 1);
        } else if (winner_ == kNone) {
            sets.cards = hand;
        } else {
            const std::uint64_t beating = beatingCards(hand, winCard_);
            if (round_ == 5) {
                sets.cards = trungCards(hand, beating);
            } else {
                sets.cards = beating;
                sets.thieps = thiepCards(hand, beating);
            }
        }
        return sets;
    }

    template <class Engine>
    void playOut(Engine& engine) {
        // Each move removes a card, so 36 dealt cards never reach the bound of 64.
        for (unsigned moves = 0; !isOver() && moves < 64; ++moves) {
            const Sets sets = legalSets();
            const unsigned primary = unsigned(std::popcount(sets.cards));
            const unsigned count = primary + unsigned(std::popcount(sets.thieps));
            // Without this return, count - 1 would wrap around to a huge upper bound.
            if (count == 0) {
                return;
            }
            std::uniform_int_distribution<unsigned> pick(0, count - 1);
            const unsigned k = pick(engine);
            // With 3 cards and 2 thieps, k = 4 takes thiep number 1, the second one.
            if (k < primary) {
                move(nth(sets.cards, k), false);
            } else {
                move(nth(sets.thieps, k - primary), true);
            }
        }
    }

    // Applies one legal move of the seat to move.
    void move(unsigned card, bool thiep) {
        const unsigned seat = next_;
        Seat& mover = seats_[seat];
        const std::uint64_t bit = std::uint64_t{1} << card;
        mover.hand &= ~bit;
        last_ = seat;
        if (round_ <= 4) {
            // Index i holds the card of round i + 1, an order denLangPayer relies on.
            mover.given[mover.givenCount++] = card;
            if (thiep) {
                mover.thieped |= bit;
                checkGucTung(seat);
            } else {
                // No beats() test is needed in these rounds: a legal card that is no thiep either
                // leads or beats winCard_. The seat it beats may thereby have lost its fourth
                // card.
                const unsigned beaten = winner_;
                mover.played |= bit;
                if (beaten != kNone) {
                    seats_[beaten].cupped |= std::uint64_t{1} << winCard_;
                    checkGucTung(beaten);
                }
                winner_ = seat;
                winCard_ = card;
            }
        } else {
            // From round 5 a legal card may fail to beat, so the lead changes only after a test.
            if (winner_ == kNone || beats(card, winCard_)) {
                winner_ = seat;
                winCard_ = card;
            }
            if (round_ == 6) {
                bool allShown = true;
                for (unsigned s = 0; s < kSeats; ++s) {
                    // Finished seats still hold two cards and must not keep the deal open.
                    allShown = allShown && (isFinished(s) || seats_[s].hand == 0);
                }
                if (allShown) {
                    endDeal();
                    return;
                }
            }
        }
        if (!isOver()) {
            advanceTurn();
        }
    }

private:
    struct Seat {
        std::uint64_t hand = 0;
        std::uint64_t played = 0;
        std::uint64_t cupped = 0;
        std::uint64_t thieped = 0;
        std::array<unsigned, 4> given{};
        unsigned givenCount = 0;
        std::int64_t points = 0;
    };

    static constexpr std::uint64_t kSpades = 0x1111111111111ull;
    static constexpr std::uint64_t kTwos = 0xF;
    static constexpr std::uint64_t kThrees = 0xF0;

    static unsigned nth(std::uint64_t bits, unsigned k) {
        for (; k > 0; --k) {
            bits &= bits - 1;
        }
        return unsigned(std::countr_zero(bits));
    }
    // Same suit, higher rank. For card 9 (suit 1, rank 2), (9 | 3) + 1 = 12, so bits 12 and up
    // remain, and the suit mask leaves 13, 17, 21 and so on.
    static std::uint64_t beatingCards(std::uint64_t hand, unsigned card) {
        const std::uint64_t above = ~((std::uint64_t{1} << ((card | 3u) + 1)) - 1);
        return hand & (kSpades << (card & 3u)) & above;
    }
    static std::uint64_t lowestTwoOrThree(std::uint64_t hand) {
        std::uint64_t low = hand & kTwos;
        if (low == 0) {
            low = hand & kThrees;
        }
        return low & (~low + 1);
    }
    // A two or three is the only choice, even if it also beats. Otherwise it is each suit's lowest
    // card unless that beats: holding 9, 13 and 18 against 5 leaves just 18.
    static std::uint64_t thiepCards(std::uint64_t hand, std::uint64_t beating) {
        if (const std::uint64_t low = lowestTwoOrThree(hand)) {
            return low;
        }
        std::uint64_t lowest = 0;
        for (unsigned s = 0; s < 4; ++s) {
            const std::uint64_t suit = hand & (kSpades << s);
            lowest |= suit & (~suit + 1);
        }
        return lowest & ~beating;
    }
    static std::uint64_t trungCards(std::uint64_t hand, std::uint64_t beating) {
        if (beating != 0) {
            return beating;
        }
        if (const std::uint64_t low = lowestTwoOrThree(hand)) {
            return low;
        }
        const std::uint64_t first = hand & (~hand + 1);
        const std::uint64_t rest = hand & ~first;
        const std::uint64_t second = rest & (~rest + 1);
        // Two cards of one suit leave only the lower: 12 and 20 give 12, while 12 and 21 leave
        // both open.
        if (second != 0 && ((std::countr_zero(first) ^ std::countr_zero(second)) & 3) == 0) {
            return first;
        }
        return hand;
    }
    static bool beats(unsigned a, unsigned b) { return ((a ^ b) & 3u) == 0 && (a >> 2) > (b >> 2); }

    // True once all four cards given were beaten or thieped, with two still in hand.
    bool isGucTung(unsigned s) const {
        return std::popcount(seats_[s].hand) == 2 &&
               std::popcount(seats_[s].cupped | seats_[s].thieped) == 4;
    }
    bool isFinished(unsigned s) const { return (finished_ >> s) & 1u; }
    void finish(unsigned s) { finished_ |= 1u << s; }

    void checkGucTung(unsigned s) {
        if (!isFinished(s) && round_ == 4 && isGucTung(s)) {
            finish(s);
        }
    }

    void advanceTurn() {
        unsigned seat = last_;
        do {
            seat = (seat + 1) % kSeats;
        } while (isGucTung(seat) && seat != first_);
        if (seat != first_) {
            next_ = seat;
            return;
        }
        // Compares the old round number, then increments it either way.
        if (round_++ == 4 && thangTung()) {
            return;
        }
        // The winner leads the next round; it must be read before the reset, which lets the leader
        // give any card in round 5.
        next_ = first_ = winner_;
        winner_ = kNone;
    }

    bool thangTung() {
        unsigned out = 0;
        unsigned winner = kNone;
        for (unsigned s = 0; s < kSeats; ++s) {
            if (isGucTung(s)) {
                ++out;
            } else {
                // Only meaningful when five seats are out, as it is then the one remaining.
                winner = s;
            }
        }
        if (out != kSeats - 1) {
            return false;
        }
        finish(winner);
        const unsigned payer = denLangPayer(winner);
        seats_[winner].points += 10;
        if (payer == kNone) {
            for (unsigned s = 0; s < kSeats; ++s) {
                if (s != winner) {
                    seats_[s].points -= 2;
                }
            }
        } else {
            seats_[payer].points -= 10;
            finish(payer);
        }
        return true;
    }

    // Finds the first seat after the winner that could have beaten one of the winner's cards, with
    // a card still in hand or one given in the same or a later round; j starts at i because
    // earlier cards were already gone.
    unsigned denLangPayer(unsigned winner) const {
        const Seat& w = seats_[winner];
        for (unsigned seat = (winner + 1) % kSeats; seat != winner && isFinished(seat);
             seat = (seat + 1) % kSeats) {
            const Seat& b = seats_[seat];
            for (unsigned i = 0; i < w.givenCount; ++i) {
                if (beatingCards(b.hand, w.given[i]) != 0) {
                    return seat;
                }
                for (unsigned j = i; j < b.givenCount; ++j) {
                    if (beats(b.given[j], w.given[i])) {
                        return seat;
                    }
                }
            }
        }
        return kNone;
    }

    void endDeal() {
        for (unsigned s = 0; s < kSeats; ++s) {
            // The points sum to zero: +5 against five times -1, seats already out included.
            seats_[s].points += s == winner_ ? 5 : -1;
            finish(s);
        }
    }

    std::array<Seat, kSeats> seats_{};
    unsigned finished_ = 0;
    unsigned round_ = 1;
    unsigned first_;
    unsigned next_;
    unsigned last_ = kNone;
    unsigned winner_ = kNone;
    // Holds a valid card only while winner_ is not kNone.
    unsigned winCard_ = 0;
};

}  // namespace rokka_bench
