/*
 * Pushes sample colours through the matrices with zu::transformRGB and picks the numbers out of
 * generated blur shader source, so nothing is drawn here. Matrix expectations are worked out by
 * hand and compared per channel within a small tolerance. The blur tests read weights and offsets
 * from the source text with two parsing helpers, which ties them to its exact spelling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ZUColorMatrix.h"
#include "ZUHsvProtocol.h"
#include "ZUShaderUtils.h"

namespace {

using zu::RGB;

// The three weights add up to 1, so a grey is its own luminance: 0.5 gives 0.5.
float luminance(RGB c) {
    return 0.3086f * c.r + 0.6094f * c.g + 0.082f * c.b;
}

::testing::AssertionResult near(RGB a, RGB b, float tolerance = 1e-4f) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs ("
                                         << b.r << ", " << b.g << ", " << b.b << ")";
}

const RGB kColours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.8f, 0.4f, 0.2f}, {0.5f, 0.5f, 0.5f}};

TEST(ColorMatrix, NeutralValuesLeaveColoursAlone) {
    zu::HsvProtocol hsv;
    for (RGB c : kColours) {
        EXPECT_TRUE(near(zu::transformRGB(hsv.getHsvMatrix(), c), c));
    }
    // Changed and set back: the parts are rebuilt and the result is neutral again.
    hsv.setHue(90);
    hsv.setSaturation(0.3f);
    // Only the call matters, not its result: it has the parts built for hue 90 and saturation 0.3,
    // so the neutral values below have stale ones to replace.
    hsv.getHsvMatrix();
    hsv.setHue(0);
    hsv.setSaturation(1);
    for (RGB c : kColours) {
        EXPECT_TRUE(near(zu::transformRGB(hsv.getHsvMatrix(), c), c));
    }
    EXPECT_TRUE(hsv.isIdentity());
}

TEST(ColorMatrix, SaturationZeroGivesTheLuminanceGrey) {
    const zu::Mat4 grey = zu::createSaturationMatrix(0);
    for (RGB c : kColours) {
        const float l = luminance(c);
        EXPECT_TRUE(near(zu::transformRGB(grey, c), {l, l, l}));
    }
}

TEST(ColorMatrix, HueTurnsKeepLuminanceAndAFullTurnIsNoTurn) {
    for (float degrees : {30.0f, 120.0f, 200.0f, -75.0f}) {
        const zu::Mat4 hue = zu::createHueMatrix(degrees);
        for (RGB c : kColours) {
            EXPECT_NEAR(luminance(zu::transformRGB(hue, c)), luminance(c), 1e-4f) << degrees;
        }
    }
    for (RGB c : kColours) {
        EXPECT_TRUE(near(zu::transformRGB(zu::createHueMatrix(360), c), c, 1e-4f));
    }
    // A third of a turn moves red towards green: a real turn, not the identity.
    const RGB turned = zu::transformRGB(zu::createHueMatrix(120), {1, 0, 0});
    EXPECT_GT(turned.g, turned.r);
}

TEST(ColorMatrix, BrightnessAddsAndContrastPullsTowardsMidGrey) {
    EXPECT_TRUE(near(zu::transformRGB(zu::createBrightnessMatrix(0.1f), {0.2f, 0.3f, 0.4f}),
                     {0.3f, 0.4f, 0.5f}));
    EXPECT_TRUE(
        near(zu::transformRGB(zu::createBrightnessMatrix(0.1f, 0, -0.1f), {0.5f, 0.5f, 0.5f}),
             {0.6f, 0.5f, 0.4f}));
    // Contrast c maps v to c * (v - 0.5) + 0.5: with 0 the colour collapses to 0.5, with 2 the
    // input 0.75 goes to 1.0 and 0.25 to 0.0.
    EXPECT_TRUE(near(zu::transformRGB(zu::createContrastMatrix(0), {0.9f, 0.1f, 0.3f}),
                     {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(near(zu::transformRGB(zu::createContrastMatrix(2), {0.75f, 0.25f, 0.5f}),
                     {1.0f, 0.0f, 0.5f}));
    // Blue gains 0.5 of red and 0.25 of green, 0.1 + 0.5 x 0.2 + 0.25 x 0.4 = 0.3, while red and
    // green stay.
    EXPECT_TRUE(near(zu::transformRGB(zu::createShearZMatrix(0.5f, 0.25f), {0.2f, 0.4f, 0.1f}),
                     {0.2f, 0.4f, 0.3f}));
}

TEST(ColorMatrix, PartsCombineHueFirstAndContrastLast) {
    zu::HsvProtocol hsv;
    hsv.setSaturation(0);
    hsv.setBrightness(0.2f);
    hsv.setContrast(0.5f);
    // Grey 0.5 of red's luminance... then +0.2, then halfway to mid grey.
    const float grey = luminance({1, 0, 0}) + 0.2f;
    // 0.3086 + 0.2 = 0.5086, and half of that plus 0.25 gives 0.5043. Contrast before brightness
    // would give 0.6043, so the order shows in the number.
    const float expected = 0.5f * grey + 0.25f;
    EXPECT_TRUE(
        near(zu::transformRGB(hsv.getHsvMatrix(), {1, 0, 0}), {expected, expected, expected}));
}

// The weights a fragment source multiplies its samples by ("... * 0.1234567890;").
std::vector<double> weightsOf(const std::string& fragment) {
    std::vector<double> weights;
    for (std::size_t at = fragment.find(") * "); at != std::string::npos;
         at = fragment.find(") * ", at + 1)) {
        // Skips the four characters of the search text; std::stod then reads up to the first
        // character that cannot belong to a number, such as the semicolon, and throws if no number
        // starts there.
        weights.push_back(std::stod(fragment.substr(at + 4)));
    }
    return weights;
}

// The two components of each blurred coordinate of a vertex source, in order.
std::vector<std::pair<std::string, std::string>> offsetsOf(const std::string& vertex) {
    std::vector<std::pair<std::string, std::string>> parts;
    const std::string open = "= v_texCoord + vec2(";
    for (std::size_t at = vertex.find(open); at != std::string::npos;
         at = vertex.find(open, at + 1)) {
        const std::size_t begin = at + open.size();
        const std::string inside = vertex.substr(begin, vertex.find(");", begin) - begin);
        const std::size_t comma = inside.find(", ");
        parts.emplace_back(inside.substr(0, comma), inside.substr(comma + 2));
    }
    return parts;
}

// Unmerged, a pass takes 2 x radius + 1 taps: radius 4 gives 9. Linear sampling of an even radius
// merges neighbours in pairs on both sides and leaves radius + 1, so 4 gives 5 and 8 gives 9; the
// odd radius 3 stays at 7.
struct BlurCase {
    std::size_t radius;
    bool linear;
    std::size_t taps;  // samples per pass, centre included
};

TEST(BlurShaders, WeightsSumToOneAndLinearSamplingHalvesTheTaps) {
    const BlurCase cases[] = {
        {4, false, 9}, {4, true, 5}, {3, true, 7}, {8, true, 9}, {0, false, 1}};
    for (const BlurCase& c : cases) {
        const std::string fragment = zu::createBlurFragmentShader(c.radius, c.linear, 2.0f);
        const auto weights = weightsOf(fragment);
        ASSERT_EQ(weights.size(), c.taps) << c.radius << " " << c.linear;
        double sum = 0;
        for (double w : weights) {
            sum += w;
        }
        EXPECT_NEAR(sum, 1.0, 1e-6) << c.radius << " " << c.linear;
        // Symmetric about the centre; unmerged taps fall off from the middle.
        for (std::size_t i = 0; i < weights.size() / 2; ++i) {
            EXPECT_NEAR(weights[i], weights[weights.size() - 1 - i], 1e-9);
            // A merged tap carries the weight of two texels and may exceed the centre's, so the
            // comparison with the centre is limited to cases without merging.
            if (!c.linear || c.radius % 2 == 1) {
                EXPECT_LT(weights[i], weights[weights.size() / 2]);
            }
        }
    }
}

TEST(BlurShaders, OffsetsRunFromTheFarNegativeSideToTheFarPositiveOne) {
    const std::string horizontal = zu::createBlurVertexShader(false, 256, 2, false, 1.0f);
    const auto parts = offsetsOf(horizontal);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].first, "-2.0000000000 / 256.0");
    EXPECT_EQ(parts[1].first, "-1.0000000000 / 256.0");
    EXPECT_EQ(parts[2].first, " 1.0000000000 / 256.0");
    EXPECT_EQ(parts[3].first, " 2.0000000000 / 256.0");
    EXPECT_EQ(parts[0].second, "0.0");
    const std::string vertical = zu::createBlurVertexShader(true, 128, 2, false, 1.0f);
    EXPECT_NE(vertical.find("vec2(0.0, -2.0000000000 / 128.0)"), std::string::npos);
}

}  // namespace
