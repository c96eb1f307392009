/*
 * Builds colour transforms as 4x4 matrices and applies them to single colours. The functions start
 * from the identity and overwrite only the entries they need, and the hue matrix chains several of
 * them by multiplication. Since the right factor applies first, each new step is multiplied on
 * from the left.
 */
#include "ZUColorMatrix.h"

#include <cmath>

namespace zu {

namespace {

// Luminance weights of red, green and blue.
constexpr float kLumR = 0.3086f;
constexpr float kLumG = 0.6094f;
constexpr float kLumB = 0.0820f;

Mat4 rotationX(float radians) {
    const float s = std::sin(radians), c = std::cos(radians);
    Mat4 r;
    r.at(1, 1) = c, r.at(1, 2) = -s;
    r.at(2, 1) = s, r.at(2, 2) = c;
    return r;
}

Mat4 rotationY(float radians) {
    const float s = std::sin(radians), c = std::cos(radians);
    Mat4 r;
    r.at(0, 0) = c, r.at(0, 2) = s;
    r.at(2, 0) = -s, r.at(2, 2) = c;
    return r;
}

Mat4 rotationZ(float radians) {
    const float s = std::sin(radians), c = std::cos(radians);
    Mat4 r;
    r.at(0, 0) = c, r.at(0, 1) = -s;
    r.at(1, 0) = s, r.at(1, 1) = c;
    return r;
}

}  // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, column);
            }
            r.at(row, column) = sum;
        }
    }
    return r;
}

Mat4 createHueMatrix(float degrees) {
    // Turn the grey axis onto z, shear so that luminance depends on z alone,
    // rotate about z, and undo the shear and the turn.
    constexpr float kQuarterPi = 0.7853982f;
    constexpr float kGreyTilt = 0.6154797f;
    // Grey (1, 1, 1) first turns to (1, 0, 1.414) and then to (0, 0, 1.732), so the later turn
    // about z leaves greys unchanged.
    Mat4 m = rotationY(-kGreyTilt) * rotationX(kQuarterPi);
    const RGB lum = transformRGB(m, {kLumR, kLumG, kLumB});
    // After this shear, z equals luminance divided by lum.b, so rotating about z cannot change the
    // luminance.
    const float a = lum.r / lum.b, b = lum.g / lum.b;
    m = createShearZMatrix(a, b) * m;
    m = rotationZ(degrees * 0.017453292f) * m;
    m = createShearZMatrix(-a, -b) * m;
    m = rotationY(kGreyTilt) * m;
    return rotationX(-kQuarterPi) * m;
}

Mat4 createSaturationMatrix(float s) {
    // The weights add up to 1, so every row does too and greys survive any s. Pure red at s = 0.5
    // becomes about (0.654, 0.154, 0.154).
    const float r = (1 - s) * kLumR, g = (1 - s) * kLumG, b = (1 - s) * kLumB;
    Mat4 m;
    m.at(0, 0) = r + s, m.at(0, 1) = g, m.at(0, 2) = b;
    m.at(1, 0) = r, m.at(1, 1) = g + s, m.at(1, 2) = b;
    m.at(2, 0) = r, m.at(2, 1) = g, m.at(2, 2) = b + s;
    return m;
}

Mat4 createBrightnessMatrix(float value) {
    return createBrightnessMatrix(value, value, value);
}

Mat4 createBrightnessMatrix(float red, float green, float blue) {
    Mat4 m;
    m.at(0, 3) = red, m.at(1, 3) = green, m.at(2, 3) = blue;
    return m;
}

Mat4 createContrastMatrix(float contrast) {
    return createContrastMatrix(contrast, contrast, contrast);
}

Mat4 createContrastMatrix(float red, float green, float blue) {
    // The offset keeps 0.5 fixed: contrast 2 adds -0.5, so 0.75 becomes 1 and 0.25 becomes 0.
    Mat4 m = createBrightnessMatrix((1 - red) / 2, (1 - green) / 2, (1 - blue) / 2);
    m.at(0, 0) = red, m.at(1, 1) = green, m.at(2, 2) = blue;
    return m;
}

Mat4 createShearZMatrix(float a, float b) {
    Mat4 m;
    m.at(2, 0) = a, m.at(2, 1) = b;
    return m;
}

// The fourth row is ignored and nothing is clamped, so channels can leave 0..1.
RGB transformRGB(const Mat4& m, RGB c) {
    return {m.at(0, 0) * c.r + m.at(0, 1) * c.g + m.at(0, 2) * c.b + m.at(0, 3),
            m.at(1, 0) * c.r + m.at(1, 1) * c.g + m.at(1, 2) * c.b + m.at(1, 3),
            m.at(2, 0) * c.r + m.at(2, 1) * c.g + m.at(2, 2) * c.b + m.at(2, 3)};
}

}  // namespace zu
