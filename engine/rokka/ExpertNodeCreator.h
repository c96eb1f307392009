#pragma once

#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/Search.h"
#include "mcts/NodeCreator.h"

namespace engine_rokka::rokka {

// The expert's re-deal: everything its seat has not seen, the other seats'
// face-down folds among it (FaceDownRedeal), so that its search never uses a
// hidden card.
class ExpertNodeCreator final : public mcts_rokka::NodeCreator<SearchNode> {
public:
    State createRootState(const State& state) const override {
        return FaceDownRedeal::redeal(state);
    }
};

}  // namespace engine_rokka::rokka
