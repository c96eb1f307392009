#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/rokka/State.h"

namespace rokka {

// Why hands edited in the table editor may not replace the hands of a deal.
struct EditedHandsProblem {
    enum class Kind {
        SharedCard,           // a card in two hands
        PlayedCard,           // a card laid down earlier in the deal came back
        FinishedHandChanged,  // a finished seat's hand changed
        WrongCardCount,       // a seat holds more or fewer cards than before
    };
    Kind kind;
    unsigned seat;
    // WrongCardCount: the cards the seat must hold and the cards it holds.
    std::size_t expected = 0;
    std::size_t held = 0;

    // The problem's text in the string tables, for the developer who made the edit.
    const char* key() const;
    std::vector<std::string> arguments() const;

    bool operator==(const EditedHandsProblem&) const = default;
};

// Whether hands edited in the table editor may replace the hands of `state`:
// every seat still playing keeps as many cards as it holds now (six each at
// the start of a deal), a finished seat keeps its hand, no card is in two
// hands, and no card laid down earlier in the deal comes back (cards nobody
// was dealt may). The first problem, seat by seat, when they may not.
std::optional<EditedHandsProblem> checkEditedHands(const engine_rokka::rokka::State& state,
                                                   const engine_rokka::rokka::Hands& edited);

}  // namespace rokka
