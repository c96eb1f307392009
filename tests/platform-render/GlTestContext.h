/*
 * Builds a complete rendering stack around each test and offers helpers to draw a frame, read it
 * back and compare pixels. Setup goes from SDL to window, context, renderer, director and scene,
 * each step relying on those before it. Teardown lets go of the scene, director, caches and
 * renderer while the context still exists, then deletes the context and the window. In a test,
 * frame yields a picture, at picks a pixel from it by design point and near judges its colour.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ProgramCache.h"
#include "platform/image/Image.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteFrameCache.h"
#include "platform/sprites/TextureCache.h"

// A hidden window with a GL ES 2 context (offscreen on Mesa when there is no
// display), the GL renderer and a fresh Director with a running scene at the
// 480 x 320 fixed-height design resolution.
class GlTest : public ::testing::Test {
protected:
    // A failed ASSERT here or in openWindow makes googletest skip the test body but still call
    // TearDown, so closing has to cope with a half-built fixture.
    void SetUp() override {
        // The final 0 keeps a value already in the environment, so a run can choose another
        // driver. Both are set before SDL_Init, which picks the video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        openWindow(960, 640);
    }

    void TearDown() override {
        closeWindow();
        SDL_Quit();
    }

    // Returns void because the ASSERT macros leave the function with a plain return.
    void openWindow(int width, int height) {
        width_ = width;
        height_ = height;
        // SDL applies these attributes when the window and context are created, so they have to be
        // set first. The stencil bits are there for clips that go through the stencil buffer.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ =
            SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<platform::GlRenderer>();
        ASSERT_TRUE(renderer_->init());
        renderer_->setFramebufferSize(width, height);
        director_ = platform::Director::getInstance();
        director_->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
        director_->setDesignResolutionSize({480, 320},
                                           platform::ResolutionPolicy::FixedHeightOrWidth);
        // The director gets a plain pointer while renderer_ keeps ownership, so the director must
        // be gone before the renderer is reset.
        director_->setRenderer(renderer_.get());
        scene_ = platform::Scene::create();
        director_->runWithScene(scene_);
    }

    // The caches are shared instances that outlive a single test. Emptying them here keeps GL
    // objects of this context from turning up in the next test, where their names would mean
    // nothing.
    void closeWindow() {
        scene_ = nullptr;
        platform::Director::destroyInstance();
        platform::SpriteFrameCache::getInstance()->removeAll();
        platform::TextureCache::getInstance()->removeAllTextures();
        platform::ProgramCache::getInstance()->removeAll();
        renderer_.reset();
        // Null when openWindow stopped early. The context goes before the window it was created
        // for.
        if (context_) {
            {
                {
                    {
                        {
                            {
                                {
                                    {
                                        { SDL_GL_DeleteContext(context_); }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        if (window_) {
            {
                {
                    {
                        {
                            {
                                {
                                    {
                                        { SDL_DestroyWindow(window_); }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        // Cleared so that closing again does not delete them twice.
        context_ = nullptr;
        window_ = nullptr;
    }

    // Runs one frame and reads the window back.
    platform::Image frame(float dt = 0) {
        director_->mainLoop(dt);
        return renderer_->readPixels();
    }

    // Uses the height alone: 640 pixels over 320 points give 2.
    float pixelsPerPoint() const { return height_ / 320.0f; }
    // The window pixel under a design point.
    platform::Image::Pixel at(const platform::Image& image, float x, float y) const {
        // Design y runs upwards and image rows run downwards, hence the flip: in a 640-pixel
        // window, point (100, 100) is column 200, row 640 - 200 = 440. A y of 0 gives row 640, one
        // past the last, so y must be above 0.
        const float s = pixelsPerPoint();
        return image.at(static_cast<int>(x * s), static_cast<int>(height_ - y * s));
    }

    int width_ = 0;
    int height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<platform::GlRenderer> renderer_;
    platform::Director* director_ = nullptr;
    platform::RefPtr<platform::Scene> scene_;
};

// A program that paints its uniform "u_tint" (null when it does not compile).
inline constexpr const char* kTintVertexShader = R"(
attribute vec4 a_position;
uniform mat4 u_projection;
void main() { gl_Position = u_projection * a_position; }
)";
// GLSL ES has no default float precision in fragment shaders, so without the precision line this
// would not compile.
inline constexpr const char* kTintFragmentShader = R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)";
// Needs a current GL context, so call it only between openWindow and closeWindow.
inline platform::RefPtr<platform::GlProgram> tintProgram() {
    return platform::GlProgram::create(kTintVertexShader, kTintFragmentShader);
}

// Channels within a small tolerance (blending rounds).
inline ::testing::AssertionResult near(platform::Image::Pixel actual,
                                       platform::Image::Pixel expected, int tolerance = 3) {
    // The tolerance is inclusive: with 3, 200 matches 203 but not 204. Alpha is not compared, so
    // the expected alpha has no effect.
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}
