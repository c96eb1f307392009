#pragma once

#include <string>
#include <vector>

#include "NodeBoxes.h"

// A box of the table with what it shows ("badge", "name" ...) and whose it is.
struct TableBox {
    std::string kind;
    int seat;  // -1: the table's own (a button, the arrow)
    platform::Rect box;
};

inline std::string describe(const TableBox& b) {
    return b.kind + " of seat " + std::to_string(b.seat) + " " + describe(b.box);
}
