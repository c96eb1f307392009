/*
 * Compiles a named pair of shader sources on demand and leaves the result in the renderer's
 * program cache rather than in the object. A request looks in the cache first and builds only when
 * the name is absent. A listener for the renderer's recreation repeats that request; it is
 * registered by the constructor or, if no Director existed then, by a later request.
 */
#include "ZUShader.h"

#include "ZUAssert.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ProgramCache.h"
#include "platform/scene/Director.h"

namespace zu {

namespace {
constexpr const char* kSource = "libraries/zu-library/src/Classes/ZUShader";
// After the renderer's own listeners, which rebuild the cached programs.
constexpr int kListenerPriority = -1;
}  // namespace

platform::RefPtr<Shader> Shader::create(std::string name, std::string vertexSource,
                                        std::string fragmentSource) {
    return platform::RefPtr<Shader>(
        new Shader(std::move(name), std::move(vertexSource), std::move(fragmentSource)));
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {
    listen();
}

void Shader::listen() {
    // A set listener_ marks the registration as done, so getProgram() can call this every time.
    if (listener_ || !platform::Director::hasInstance()) {
        return;
    }
    // The callback holds a bare this, so the destructor has to take the listener out of the
    // dispatcher.
    listener_ = platform::CustomEventListener::create(platform::GlRenderer::kRendererRecreatedEvent,
                                                      [this](platform::EventCustom&) { rebind(); });
    platform::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(
        listener_, kListenerPriority);
}

Shader::~Shader() {
    if (listener_ && platform::Director::hasInstance()) {
        platform::Director::getInstance()->getEventDispatcher().removeEventListener(listener_);
    }
}

platform::GlProgram* Shader::getProgram() {
    listen();
    auto* cache = platform::ProgramCache::getInstance();
    // The name alone is the key: two shaders with one name share whichever program was cached
    // first.
    if (platform::GlProgram* cached = cache->getProgram(name_)) {
        return cached;
    }
    auto program = platform::GlProgram::create(vertexSource_, fragmentSource_);
    // A failed build is not cached, so the next call compiles and logs again.
    if (!program) {
        platform::log::error("Shader: program %s does not build", name_.c_str());
        ZU_LOG_ASSERTION(kSource);
        return nullptr;
    }
    cache->addProgram(name_, program);
    return program;
}

platform::RefPtr<platform::GlProgramState> Shader::createProgramState() {
    platform::GlProgram* program = getProgram();
    return program ? platform::GlProgramState::create(program) : nullptr;
}

void Shader::rebind() {
    // A program still in the cache was rebuilt with the context; one the
    // cache dropped is compiled again so the next draw finds it ready.
    getProgram();
}

}  // namespace zu
