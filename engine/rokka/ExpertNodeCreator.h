#pragma once

#include "engine/rokka/ConsistentRedeal.h"
#include "engine/rokka/FaceDownRedeal.h"
#include "engine/rokka/RandomizedNodeCreator.h"
#include "engine/rokka/Search.h"
#include "mcts/NodeCreator.h"

namespace engine_rokka::rokka {

// The expert's re-deal: uniformly as the five difficulties draw it; among
// the hands that agree with what the table has shown, and for the seats it
// reads by SmallestCardRule with which the rule makes their moves (all of
// them, when no such deal is left); or with the other seats' face-down folds
// dealt again too.
class ExpertNodeCreator final : public mcts_rokka::NodeCreator<SearchNode> {
public:
    explicit ExpertNodeCreator(bool inferHands, OpponentModel model = {},
                               bool foldsFaceDown = false, unsigned ruleSeats = 0)
        : inferHands_(inferHands),
          foldsFaceDown_(foldsFaceDown),
          ruleSeats_(ruleSeats),
          model_(model) {}

    State createRootState(const State& state) const override {
        if (foldsFaceDown_) {
            return FaceDownRedeal::redeal(state);
        }
        if (!inferHands_) {
            return RandomizedNodeCreator::redeal(state);
        }
        const unsigned read = ruleSeats_ & ~(1u << state.getNextPlayerIndex());
        if (read == 0) {
            return ConsistentRedeal::redeal(state, model_);
        }
        const HandInference forced = HandInference::fromState(state);
        return ConsistentRedeal::redeal(
            state, RedealInference{forced.withSmallestCardRule(state, read), forced, read}, model_);
    }
    bool infersHands() const { return inferHands_; }
    unsigned ruleSeats() const { return ruleSeats_; }

private:
    bool inferHands_;
    bool foldsFaceDown_;
    unsigned ruleSeats_;
    OpponentModel model_;
};

}  // namespace engine_rokka::rokka
