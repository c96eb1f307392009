#pragma once

#include <array>
#include <stdexcept>

namespace engine_rokka::core {

// A compile-time table giving the order (strength or position) of every
// natural index of a rank or suit. It holds no data at run time.
template <unsigned Count, unsigned... Orders>
struct CardOrder {
    static_assert(sizeof...(Orders) == Count, "one order per natural index");

    static constexpr unsigned count = Count;
    static constexpr std::array<unsigned, Count> orders{Orders...};

    // The natural index whose order is `order`.
    static constexpr unsigned convertFromOrder(unsigned order) {
        for (unsigned i = Count; i-- > 0;) {
            if (orders[i] == order) {
                return i;
            }
        }
        throw std::out_of_range("order must be in range [0, Count)");
    }
};

}  // namespace engine_rokka::core
