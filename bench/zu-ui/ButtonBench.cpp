// What the game's buttons cost per frame on the GL renderer (offscreen, Mesa's
// software rasteriser, so compare figures with each other, not with a GPU):
// neutral pictures draw with the default program and batch; grey (disabled)
// ones draw through their own colour-matrix state, one draw call each.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "ZUButton.h"
#include "ZUHsvProtocol.h"
#include "ZUShaderManager.h"
#include "platform/files/FileSystem.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ProgramCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

using namespace platform;

namespace {

// A hidden 960 x 640 window at the 480 x 320 design resolution.
class Screen {
public:
    Screen() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("bench", 0, 0, 960, 640, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = SDL_GL_CreateContext(window_);
        renderer_ = std::make_unique<GlRenderer>();
        ok_ = window_ != nullptr && context_ != nullptr && renderer_->init();
        renderer_->setFramebufferSize(960, 640);
        auto* director = Director::getInstance();
        director->setFrameSize({960, 640});
        director->setDesignResolutionSize({480, 320}, ResolutionPolicy::FixedHeight);
        director->setRenderer(renderer_.get());
        auto* files = FileSystem::getInstance();
        files->setResourceRoot(ROKKA_RESOURCES_DIR);
        files->setSearchPaths({"Resources-gen/fonts", "Resources-main", "Resources-main/iphonehd"});
        ok_ = ok_ && SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pack-1.plist");
    }
    ~Screen() {
        Director::destroyInstance();
        zu::ShaderManager::getInstance()->removeAll();
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAllTextures();
        ProgramCache::getInstance()->removeAll();
        renderer_.reset();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    bool ok() const { return ok_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    bool ok_ = false;
};

// 30 untitled buttons (icon-like) on a 6 x 5 grid; range(0) = 1: all grey.
void BM_ButtonsFrame(benchmark::State& state) {
    Screen screen;
    if (!screen.ok()) {
        return state.SkipWithError("no offscreen GL context");
    }
    auto scene = Scene::create();
    for (int i = 0; i < 30; ++i) {
        auto button = zu::ButtonEx::create("btn-green.png", {}, {}, TextureResType::Plist);
        button->setTitleFontName("DejaVuSans-Bold.ttf");  // an empty title still lays out
        button->setContentSize({70, 40});
        button->setPosition(45 + 78 * (i % 6), 40 + 60 * (i / 6));
        button->setEnabled(state.range(0) == 0);
        scene->addChild(button);
    }
    auto* director = Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0);
    for (auto _ : state) {
        // Every frame drawn in full: an unchanged frame would be skipped.
        screen.renderer().invalidate();
        director->mainLoop(0);
        screen.renderer().finish();
    }
    state.counters["draw_calls"] = screen.renderer().getLastFrameStats().drawCalls;
}
BENCHMARK(BM_ButtonsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Rebuilding the combined colour matrix after one value changed, and asking
// for it when nothing did (every draw of a tinted sprite does).
void BM_HsvMatrix(benchmark::State& state) {
    zu::HsvProtocol hsv;
    float hue = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            hsv.setHue(hue += 1);
        }
        benchmark::DoNotOptimize(hsv.getHsvMatrix());
    }
}
BENCHMARK(BM_HsvMatrix)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
