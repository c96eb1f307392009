#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace mcts_rokka::selection {

// Counts below this have their logarithm in a table (256 KiB, filled once in
// about a third of a millisecond): every node of a tree capped at 50,000
// iterations is visited fewer times than this.
inline constexpr std::size_t kTabledCountLogs = 65536;

// std::log of a visit or availability count, bit for bit, from a table filled
// at the first call by the same library function the larger counts still
// call: a selection step then costs no logarithm below the top of the tree.
inline float countLog(unsigned count) {
    static const std::array<float, kTabledCountLogs> table = [] {
        // Read through a volatile so that the compiler cannot fold the table
        // with its own logarithm, which may round differently from the
        // library's.
        volatile float one = 1.0f;
        std::array<float, kTabledCountLogs> logs{};
        for (std::size_t n = 0; n < logs.size(); ++n) {
            logs[n] = std::log(static_cast<float>(n) * one);
        }
        return logs;
    }();
    return count < kTabledCountLogs ? table[count] : std::log(static_cast<float>(count));
}

}  // namespace mcts_rokka::selection
