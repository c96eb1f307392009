#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/events/EventListener.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlProgramState.h"

namespace zu {

// The sources of one named program. The program itself lives in the
// renderer's program cache, compiled on first use; the renderer rebuilds
// cached programs when its context is recreated, and the shader puts its
// program back when the cache lost it meanwhile.
class Shader : public platform::Ref {
public:
    static platform::RefPtr<Shader> create(std::string name, std::string vertexSource,
                                           std::string fragmentSource);
    ~Shader() override;

    const std::string& getName() const { return name_; }
    // Null (logged assertion) when the sources do not compile.
    platform::GlProgram* getProgram();
    // Null when the program is null.
    platform::RefPtr<platform::GlProgramState> createProgramState();
    // Makes sure the cache holds a program built in the current context.
    void rebind();

private:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    // Registers for the renderer's recreation with the Director there is.
    void listen();

    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    platform::RefPtr<platform::CustomEventListener> listener_;
};

}  // namespace zu
