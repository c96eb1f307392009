/*
 * Keeps the uniform values that draws use and uploads them when the renderer asks. The setters go
 * through slot(), which finds or adds a uniform by name, and take a new stamp when something
 * changed; GlRenderer records that stamp with each draw. apply() makes the program current and
 * then walks the uniforms in the order their names were first set.
 */
#include "platform/gl/GlProgramState.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/gl/ProgramCache.h"

namespace platform {

namespace {
// One counter serves all states and its first stamp is 1, so 0 stays free for GlRenderer to record
// for a draw without a state.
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

// The reference points into the vector, so it holds only until the next new name is added. A new
// entry takes a stamp here because it starts as a Float of zeros: setting a new name to 0 would
// otherwise look like no change in setValue().
GlProgramState::Uniform& GlProgramState::slot(const std::string& name) {
    for (Uniform& u : uniforms_) {
        if (u.name == name) {
            return u;
        }
    }
    uniforms_.push_back({name, Kind::Float, {}, 0, {}});
    stamp_ = nextStamp();
    return uniforms_.back();
}

// Setting the value a uniform already has keeps the stamp, so a node may set
// its values on every draw without looking changed.
void GlProgramState::setValue(const std::string& name, Kind kind, const float* values,
                              std::size_t count, int intValue) {
    Uniform& u = slot(name);
    const bool same = u.kind == kind && u.intValue == intValue &&
                      std::equal(values, values + count, u.values.begin());
    if (same) {
        return;
    }
    // Subtracts 1 when a plain value replaces a callback, so callbacks_ stays the number of
    // uniforms of kind Callback.
    callbacks_ -= u.kind == Kind::Callback;
    if (u.kind == Kind::Callback) {
        u.callback = nullptr;
    }
    u.kind = kind;
    u.intValue = intValue;
    std::copy(values, values + count, u.values.begin());
    stamp_ = nextStamp();
}

void GlProgramState::setUniformFloat(const std::string& name, float value) {
    setValue(name, Kind::Float, &value, 1, 0);
}

void GlProgramState::setUniformVec2(const std::string& name, float x, float y) {
    const float v[] = {x, y};
    setValue(name, Kind::Vec2, v, 2, 0);
}

void GlProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    const float v[] = {x, y, z, w};
    setValue(name, Kind::Vec4, v, 4, 0);
}

void GlProgramState::setUniformInt(const std::string& name, int value) {
    setValue(name, Kind::Int, nullptr, 0, value);
}

void GlProgramState::setUniformMat4(const std::string& name, const std::array<float, 16>& matrix) {
    setValue(name, Kind::Mat4, matrix.data(), matrix.size(), 0);
}

// Two std::function objects cannot be compared, so each call takes a new stamp. Replacing one
// callback with another leaves the count as it is.
void GlProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    Uniform& u = slot(name);
    callbacks_ += u.kind != Kind::Callback;
    u.kind = Kind::Callback;
    u.callback = std::move(callback);
    stamp_ = nextStamp();
}

void GlProgramState::apply() {
    GlProgram& program = *program_;
    program.use();
    for (const Uniform& u : uniforms_) {
        // A name that is no active uniform gives -1, and a callback is still run with that
        // location.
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
                // Calling an empty std::function throws, so a callback set to nothing is passed
                // over.
                if (u.callback) {
                    u.callback(program, location);
                }
                break;
        }
    }
}

}  // namespace platform
