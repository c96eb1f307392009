/*
 * Assembles the GLSL of the colour-matrix and blur programs and registers it by name with the
 * ShaderManager, which compiles it when the program is asked for. For a blur, the vertex and
 * fragment generators each compute the same tap list from the same arguments. They agree on the
 * order of v_blurTexCoords, so a change to that order or to the tap count must be made in both.
 */
#include "ZUShaderUtils.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "ZUColorMatrix.h"
#include "ZUShaderManager.h"

namespace zu {

namespace {

// Both vertex shaders start with this. GL matches varyings by name and type, so a change here
// needs the same change in the fragment sources.
constexpr const char* kVertexHeader = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
)";

constexpr const char* kHsvVertex = R"(void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Pictures and vertex colours are premultiplied; the matrix works on the
// straight colour, so edges keep their colour and show no dark halo.
constexpr const char* kHsvFragment = R"(#ifdef GL_ES
precision mediump float;
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 u_hsv;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float alpha = texel.a;
    vec3 straight = alpha > 0.0 ? texel.rgb / alpha : vec3(0.0);
    vec3 shifted = clamp((u_hsv * vec4(straight, 1.0)).rgb, 0.0, 1.0);
    gl_FragColor = vec4(shifted * alpha, alpha) * v_fragmentColor;
}
)";

// The offset is in texels and positive; the vertex shader negates it for the mirrored tap, which
// has the same weight.
struct Tap {
    float offset;
    float weight;
};

struct BlurTaps {
    float centre = 1;
    std::vector<Tap> sides;  // nearest first, for one side
};

// Weights follow the Gaussian curve, scaled so that the centre plus twice the sides makes 1 and
// brightness is kept. sigma is a divisor and must be above zero. With radius 2 and sigma 1 the
// scaled weights are about 0.4026, 0.2442 and 0.0545; linear sampling merges the last two into one
// tap of weight 0.2987 at offset 1.182. Radius 0 gives a centre of 1 and no sides.
BlurTaps blurTaps(std::size_t radius, bool linearSampling, float sigma) {
    std::vector<float> w(radius + 1);
    float total = 0;
    for (std::size_t i = 0; i <= radius; ++i) {
        const float x = static_cast<float>(i) / sigma;
        w[i] = 0.3989423f / sigma * std::exp(-0.5f * x * x);
        // Side weights count twice because each serves a tap on both sides of the centre.
        total += i == 0 ? w[i] : 2 * w[i];
    }
    for (float& v : w) {
        v /= total;
    }
    BlurTaps taps;
    taps.centre = w[0];
    // Pairs run (1,2), (3,4) and so on, so an odd radius would leave its last tap without a
    // partner; it takes one fetch per texel instead.
    if (linearSampling && radius % 2 == 0) {
        for (std::size_t i = 1; i < radius; i += 2) {
            const float weight = w[i] + w[i + 1];
            // A filtered fetch at the weighted mean of two neighbouring offsets blends them in the
            // ratio of their weights, so one fetch times the sum equals two separate ones.
            const float offset = (i * w[i] + (i + 1) * w[i + 1]) / weight;
            taps.sides.push_back({offset, weight});
        }
    } else {
        for (std::size_t i = 1; i <= radius; ++i) {
            taps.sides.push_back({static_cast<float>(i), w[i]});
        }
    }
    return taps;
}

std::string format(const char* pattern, auto... args) {
    // Text beyond 159 characters is cut off, so sources are built from short pieces.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

platform::GlProgram* blurProgram(bool vertical, std::size_t dimension, std::size_t radius,
                                 bool linearSampling, float sigma) {
    // Every parameter that shapes the sources is in the name, for example
    // zu_horizontal_blur_256_4_1_2.000000. Sigmas equal to six decimals share a program.
    const std::string name =
        format(vertical ? "zu_vertical_blur_%zu_%zu_%d_%.6f" : "zu_horizontal_blur_%zu_%zu_%d_%.6f",
               dimension, radius, linearSampling ? 1 : 0, static_cast<double>(sigma));
    auto* manager = ShaderManager::getInstance();
    // Adding a name twice logs an assertion; the check also spares building the sources again.
    if (!manager->isAdded(name)) {
        manager->addShader(
            name, createBlurVertexShader(vertical, dimension, radius, linearSampling, sigma),
            createBlurFragmentShader(radius, linearSampling, sigma));
    }
    return manager->getProgram(name);
}

}  // namespace

