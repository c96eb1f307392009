#pragma once

#include <map>
#include <string>

#include "ZUShader.h"

namespace zu {

// The library's programs by name: each registered once with its sources and
// compiled on first use. Main (rendering) thread only.
class ShaderManager {
public:
    static ShaderManager* getInstance();

    // A name registered before keeps its first sources (logged assertion).
    void addShader(const std::string& name, const std::string& vertexSource,
                   const std::string& fragmentSource);
    bool isAdded(const std::string& name) const { return shaders_.count(name) > 0; }
    // Null (logged assertion) for a name never added or a program that does not build.
    platform::GlProgram* getProgram(const std::string& name);
    platform::RefPtr<platform::GlProgramState> createProgramState(const std::string& name);
    Shader* getShader(const std::string& name) const;

    // Forgets every shader (tests that tear their Director down).
    void removeAll() { shaders_.clear(); }

private:
    std::map<std::string, platform::RefPtr<Shader>, std::less<>> shaders_;
};

}  // namespace zu
