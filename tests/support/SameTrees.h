#pragma once

#include <gtest/gtest.h>

namespace test_support {

// Two information-set trees grew alike: the same moves in the same order,
// with the same visits, availability and rewards, all the way down.
template <class NodeA, class NodeB>
void expectSameTrees(const NodeA& a, const NodeB& b) {
    ASSERT_EQ(a.getAction(), b.getAction());
    ASSERT_EQ(a.getVisitCount(), b.getVisitCount());
    ASSERT_EQ(a.getAvailability(), b.getAvailability());
    ASSERT_FLOAT_EQ(a.getReward(), b.getReward());
    const auto* x = a.firstChild();
    const auto* y = b.firstChild();
    for (; x != nullptr && y != nullptr; x = x->nextSibling(), y = y->nextSibling()) {
        expectSameTrees(*x, *y);
    }
    ASSERT_EQ(x == nullptr, y == nullptr);
}

}  // namespace test_support
