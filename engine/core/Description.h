#pragma once

#include <array>
#include <string>

#include "engine/core/Card.h"
#include "engine/core/CardCollection.h"

namespace engine_rokka {

namespace detail {

// Names by natural index; built once on first use.
inline const std::array<std::string, 13>& rankNames() {
    static const std::array<std::string, 13> names{"A", "2", "3",  "4", "5", "6", "7",
                                                   "8", "9", "10", "J", "Q", "K"};
    return names;
}

inline const std::array<std::string, 4>& suitNames() {
    static const std::array<std::string, 4> names{"\u2660", "\u2663", "\u2666", "\u2665"};
    return names;
}

}  // namespace detail

// "A", "2", ... "K"; throws std::out_of_range for an order outside the table.
template <class RankOrderT>
std::string getDescription(core::CardRank<RankOrderT> rank) {
    return detail::rankNames().at(RankOrderT::convertFromOrder(rank.getOrder()));
}

// "♠", "♣", "♦" or "♥" (UTF-8).
template <class SuitOrderT>
std::string getDescription(core::CardSuit<SuitOrderT> suit) {
    return detail::suitNames().at(SuitOrderT::convertFromOrder(suit.getOrder()));
}

// Rank then suit, no separator: "10♥", "A♠".
template <class RankOrderT, class SuitOrderT>
std::string getDescription(core::Card<RankOrderT, SuitOrderT> card) {
    return getDescription(card.getRank()) + getDescription(card.getSuit());
}

// The cards ascending, joined by single spaces; "empty" for the empty set.
template <class RankOrderT, class SuitOrderT>
std::string getDescription(core::CardCollection<RankOrderT, SuitOrderT> set) {
    if (set.isEmpty()) {
        return "empty";
    }
    std::string text;
    for (const auto& card : set.template getCards<64>()) {
        if (!text.empty()) {
            text += ' ';
        }
        text += getDescription(card);
    }
    return text;
}

}  // namespace engine_rokka
