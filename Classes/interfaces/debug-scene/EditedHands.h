#pragma once

#include <optional>
#include <string>

#include "engine/rokka/State.h"

namespace rokka {

// Whether hands edited in the table editor may replace the hands of `state`:
// every seat still playing keeps as many cards as it holds now (six each at
// the start of a deal), a finished seat keeps its hand, no card is in two
// hands, and no card laid down earlier in the deal comes back (cards nobody
// was dealt may). The reason when
// they may not, for the developer who made the edit.
std::optional<std::string> checkEditedHands(const engine_rokka::rokka::State& state,
                                            const engine_rokka::rokka::Hands& edited);

}  // namespace rokka
