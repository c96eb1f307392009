#include "platform/gl/GlProgramState.h"

#include "platform/base/Log.h"
#include "platform/gl/ProgramCache.h"

namespace platform {

namespace {
std::uint64_t nextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}
}  // namespace

GlProgramState::GlProgramState(GlProgram* program) : program_(program), stamp_(nextStamp()) {}

RefPtr<GlProgramState> GlProgramState::create(GlProgram* program) {
    if (program == nullptr) {
        log::error("GlProgramState: no program");
        return nullptr;
    }
    return RefPtr<GlProgramState>(new GlProgramState(program));
}

RefPtr<GlProgramState> GlProgramState::create(const std::string& programName) {
    GlProgram* program = ProgramCache::getInstance()->getProgram(programName);
    if (program == nullptr) {
        log::error("GlProgramState: no program named %s", programName.c_str());
        return nullptr;
    }
    return create(program);
}

GlProgramState::Uniform& GlProgramState::slot(const std::string& name, Kind kind) {
    stamp_ = nextStamp();
    for (Uniform& u : uniforms_) {
        if (u.name == name) {
            callbacks_ += (kind == Kind::Callback) - (u.kind == Kind::Callback);
            u.kind = kind;
            return u;
        }
    }
    callbacks_ += kind == Kind::Callback;
    uniforms_.push_back({name, kind, {}, 0, {}});
    return uniforms_.back();
}

void GlProgramState::setUniformFloat(const std::string& name, float value) {
    slot(name, Kind::Float).values[0] = value;
}

void GlProgramState::setUniformVec2(const std::string& name, float x, float y) {
    auto& v = slot(name, Kind::Vec2).values;
    v[0] = x;
    v[1] = y;
}

void GlProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    auto& v = slot(name, Kind::Vec4).values;
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

void GlProgramState::setUniformInt(const std::string& name, int value) {
    slot(name, Kind::Int).intValue = value;
}

void GlProgramState::setUniformMat4(const std::string& name, const std::array<float, 16>& matrix) {
    slot(name, Kind::Mat4).values = matrix;
}

void GlProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    slot(name, Kind::Callback).callback = std::move(callback);
}

void GlProgramState::apply() {
    GlProgram& program = *program_;
    program.use();
    for (const Uniform& u : uniforms_) {
        const int location = program.getUniformLocation(u.name);
        switch (u.kind) {
            case Kind::Float:
                program.setUniform(location, u.values[0]);
                break;
            case Kind::Vec2:
                program.setUniform(location, u.values[0], u.values[1]);
                break;
            case Kind::Vec4:
                program.setUniform(location, u.values[0], u.values[1], u.values[2], u.values[3]);
                break;
            case Kind::Int:
                program.setUniform(location, u.intValue);
                break;
            case Kind::Mat4:
                program.setUniformMatrix4(location, u.values.data());
                break;
            case Kind::Callback:
                if (u.callback)
                    u.callback(program, location);
                break;
        }
    }
}

}  // namespace platform
