#pragma once

#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "mcts/NodeCreator.h"

namespace engine_rokka::rokka {

// The expert's re-deal: the hidden hands drawn among those that agree with
// what the table has shown, or, with inference off, uniformly as the five
// difficulties draw them.
class ExpertNodeCreator final : public mcts_rokka::NodeCreator<SearchNode> {
public:
    explicit ExpertNodeCreator(bool inferHands, OpponentModel model = {})
        : inferHands_(inferHands), model_(model) {}

    State createRootState(const State& state) const override {
        return inferHands_ ? ConsistentRedeal::redeal(state, model_)
                           : RandomizedNodeCreator::redeal(state);
    }
    bool infersHands() const { return inferHands_; }

private:
    bool inferHands_;
    OpponentModel model_;
};

}  // namespace engine_rokka::rokka
