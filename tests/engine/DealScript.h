/*
 * Lets a test play a deal from fixed hands, naming cards as text, and read back what happened.
 * Each move is looked up in the state's own list of legal moves before it is applied, and its
 * events replace those of the move before. Tests then read the state, the event ids through kinds,
 * or one event's values through argumentsOf.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "TestCards.h"
#include "engine/rokka/State.h"

namespace rokka_test {

using engine_rokka::core::StateEventList;
using engine_rokka::rokka::Action;
using engine_rokka::rokka::State;

inline std::string describe(const std::vector<Action>& moves) {
    std::ostringstream out;
    for (const Action& a : moves) {
        // Nothing is written yet at the first move, so the separator lands only between moves.
        out << (out.tellp() > 0 ? ", " : "") << a;
    }
    return out.str();
}

inline std::vector<int> kinds(const StateEventList& events) {
    std::vector<int> ids;
    for (const auto& e : events) {
        ids.push_back(e->getId());
    }
    return ids;
}

template <class Listener>
const typename Listener::Event::Arguments& argumentsOf(const StateEventList& events,
                                                       std::size_t index) {
    // The cast to a reference throws std::bad_cast if the event at this index is of another type,
    // so a wrong index cannot pass unnoticed.
    return dynamic_cast<const typename Listener::Event&>(*events.at(index)).getArguments();
}

// A deal played move by move from fixed hands; every move must be legal for
// the seat to move, and `last` holds the events of the latest move.
class DealScript {
public:
    explicit DealScript(const Hands& hands, unsigned start = 0) : state(start, hands) {
        // Special hands can end the deal here, so last may hold events before the first move.
        state.checkInstantWin(start, last);
    }

    void move(Action::Type type, const std::string& cardName) {
        const Action action(type, card(cardName));
        const auto legal = state.getActions();
        // A failed ASSERT leaves only this method: state and last stay as they were, and the
        // calling test runs on.
        ASSERT_NE(std::find(legal.begin(), legal.end(), action), legal.end())
            << "seat " << state.getNextPlayerIndex() << " may not " << describe({action})
            << "; legal: " << describe(legal);
        last.clear();
        state.applyAction(action, last);
    }
    void play(const std::string& c) { move(Action::Type::Play, c); }
    void thiep(const std::string& c) { move(Action::Type::Thiep, c); }
    void trung(const std::string& c) { move(Action::Type::Trung, c); }
    void xo(const std::string& c) { move(Action::Type::Xo, c); }

    std::string legal() const { return describe(state.getActions()); }

    State state;
    StateEventList last;
};

}  // namespace rokka_test
