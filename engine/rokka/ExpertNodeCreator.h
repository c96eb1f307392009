#pragma once

#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "mcts/NodeCreator.h"

namespace engine_rokka::rokka {

// The expert's re-deal: uniformly as the five difficulties draw it; among
// the hands that agree with what the table has shown; or with the other
// seats' face-down folds dealt again too.
class ExpertNodeCreator final : public mcts_rokka::NodeCreator<SearchNode> {
public:
    explicit ExpertNodeCreator(bool inferHands, OpponentModel model = {},
                               bool foldsFaceDown = false)
        : inferHands_(inferHands), foldsFaceDown_(foldsFaceDown), model_(model) {}

    State createRootState(const State& state) const override {
        if (foldsFaceDown_) {
            return FaceDownRedeal::redeal(state);
        }
        return inferHands_ ? ConsistentRedeal::redeal(state, model_)
                           : RandomizedNodeCreator::redeal(state);
    }
    bool infersHands() const { return inferHands_; }

private:
    bool inferHands_;
    bool foldsFaceDown_;
    OpponentModel model_;
};

}  // namespace engine_rokka::rokka
