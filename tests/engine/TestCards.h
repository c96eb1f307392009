/*
 * Lets tests write cards as text such as "10♥" and get engine cards, sets and six-seat deals back.
 * The larger helpers are built on the single-card lookup, so they share its spelling.
 */
#pragma once

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Description.h"
#include "engine/rokka/RokkaCard.h"
#include "engine/rokka/StateEvents.h"

namespace rokka_test {

using engine_rokka::rokka::Hands;
using engine_rokka::rokka::RokkaCard;
using engine_rokka::rokka::RokkaCardCollection;

// "10♥" -> the card.
inline RokkaCard card(const std::string& name) {
    // Built once, on first use, from the engine's own descriptions of all 52 cards. A name spelled
    // differently makes the lookup throw std::out_of_range.
    static const std::map<std::string, unsigned> byName = [] {
        std::map<std::string, unsigned> m;
        for (unsigned v = 0; v < 52; ++v) {
            m[engine_rokka::getDescription(RokkaCard(v))] = v;
        }
        return m;
    }();
    return RokkaCard(byName.at(name));
}

// "J♠ 2♥ K♦" -> the set.
inline RokkaCardCollection cards(const std::string& names) {
    // Names are split at white space, so an empty string gives an empty set.
    RokkaCardCollection set;
    std::istringstream in(names);
    for (std::string name; in >> name;) {
        set.addCard(card(name));
    }
    return set;
}

// Arguments are in seat order, from 0 to 5.
inline Hands hands(const std::string& h0, const std::string& h1, const std::string& h2,
                   const std::string& h3, const std::string& h4, const std::string& h5) {
    return {cards(h0), cards(h1), cards(h2), cards(h3), cards(h4), cards(h5)};
}

}  // namespace rokka_test
