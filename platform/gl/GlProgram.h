#pragma once

#include <string>
#include <unordered_map>

#include "platform/base/Ref.h"

namespace platform {

// A linked GLSL ES program. Attributes are bound to fixed slots so that every
// program reads the renderer's vertices: a_position (vec2, design points),
// a_color (vec4, premultiplied), a_texCoord (vec2). The renderer sets two
// uniforms when a program declares them: u_projection (mat4, design points to
// clip space) and u_texture (sampler2D, the batch's texture on unit 0).
class GlProgram : public Ref {
public:
    static constexpr int kPositionSlot = 0;
    static constexpr int kColorSlot = 1;
    static constexpr int kTexCoordSlot = 2;

    // Null (logged, with the compiler's message) when a stage does not compile
    // or the program does not link. Needs a current GL context.
    static RefPtr<GlProgram> create(const std::string& vertexSource,
                                    const std::string& fragmentSource);
    ~GlProgram() override;

    // Compiles and links the stored sources again (after the GL context was
    // recreated); false when that fails.
    bool rebuild();

    unsigned getId() const { return id_; }
    // -1 when the program has no such active uniform.
    int getUniformLocation(const std::string& name);
    void use() const;

    // Uniform uploads for the program in use (uniform callbacks call these).
    void setUniform(int location, float v) const;
    void setUniform(int location, float x, float y) const;
    void setUniform(int location, float x, float y, float z, float w) const;
    void setUniform(int location, int v) const;
    // Column-major 4x4.
    void setUniformMatrix4(int location, const float* matrix) const;

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }

private:
    GlProgram(std::string vertexSource, std::string fragmentSource);
    bool build();

    std::string vertexSource_;
    std::string fragmentSource_;
    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace platform
