/*
 * Builds an OpenGL ES shader program from vertex and fragment source and sets its uniforms. create
 * and rebuild both go through build, which compiles the two stages, links them and logs the
 * driver's message on failure. The sources stay in the object so that rebuild can make the program
 * again in a new context. GL calls act on the thread's current context, and the setUniform
 * overloads on the program in use, so use comes before them.
 */
#include "platform/gl/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"

namespace platform {

namespace {

const FrameProbe::Phase kShaderCompilePhase = FrameProbe::phase("shader_compile");

using GetParameter = decltype(&glGetShaderiv);
using GetInfoLog = decltype(&glGetShaderInfoLog);

// The driver's message about a shader or a program, through that kind's getters.
std::vector<char> infoLog(GLuint id, GetParameter getParameter, GetInfoLog getInfoLog) {
    GLint length = 0;
    getParameter(id, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that an empty log still gives the caller a terminated string
    // for %s.
    std::vector<char> message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getInfoLog(id, static_cast<GLsizei>(message.size()), nullptr, message.data());
    return message;
}

GLuint compileStage(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::vector<char> message = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        log::error("GlProgram: %s shader does not compile: %s",
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string vertexSource, std::string fragmentSource)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {}

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

RefPtr<GlProgram> GlProgram::create(const std::string& vertexSource,
                                    const std::string& fragmentSource) {
    RefPtr<GlProgram> program(new GlProgram(vertexSource, fragmentSource));
    if (!program->build()) {
        return nullptr;
    }
    return program;
}

// When the build fails, id_ stays 0, and uniform look-ups then give -1, which the setters ignore.
bool GlProgram::rebuild() {
    // The old id belonged to a context that may be gone; a live one is freed.
    if (id_ != 0 && glIsProgram(id_)) {
        glDeleteProgram(id_);
    }
    id_ = 0;
    // Uniform locations belong to one linked program; old ones could address other uniforms in the
    // new one. Callers holding a location must ask again.
    locations_.clear();
    return build();
}

bool GlProgram::build() {
    FrameProbe::Scope timed(kShaderCompilePhase);
    const GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource_);
    if (vertex == 0) {
        return false;
    }
    const GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource_);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute slots take effect at the next link, so they are bound before glLinkProgram.
    glBindAttribLocation(program, kPositionSlot, "a_position");
    glBindAttribLocation(program, kColorSlot, "a_color");
    glBindAttribLocation(program, kTexCoordSlot, "a_texCoord");
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::vector<char> message = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        log::error("GlProgram: program does not link: %s", message.data());
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

// A -1 for an unknown name is cached too, so the driver is asked once per name until rebuild.
int GlProgram::getUniformLocation(const std::string& name) {
    const auto found = locations_.find(name);
    if (found != locations_.end()) {
        return found->second;
    }
    const int location = id_ != 0 ? glGetUniformLocation(id_, name.c_str()) : -1;
    locations_.emplace(name, location);
    return location;
}

void GlProgram::use() const {
    glUseProgram(id_);
}

// A uniform the linker removed as unused has location -1; skipping it lets callers set it
// regardless.
void GlProgram::setUniform(int location, float v) const {
    if (location >= 0) {
        glUniform1f(location, v);
    }
}
void GlProgram::setUniform(int location, float x, float y) const {
    if (location >= 0) {
        glUniform2f(location, x, y);
    }
}
void GlProgram::setUniform(int location, float x, float y, float z, float w) const {
    if (location >= 0) {
        glUniform4f(location, x, y, z, w);
    }
}
void GlProgram::setUniform(int location, int v) const {
    if (location >= 0) {
        glUniform1i(location, v);
    }
}
void GlProgram::setUniformMatrix4(int location, const float* matrix) const {
    if (location >= 0) {
        // OpenGL ES 2 accepts only GL_FALSE for transpose, so the 16 floats must be in
        // column-major order.
        glUniformMatrix4fv(location, 1, GL_FALSE, matrix);
    }
}

}  // namespace platform