platform::RefPtr<platform::GlProgramState> createHsvProgramState() {
    auto* manager = ShaderManager::getInstance();
    if (!manager->isAdded(kHsvProgramName)) {
        manager->addShader(kHsvProgramName, std::string(kVertexHeader) + kHsvVertex, kHsvFragment);
    }
    auto state = manager->createProgramState(kHsvProgramName);
    if (state) {
        // A mat4 uniform that was never set is all zeros in GL, which would draw the picture
        // black.
        state->setUniformMat4("u_hsv", Mat4::identity().m);
    }
    return state;
}

platform::GlProgram* createHorizontalBlurProgram(std::size_t textureWidth, std::size_t radius,
                                                 bool linearSampling, float sigma) {
    return blurProgram(false, textureWidth, radius, linearSampling, sigma);
}

platform::GlProgram* createVerticalBlurProgram(std::size_t textureHeight, std::size_t radius,
                                               bool linearSampling, float sigma) {
    return blurProgram(true, textureHeight, radius, linearSampling, sigma);
}

std::string createBlurVertexShader(bool vertical, std::size_t dimension, std::size_t radius,
                                   bool linearSampling, float sigma) {
    const BlurTaps taps = blurTaps(radius, linearSampling, sigma);
    const std::size_t count = taps.sides.size();
    std::string source = kVertexHeader;
    // GLSL allows no array of size zero, so radius 0 must omit the declaration. Each tap costs two
    // varyings, which GL limits: radius 4 declares 8, or 4 when taps are merged.
    if (count > 0) {
        source += format("varying vec2 v_blurTexCoords[%zu];\n", 2 * count);
    }
    source +=
        "void main() {\n"
        "    gl_Position = u_projection * a_position;\n"
        "    v_fragmentColor = a_color;\n"
        "    v_texCoord = a_texCoord;\n";
    // Farthest on the negative side first, then outwards on the positive side.
    for (std::size_t k = 0; k < 2 * count; ++k) {
        // With two taps at 1 and 2, k from 0 to 3 gives the offsets -2, -1, 1, 2.
        const Tap& tap = k < count ? taps.sides[count - 1 - k] : taps.sides[k - count];
        const float offset = k < count ? -tap.offset : tap.offset;
        // Dividing by the dimension turns texels into texture coordinates. The ".0" makes the
        // divisor a float, as GLSL ES does not convert integers implicitly.
        const std::string moving =
            format("%13.10f / %zu.0", static_cast<double>(offset), dimension);
        source += format("    v_blurTexCoords[%zu] = v_texCoord + vec2(%s, %s);\n", k,
                         vertical ? "0.0" : moving.c_str(), vertical ? moving.c_str() : "0.0");
    }
    source += "}\n";
    return source;
}

std::string createBlurFragmentShader(std::size_t radius, bool linearSampling, float sigma) {
    const BlurTaps taps = blurTaps(radius, linearSampling, sigma);
    const std::size_t count = taps.sides.size();
    std::string source =
        "#ifdef GL_ES\n"
        "precision mediump float;\n"
        "varying lowp vec4 v_fragmentColor;\n"
        "#else\n"
        "varying vec4 v_fragmentColor;\n"
        "#endif\n"
        "varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n";
    if (count > 0) {
        source += format("varying vec2 v_blurTexCoords[%zu];\n", 2 * count);
    }
    source += "void main() {\n    vec4 sum = vec4(0.0);\n";
    // The index runs backwards through sides to match the coordinates written by the vertex
    // shader, farthest first.
    for (std::size_t k = 0; k < count; ++k) {
        source += format("    sum += texture2D(u_texture, v_blurTexCoords[%zu]) * %.10f;\n", k,
                         static_cast<double>(taps.sides[count - 1 - k].weight));
    }
    source += format("    sum += texture2D(u_texture, v_texCoord) * %.10f;\n",
                     static_cast<double>(taps.centre));
    for (std::size_t k = 0; k < count; ++k) {
        source += format("    sum += texture2D(u_texture, v_blurTexCoords[%zu]) * %.10f;\n",
                         count + k, static_cast<double>(taps.sides[k].weight));
    }
    source += "    gl_FragColor = sum * v_fragmentColor;\n}\n";
    return source;
}

}  // namespace zu
