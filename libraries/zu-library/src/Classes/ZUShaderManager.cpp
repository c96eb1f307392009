/*
 * Keeps one Shader per name and forwards program and state requests to it. addShader() only stores
 * sources, so a compile error first shows up when a program or state is requested, and a name must
 * be added before that. An unknown name and a failed build both come back as null.
 */
#include "ZUShaderManager.h"

#include "ZUAssert.h"
#include "platform/base/Log.h"

namespace zu {

namespace {
constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUShaderManager";
}

ShaderManager* ShaderManager::getInstance() {
    static ShaderManager instance;
    return &instance;
}

void ShaderManager::addShader(const std::string& name, const std::string& vertexSource,
                              const std::string& fragmentSource) {
    // Code that may run twice asks isAdded() first, since a repeat is logged as an error and its
    // sources are dropped.
    if (isAdded(name)) {
        platform::log::error("ShaderManager: %s is already added", name.c_str());
        ZU_LOG_ASSERTION(kSource);
        return;
    }
    shaders_.emplace(name, Shader::create(name, vertexSource, fragmentSource));
}

Shader* ShaderManager::getShader(const std::string& name) const {
    const auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : found->second.get();
}

platform::GlProgram* ShaderManager::getProgram(const std::string& name) {
    Shader* shader = getShader(name);
    if (shader == nullptr) {
        platform::log::error("ShaderManager: no shader %s", name.c_str());
        ZU_LOG_ASSERTION(kSource);
        return nullptr;
    }
    return shader->getProgram();
}

platform::RefPtr<platform::GlProgramState> ShaderManager::createProgramState(
    const std::string& name) {
    Shader* shader = getShader(name);
    if (shader == nullptr) {
        platform::log::error("ShaderManager: no shader %s", name.c_str());
        ZU_LOG_ASSERTION(kSource);
        return nullptr;
    }
    return shader->createProgramState();
}

}  // namespace zu
