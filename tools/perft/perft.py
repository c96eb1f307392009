#!/usr/bin/env python3
"""An independent, deliberately plain model of move generation and turn order,
used once to confirm the move counts that tests/engine/MoveCountTest.cpp
hard-codes. Usage: perft.py "<hand 0>" ... "<hand 5>" START DEPTH"""

import sys

RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SUITS = ["♠", "♣", "♦", "♥"]


def parse(text):
    cards = set()
    for name in text.split():
        rank, suit = name[:-1], name[-1]
        cards.add(RANKS.index(rank) * 4 + SUITS.index(suit))
    return cards


def beats(a, b):
    return b is not None and a % 4 == b % 4 and a // 4 > b // 4


def low_forced(hand):
    for rank in (0, 1):
        same = sorted(c for c in hand if c // 4 == rank)
        if same:
            return same[0]
    return None


def thiep_candidates(hand, to_beat):
    forced = low_forced(hand)
    if forced is not None:
        return [forced]
    out = []
    for suit in range(4):
        suited = sorted(c for c in hand if c % 4 == suit)
        if suited and not beats(suited[0], to_beat):
            out.append(suited[0])
    return out


def trung_candidates(hand, to_beat):
    beating = sorted(c for c in hand if beats(c, to_beat))
    if beating:
        return beating
    forced = low_forced(hand)
    if forced is not None:
        return [forced]
    ordered = sorted(hand)
    if len(ordered) >= 2 and ordered[0] % 4 == ordered[1] % 4:
        return [ordered[0]]
    return ordered


class Seat:
    def __init__(self, hand):
        self.hand = set(hand)
        self.given = 0       # cards of rounds 1-4
        self.lost = 0        # folded or cupped
        self.done = False

    def guc_tung(self):
        return len(self.hand) == 2 and self.lost == 4


class Deal:
    def __init__(self, hands, start):
        self.seats = [Seat(h) for h in hands]
        self.first = self.next = start
        self.last = None
        self.winner = None
        self.win_card = None
        self.round = 1

    def copy(self):
        d = Deal([s.hand for s in self.seats], self.first)
        for mine, theirs in zip(d.seats, self.seats):
            mine.given, mine.lost, mine.done = theirs.given, theirs.lost, theirs.done
        d.next, d.last, d.winner, d.win_card, d.round = (
            self.next, self.last, self.winner, self.win_card, self.round)
        return d

    def over(self):
        return all(s.done for s in self.seats)

    def moves(self):
        hand = self.seats[self.next].hand
        if self.round == 6:
            return [("xo", min(hand))]
        if self.round == 5:
            if self.winner is None:
                return [("trung", c) for c in sorted(hand)]
            return [("trung", c) for c in trung_candidates(hand, self.win_card)]
        if self.last is None or self.winner is None:
            return [("play", c) for c in sorted(hand)]
        plays = sorted(c for c in hand if beats(c, self.win_card))
        return [("play", c) for c in plays] + [("thiep", c) for c in thiep_candidates(hand, self.win_card)]

    def check_guc_tung(self, i):
        s = self.seats[i]
        if not s.done and self.round == 4 and s.guc_tung():
            s.done = True

    def apply(self, move):
        kind, card = move
        me = self.next
        seat = self.seats[me]
        seat.hand.remove(card)
        if kind == "play":
            beaten = self.winner
            if beaten is not None:
                self.seats[beaten].lost += 1
            seat.given += 1
            if beaten is not None:
                self.check_guc_tung(beaten)
            self.winner, self.win_card = me, card
        elif kind == "thiep":
            seat.given += 1
            seat.lost += 1
            self.check_guc_tung(me)
        else:
            if self.winner is None or beats(card, self.win_card):
                self.winner, self.win_card = me, card
        self.last = me
        if kind == "xo" and all(s.done or not s.hand for s in self.seats):
            for s in self.seats:
                s.done = True
            return
        if not self.over():
            self.advance()

    def advance(self):
        a = self.last
        while True:
            a = (a + 1) % 6
            if not (self.seats[a].guc_tung() and a != self.first):
                break
        if a != self.first:
            self.next = a
            return
        ended = self.round
        self.round += 1
        if ended == 4 and sum(s.guc_tung() for s in self.seats) == 5:
            for s in self.seats:
                s.done = True
            return
        self.next = self.first = self.winner
        self.winner = None


def perft(deal, depth):
    if depth == 0 or deal.over():
        return 1
    total = 0
    for move in deal.moves():
        child = deal.copy()
        child.apply(move)
        total += perft(child, depth - 1)
    return total


def subtree(args):
    deal, depth = args
    return perft(deal, depth)


def split(deal, depth, levels=2):
    """The positions `levels` moves deep, so the count can run in parallel."""
    if levels == 0 or depth == 0 or deal.over():
        return [(deal, depth)]
    out = []
    for move in deal.moves():
        child = deal.copy()
        child.apply(move)
        out.extend(split(child, depth - 1, levels - 1))
    return out


if __name__ == "__main__":
    import multiprocessing
    hands = [parse(h) for h in sys.argv[1:7]]
    root = Deal(hands, int(sys.argv[7]))
    with multiprocessing.Pool() as pool:
        print(sum(pool.map(subtree, split(root, int(sys.argv[8])), chunksize=1)))
