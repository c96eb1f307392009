#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl/GlProgram.h"
#include "platform/render/ProgramState.h"

namespace platform {

// A program plus the uniform values one node draws with. Values are uploaded
// and callbacks run every time the renderer draws a batch with this state, so
// a callback can upload something that changes each frame.
class GlProgramState : public ProgramState {
public:
    using UniformCallback = std::function<void(GlProgram& program, int location)>;

    static RefPtr<GlProgramState> create(GlProgram* program);
    // From the program cache; null (logged) when the name is not registered.
    static RefPtr<GlProgramState> create(const std::string& programName);

    GlProgram* getProgram() const { return program_; }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int value);
    // Column-major.
    void setUniformMat4(const std::string& name, const std::array<float, 16>& matrix);
    void setUniformCallback(const std::string& name, UniformCallback callback);

    // Unique among all states and changed by every change of a value or a
    // callback (setting the same value again is no change), so equal stamps
    // mean equal values, callbacks aside.
    std::uint64_t getStamp() const { return stamp_; }
    // A callback may upload something new on any draw.
    bool hasCallbacks() const { return callbacks_ > 0; }

    // Makes the program current and uploads the values, then runs the
    // callbacks (renderer only).
    void apply();

private:
    explicit GlProgramState(GlProgram* program);

    enum class Kind { Float, Vec2, Vec4, Int, Mat4, Callback };
    struct Uniform {
        std::string name;
        Kind kind;
        std::array<float, 16> values{};
        int intValue = 0;
        UniformCallback callback;
    };
    Uniform& slot(const std::string& name);
    void setValue(const std::string& name, Kind kind, const float* values, std::size_t count,
                  int intValue);

    RefPtr<GlProgram> program_;
    std::vector<Uniform> uniforms_;
    std::uint64_t stamp_ = 0;
    int callbacks_ = 0;
};

}  // namespace platform
