#pragma once

#include <cmath>
#include <cstddef>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "mcts/selection/CountLog.h"
#include "mcts/selection/SelectionStrategy.h"

namespace mcts_rokka::selection {

// The UCB1 score of one child, R/n + sqrt(C ln N / n), with N how often it
// could have been chosen: its parent's visits in a tree of one world, the
// visits it was available in for an information-set tree.
struct UpperConfidenceScore {
    // From C alone, so that a tree can be given its exploration constant.
    UpperConfidenceScore(float exploration = 2.0f) : exploration(exploration) {}
    float operator()(float reward, float visits, unsigned chances) const {
        return reward / visits + std::sqrt(exploration * countLog(chances) / visits);
    }
    float exploration;
};

// UCB1 over a fully expanded node (the tree expands the others first): the
// child with the highest R/n + sqrt(C ln N / n), the earlier child on equal
// scores; none for a node without children.
template <class NodeT>
class UpperConfidenceBound final : public SelectionStrategy<NodeT> {
public:
    UpperConfidenceBound() = default;
    explicit UpperConfidenceBound(float exploration) : exploration_(exploration) {}

    // Four children are scored at once where the CPU has packed single
    // precision (the last lanes of a short group repeat its first child):
    // each lane divides, takes the root and adds exactly as one scalar score
    // would, so the choice is the scalar one.
    NodeT* select(NodeT& node) const override {
        const std::size_t count = node.getChildrenCount();
        if (count == 0) {
            return nullptr;
        }
        const float explorationLog = exploration_ * countLog(node.getVisitCount());
        std::size_t best = 0;
        float bestScore = 0.0f;
#if defined(__SSE__)
        const __m128 c = _mm_set1_ps(explorationLog);
        for (std::size_t i = 0; i < count; i += 4) {
            const std::size_t lanes = count - i < 4 ? count - i : 4;
            const auto child = [&node, i, lanes](std::size_t k) {
                return node.getChild(i + (k < lanes ? k : 0));
            };
            const __m128 visits = _mm_setr_ps(visitsOf(child(0)), visitsOf(child(1)),
                                              visitsOf(child(2)), visitsOf(child(3)));
            const __m128 rewards = _mm_setr_ps(child(0)->getReward(), child(1)->getReward(),
                                               child(2)->getReward(), child(3)->getReward());
            const __m128 scores =
                _mm_add_ps(_mm_div_ps(rewards, visits), _mm_sqrt_ps(_mm_div_ps(c, visits)));
            alignas(16) float lane[4];
            _mm_store_ps(lane, scores);
            for (std::size_t k = 0; k < lanes; ++k) {
                if (i + k == 0 || lane[k] > bestScore) {
                    best = i + k;
                    bestScore = lane[k];
                }
            }
        }
#else
        for (std::size_t i = 0; i < count; ++i) {
            const float visits = visitsOf(node.getChild(i));
            const float score =
                node.getChild(i)->getReward() / visits + std::sqrt(explorationLog / visits);
            if (i == 0 || score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
#endif
        return node.getChild(best);
    }

    float getExploration() const {
        return exploration_;
    }
    // The same score for a tree that walks its own nodes.
    UpperConfidenceScore scoring() const {
        return UpperConfidenceScore(exploration_);
    }

private:
    static float visitsOf(const NodeT* child) {
        return static_cast<float>(child->getVisitCount());
    }

    float exploration_ = 2.0f;
};

}  // namespace mcts_rokka::selection
