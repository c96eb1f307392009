/*
 * Shrinks a picture to half its size for comparison in design points; the result is opaque
 * whatever the source's alpha.
 */
#pragma once

#include <cstdint>

#include "platform/image/Image.h"

// Averages 2 x 2 pixels, so a 2x frame becomes a picture of design points.
inline platform::Image halve(const platform::Image& frame) {
    // An odd last row or column is dropped: 5 pixels become 2.
    platform::Image half(frame.getWidth() / 2, frame.getHeight() / 2);
    for (int y = 0; y < half.getHeight(); ++y) {
        for (int x = 0; x < half.getWidth(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const auto p = frame.at(2 * x + dx, 2 * y + dy);
                    r += p.r, g += p.g, b += p.b;
                }
            }
            // Division rounds down: a sum of 43 gives 10.
            half.set(x, y, {std::uint8_t(r / 4), std::uint8_t(g / 4), std::uint8_t(b / 4), 255});
        }
    }
    return half;
}
