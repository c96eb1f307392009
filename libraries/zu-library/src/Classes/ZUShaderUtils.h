#pragma once

#include <cstddef>
#include <string>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlProgramState.h"

namespace zu {

// The colour-matrix program: the picture's straight colour times the mat4
// uniform "u_hsv", premultiplied again, times the vertex colour.
inline constexpr const char* kHsvProgramName = "zu_hsv_program";

// A new program state of the colour-matrix program (registered on first
// use); null when it does not build. Its "u_hsv" starts as the identity.
platform::RefPtr<platform::GlProgramState> createHsvProgramState();

// One pass of a separable Gaussian blur over a texture `dimension` pixels
// wide (horizontal) or high (vertical), sampling `radius` pixels to each
// side. With linear sampling and an even radius, neighbouring taps merge into
// one filtered fetch. The same parameters always give the same program.
platform::GlProgram* createHorizontalBlurProgram(std::size_t textureWidth, std::size_t radius,
                                                 bool linearSampling, float sigma);
platform::GlProgram* createVerticalBlurProgram(std::size_t textureHeight, std::size_t radius,
                                               bool linearSampling, float sigma);

// The sources of those programs.
std::string createBlurVertexShader(bool vertical, std::size_t dimension, std::size_t radius,
                                   bool linearSampling, float sigma);
std::string createBlurFragmentShader(std::size_t radius, bool linearSampling, float sigma);

}  // namespace zu
