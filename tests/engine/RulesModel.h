/*
 * Plays a deal for six seats from the hands to the points: plays and folds in rounds 1 to 4, one
 * Trung card in round 5, one Xo card in round 6. Building a Deal may end it at once through
 * special hands; otherwise the caller picks from legalMoves(next) and passes the move to apply
 * until over is true. apply moves the card, updates the round's winner and lets passTurn find the
 * next seat or open the next round. Points are settled by a special hand, by a sole survivor after
 * round 4, or after round 6.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

// The rules of one deal written a second time, as plainly as the rules read:
// cards are numbers 0..51 (rank x 4 + suit, ace high), hands sorted lists,
// no masks and nothing shared with the engine. Tests play it beside State
// and compare the two after every move, so a slip in either shows.
namespace rules_model {

using Cards = std::vector<int>;

constexpr int kNone = -1;
constexpr unsigned kSeats = 6;

inline int rankOf(int card) {
    return card / 4;
}
inline int suitOf(int card) {
    return card % 4;
}
// Card 51 (rank 12, suit 3) beats 47 (rank 11, suit 3) but not 46 (rank 11, suit 2).
inline bool beats(int card, int toBeat) {
    return toBeat != kNone && suitOf(card) == suitOf(toBeat) && rankOf(card) > rankOf(toBeat);
}
inline bool holds(const Cards& cards, int card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}
// The card must be in the list, since erasing the end iterator is undefined.
inline void removeFrom(Cards& cards, int card) {
    cards.erase(std::find(cards.begin(), cards.end(), card));
}
// Inserts at the sorted place; the candidate functions rely on hands in ascending order, and
// sorted lists compare directly.
inline void addTo(Cards& cards, int card) {
    cards.insert(std::upper_bound(cards.begin(), cards.end(), card), card);
}

enum Kind { Play = 1, Thiep = 2, Trung = 3, Xo = 4 };
struct Move {
    Kind kind;
    int card;
    bool operator==(const Move&) const = default;
};

// Rankings and special hands by their numbers.
enum Ranking { Unfinished = 0, Won, Lost, GucTung, ToiTrang, ToiTrangLost, DenLang, Spared };

struct Seat {
    Cards hand;
    // Entry i is the card of round i + 1. denLangPayer needs this order, which the sorted played
    // and folded lists lose.
    Cards given;  // rounds 1-4, in order, played or folded
    Cards played, folded, cupped;
    int trung = kNone, xo = kNone;
    int ranking = Unfinished;
    int special = 0;
    std::int64_t points = 0;
    // Rounds 1-4 this seat won, for the guc tung cross-check.
    int roundsWon = 0;

    // Each of a seat's four given cards was folded, beaten or won its round, so four folded or
    // cupped cards mean it won none. The seat is then skipped, keeps its two cards, and the test
    // stays true in rounds 5 and 6.
    bool isGucTung() const { return hand.size() == 2 && cupped.size() + folded.size() == 4; }
};

// The cards a seat may fold: a held two, else a held three, else the lowest
// card of each suit unless that card beats.
inline Cards thiepCandidates(const Cards& hand, int toBeat) {
    // Ranks 0 and 1 are the two and the three. All twos are looked for before any three, and the
    // answer is that single card, the lowest by suit, even if it would beat.
    for (int rank : {0, 1}) {
        for (int card : hand) {
            if (rankOf(card) == rank) {
                return {card};
            }
        }
    }
    Cards out;
    for (int suit = 0; suit < 4; ++suit) {
        for (int card : hand) {
            if (suitOf(card) == suit) {
                if (!beats(card, toBeat)) {
                    out.push_back(card);
                }
                // The hand is ascending, so the first card met is the suit's lowest and the only
                // one looked at. The break also applies when it beats: 5♠ 9♠ facing 4♠ gives no
                // spade to fold.
                break;
            }
        }
    }
    return out;
}

inline Cards beatingCards(const Cards& hand, int toBeat) {
    Cards out;
    for (int card : hand) {
        if (beats(card, toBeat)) {
            out.push_back(card);
        }
    }
    return out;
}

// Round 5, facing a card: beat if possible; else a two, a three, the lower
// card of a suited pair, or either card.
inline Cards trungCandidates(const Cards& hand, int toBeat) {
    const Cards beating = beatingCards(hand, toBeat);
    if (!beating.empty()) {
        return beating;
    }
    for (int rank : {0, 1}) {
        for (int card : hand) {
            if (rankOf(card) == rank) {
                return {card};
            }
        }
    }
    // Only two cards are left in round 5, and the hand is sorted, so hand[0] is the lower one.
    if (hand.size() >= 2 && suitOf(hand[0]) == suitOf(hand[1])) {
        return {hand[0]};
    }
    return hand;
}

// Returns 1 for four of a kind, 2 for six of one suit, 3 for six cards no higher than a five, 0
// for none; the lower number wins. Four of a kind is tested before the size, so it counts in a
// shorter hand too. 2♠ 2♥ 3♦ 4♣ 5♥ 5♠ gives 3, but with 6♠ (rank 4) for 5♠ it gives 0.
inline int specialHand(const Cards& hand) {
    for (int rank = 0; rank < 13; ++rank) {
        int count = 0;
        for (int card : hand) {
            count += rankOf(card) == rank;
        }
        if (count == 4) {
            return 1;
        }
    }
    if (hand.size() < 6) {
        return 0;
    }
    bool oneSuit = true, small = true;
    for (int card : hand) {
        oneSuit = oneSuit && suitOf(card) == suitOf(hand[0]);
        small = small && rankOf(card) <= 3;
    }
    return oneSuit ? 2 : small ? 3 : 0;
}

// What a table sees of one step of the deal, in the order it happened.
struct Deal {
    std::array<Seat, kSeats> seats;
    int round = 1;
    int leader = 0;  // leads the current round
    int next = 0;
    int last = kNone;
    int winner = kNone;  // of the current round so far
    // Keeps its old value when a new round opens, so it means something only while winner is set.
    int winningCard = kNone;

    Deal(const std::array<Cards, kSeats>& hands, int start) : leader(start), next(start) {
        for (unsigned s = 0; s < kSeats; ++s) {
            seats[s].hand = hands[s];
            std::sort(seats[s].hand.begin(), seats[s].hand.end());
        }
        checkSpecialHands(start);
    }

    // Guc tung seats count as finished from round 4 on; the seats still open get their ranking
    // from soleSurvivor or endOfRoundSix.
    bool over() const {
        for (const Seat& seat : seats) {
            if (seat.ranking == Unfinished) {
                return false;
            }
        }
        return true;
    }

    // Does not check whose turn it is: a seat with cards gets moves even when it is not next.
    // Plays come before folds, each group in the order its candidate function gives.
    std::vector<Move> legalMoves(int seatIndex) const {
        const Cards& hand = seats[seatIndex].hand;
        std::vector<Move> moves;
        auto add = [&moves](Kind kind, const Cards& cards) {
            for (int card : cards) {
                moves.push_back({kind, card});
            }
        };
        if (hand.empty()) {
            return moves;
        }
        if (round == 6) {
            add(Xo, {hand.front()});
        } else if (round == 5) {
            add(Trung, winner == kNone ? hand : trungCandidates(hand, winningCard));
        } else if (last == kNone || winner == kNone) {
            add(Play, hand);
        } else {
            add(Play, beatingCards(hand, winningCard));
            add(Thiep, thiepCandidates(hand, winningCard));
        }
        return moves;
    }

    // The move must come from legalMoves(next). A Play made against a card is taken to beat it
    // without a test.
    void apply(const Move& move) {
        const int a = next;
        Seat& seat = seats[a];
        removeFrom(seat.hand, move.card);
        last = a;
        switch (move.kind) {
            case Play:
                seat.given.push_back(move.card);
                addTo(seat.played, move.card);
                // The beaten card goes to its owner before winner and winningCard are overwritten.
                // When J♥ from seat 2 beats 9♥ from seat 1, 9♥ is added to seat 1's cupped cards,
                // which may put seat 1 out, and only then does seat 2 become the winner.
                if (winner != kNone) {
                    addTo(seats[winner].cupped, winningCard);
                    checkGucTung(winner);
                }
                winner = a;
                winningCard = move.card;
                break;
            case Thiep:
                seat.given.push_back(move.card);
                addTo(seat.folded, move.card);
                checkGucTung(a);
                break;
            case Trung:
            case Xo:
                (move.kind == Trung ? seat.trung : seat.xo) = move.card;
                // These cards are compared but never added to cupped, so rounds 5 and 6 cannot
                // make a seat guc tung.
                if (winner == kNone || beats(move.card, winningCard)) {
                    winner = a;
                    winningCard = move.card;
                }
                break;
        }
        if (move.kind == Xo) {
            bool allShown = true;
            for (const Seat& s : seats) {
                // Guc tung seats still hold two cards, so they are passed over by ranking; only
                // the hands of the seats still in must be empty.
                allShown = allShown && (s.ranking != Unfinished || s.hand.empty());
            }
            if (allShown) {
                endOfRoundSix();
                return;
            }
        }
        if (!over()) {
            passTurn();
        }
    }

private:
    void checkGucTung(int s) {
        if (round == 4 && seats[s].ranking == Unfinished && seats[s].isGucTung()) {
            seats[s].ranking = GucTung;
        }
    }

    void passTurn() {
        int seat = last;
        do {
            seat = (seat + 1) % static_cast<int>(kSeats);
        } while (seat != leader && seats[seat].isGucTung());
        if (seat != leader) {
            next = seat;
            return;
        }
        if (round <= 4) {
            ++seats[winner].roundsWon;
        }
        // Raised before the survivor check, so a deal that ends after round 4 reads round 5.
        ++round;
        if (round == 5 && soleSurvivor()) {
            return;
        }
        // The winner is copied before it is cleared. A cleared winner is what lets the new leader
        // give any card.
        leader = next = winner;
        winner = kNone;
    }

    // After round 4: one seat alone is not guc tung.
    bool soleSurvivor() {
        int survivor = kNone, out = 0;
        for (unsigned s = 0; s < kSeats; ++s) {
            if (seats[s].isGucTung()) {
                ++out;
            } else {
                survivor = static_cast<int>(s);
            }
        }
        if (out != 5) {
            return false;
        }
        seats[survivor].ranking = Won;
        const int payer = denLangPayer(survivor);
        seats[survivor].points += 10;
        for (unsigned s = 0; s < kSeats; ++s) {
            if (static_cast<int>(s) == survivor) {
                continue;
            }
            if (payer == kNone) {
                seats[s].points -= 2;
            } else if (static_cast<int>(s) == payer) {
                seats[s].points -= 10;
                seats[s].ranking = DenLang;
            }
        }
        return true;
    }

    // The first finished seat after the winner that, when the winner gave a
    // card, still had a card able to beat it.
    int denLangPayer(int w) const {
        const Seat& won = seats[w];
        for (int b = (w + 1) % 6; b != w && seats[b].ranking != Unfinished; b = (b + 1) % 6) {
            const Seat& other = seats[b];
            for (std::size_t i = 0; i < won.given.size(); ++i) {
                const int x = won.given[i];
                bool could = !beatingCards(other.hand, x).empty();
                // Cards given in round i or later were still in hand when x was given; earlier
                // ones were already gone. If the winner's fourth card is K♥ and this seat still
                // holds A♥, the hand test above finds it and the seat pays.
                for (std::size_t j = i; j < other.given.size(); ++j) {
                    could = could || beats(other.given[j], x);
                }
                if (could) {
                    return b;
                }
            }
        }
        return kNone;
    }

    void endOfRoundSix() {
        for (unsigned s = 0; s < kSeats; ++s) {
            if (static_cast<int>(s) != winner && seats[s].ranking == Unfinished) {
                seats[s].ranking = Lost;
            }
            // Guc tung seats keep their ranking but pay 1 like the losers, so the winner's 5 is
            // covered by five payers.
            seats[s].points += static_cast<int>(s) == winner ? 5 : -1;
        }
        seats[winner].ranking = Won;
    }

    void checkSpecialHands(int start) {
        int best = kNone, bestValue = 0;
        for (unsigned k = 0; k < kSeats; ++k) {
            const int s = (start + static_cast<int>(k)) % 6;
            seats[s].special = specialHand(seats[s].hand);
            // Strictly less keeps the earlier seat on a tie, counting from start. With equal hands
            // at seats 0 and 1 and start 2, the order 2, 3, 4, 5, 0, 1 makes seat 0 the winner.
            if (seats[s].special != 0 && (best == kNone || seats[s].special < bestValue)) {
                best = s;
                bestValue = seats[s].special;
            }
        }
        if (best == kNone) {
            return;
        }
        for (unsigned s = 0; s < kSeats; ++s) {
            // Every seat gets a ranking here, so over is true before any move is made.
            seats[s].ranking = static_cast<int>(s) == best ? ToiTrang : ToiTrangLost;
            seats[s].points = static_cast<int>(s) == best ? 10 : -2;
        }
    }
};

}  // namespace rules_model
