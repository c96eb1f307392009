#pragma once

#include <array>

#include "platform/base/Color.h"

namespace zu {

// A 4x4 matrix stored column by column, as GL uploads it, applied to the
// column vector (red, green, blue, 1) of a colour with channels in 0..1.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    bool operator==(const Mat4&) const = default;
};

// a * b: b applies first.
Mat4 operator*(const Mat4& a, const Mat4& b);

struct RGB {
    float r = 0, g = 0, b = 0;
};

// Rotates the hue by `degrees` while keeping each colour's luminance.
Mat4 createHueMatrix(float degrees);
// 1 keeps the colour, 0 gives its luminance-weighted grey, above 1 saturates.
Mat4 createSaturationMatrix(float saturation);
// Adds the value to every channel (or each its own value).
Mat4 createBrightnessMatrix(float value);
Mat4 createBrightnessMatrix(float red, float green, float blue);
// x -> c x + (1 - c) / 2 per channel: 1 keeps the colour, 0 gives mid grey.
Mat4 createContrastMatrix(float contrast);
Mat4 createContrastMatrix(float red, float green, float blue);
// z' = z + a x + b y.
Mat4 createShearZMatrix(float a, float b);

RGB transformRGB(const Mat4& matrix, RGB colour);

}  // namespace zu
