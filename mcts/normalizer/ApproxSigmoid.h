#pragma once

#include <cmath>

namespace mcts_rokka::normalizer {

// x / (|x| + 1): a cheap sigmoid onto (-1, 1), odd and monotonic.
struct ApproxSigmoid {
    float operator()(float x) const { return x / (std::fabs(x) + 1.0f); }
};

}  // namespace mcts_rokka::normalizer
