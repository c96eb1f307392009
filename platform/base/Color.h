/*
 * Plain colour values with 8-bit or float channels, white by default and, where there is an alpha,
 * opaque. Equality is exact, channel by channel.
 */
#pragma once

#include <cstdint>

namespace platform {

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, because Color3B is still incomplete inside its own body; the inline
    // definitions after the struct supply the values.
    static const Color3B kWhite;
    static const Color3B kBlack;
};
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Color3B c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace platform
