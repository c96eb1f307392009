/*
 * Drives the application frame by frame: mainLoop advances the scheduler, then the actions, then
 * any scene change, and finally draws. Scene replacements are only queued by replaceScene and take
 * effect in applyPendingScene, either as a cut or as a fade that owns both scenes until
 * finishTransition hands over the incoming one. While a fade runs, runningScene_ is empty and
 * transition_ stands in for it, so code that needs the scene must look at both. The frame size,
 * design size and policy together give the visible area in points that scenes are laid out in.
 */
#include "platform/scene/Director.h"

#include <algorithm>
#include <array>

#include "platform/actions/ActionManager.h"
#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace platform {
namespace {

// The phases are obtained once at start-up, so the frame loop only passes them on.
const FrameProbe::Phase kSchedulerPhase = FrameProbe::phase("scheduler");
const FrameProbe::Phase kActionsPhase = FrameProbe::phase("actions");
const FrameProbe::Phase kSceneChangePhase = FrameProbe::phase("scene_change");
const FrameProbe::Phase kVisitPhase = FrameProbe::phase("visit");
const FrameProbe::Phase kRenderPhase = FrameProbe::phase("render");
Director* gInstance = nullptr;
}  // namespace

// A fade through a colour between two running scenes.
class Director::FadeTransition {
public:
    FadeTransition(Scene* out, Scene* in, float duration, Color3B color)
        : out_(out), in_(in), duration_(duration), color_(color) {}

    Scene* outgoing() const { return out_; }
    Scene* incoming() const { return in_; }
    bool isFinished() const { return elapsed_ >= duration_; }
    void advance(float dt) { elapsed_ += dt; }

    // The colour rises over the outgoing scene, then falls over the incoming one. With a duration
    // of 2, elapsed 0.5 gives alpha 0.5 over the old scene, 1 gives full colour as the scenes
    // swap, and 1.5 gives 0.5 over the new one.
    void draw(Renderer& renderer, Size visible) const {
        const float half = duration_ / 2;
        const bool firstHalf = elapsed_ < half;
        Scene* shown = firstHalf ? out_.get() : in_.get();
        if (shown != nullptr) {
            shown->visit(renderer, Affine::identity());
        }
        // The upper limit of 2 keeps alpha from going below 0 when a long frame overshoots the
        // end.
        const float t = half > 0 ? std::clamp(elapsed_ / half, 0.0f, 2.0f) : 1.0f;
        const float alpha = firstHalf ? t : 2.0f - t;
        const Color4B c(color_, static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255));
        const std::array<Vertex, 4> quad{Vertex{{0, 0}, c, {}}, Vertex{{visible.width, 0}, c, {}},
                                         Vertex{{0, visible.height}, c, {}},
                                         Vertex{{visible.width, visible.height}, c, {}}};
        // The corners run bottom left, bottom right, top left, top right; the two triangles share
        // the edge between corners 1 and 2.
        const std::array<std::uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(
            TriangleBatch{nullptr, nullptr, BlendFunc::kNonPremultiplied, quad, indices});
    }

private:
    // These references keep both scenes alive during the fade, since the Director has given up its
    // own.
    RefPtr<Scene> out_;
    RefPtr<Scene> in_;
    float duration_;
    Color3B color_;
    float elapsed_ = 0;
};

// After destroyInstance the next call builds a fresh Director.
Director* Director::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new Director();
    }
    return gInstance;
}

bool Director::hasInstance() {
    return gInstance != nullptr;
}

void Director::destroyInstance() {
    if (gInstance == nullptr) {
        return;
    }
    Director* d = gInstance;
    // Finishing the fade first turns its incoming scene into the running one, so the block below
    // exits it like any other.
    if (d->transition_) {
        d->finishTransition();
    }
    if (d->runningScene_) {
        RefPtr<Scene> scene = std::move(d->runningScene_);
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    // Dropped after the exit callbacks, so a scene they queue is discarded too.
    d->nextScene_ = nullptr;
    d->setOverlay(nullptr);
    d->actionManager_->removeAllActions();
    d->scheduler_->unscheduleAll();
    d->dispatcher_->removeAllEventListeners();
    delete d;
    // Cleared last, so callbacks that run during the teardown still reach this Director through
    // getInstance instead of creating another.
    gInstance = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    // The roots are asked for through a callback, so scene changes need no new registration.
    dispatcher_->setSceneRootsProvider([this] { return sceneRoots(); });
}

Director::~Director() = default;

// Listed in drawing order, the overlay last. The outgoing entry is null when a fade began without
// a running scene, so callers must check each root.
std::vector<Node*> Director::sceneRoots() const {
    std::vector<Node*> roots;
    if (transition_) {
        roots.push_back(transition_->outgoing());
        roots.push_back(transition_->incoming());
    } else if (runningScene_) {
        roots.push_back(runningScene_);
    }
    if (overlay_) {
        roots.push_back(overlay_);
    }
    return roots;
}

void Director::setOverlay(Node* overlay) {
    if (overlay_ == overlay) {
        return;
    }
    if (overlay_) {
        // The local reference keeps the old overlay alive through its callbacks, while overlay_ is
        // already empty.
        RefPtr<Node> old = std::move(overlay_);
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    overlay_ = overlay;
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || transition_) {
        log::error("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
    // Applies the change at once, where replaceScene alone waits for the next mainLoop.
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    replaceScene(scene, 0.0f);
}

void Director::replaceScene(Scene* scene, float fadeDuration, Color3B color) {
    if (scene == nullptr) {
        log::error("Director::replaceScene: no scene");
        return;
    }
    // The last request wins: a scene queued earlier and not yet applied is dropped without ever
    // being entered.
    nextScene_ = scene;
    nextFadeDuration_ = std::max(0.0f, fadeDuration);
    nextFadeColor_ = color;
}

Scene* Director::getRunningScene() const {
    if (transition_) {
        return transition_->incoming();
    }
    if (runningScene_) {
        return runningScene_;
    }
    return nullptr;
}

bool Director::isInTransition() const {
    return transition_ != nullptr;
}

// Needs a transition. It is moved to a local first, so callbacks already see isInTransition as
// false while both scenes stay alive. The outgoing scene got onExitTransitionDidStart when the
// fade began, so only onExit and cleanup remain.
void Director::finishTransition() {
    auto transition = std::move(transition_);
    if (Scene* out = transition->outgoing()) {
        out->onExit();
        out->cleanup();
    }
    runningScene_ = transition->incoming();
    dispatcher_->setInputEnabled(true);
    runningScene_->onEnterTransitionDidFinish();
}

void Director::applyPendingScene() {
    if (!nextScene_) {
        return;
    }
    // A fade still under way is cut short, so the scene being left has fully entered.
    if (transition_) {
        finishTransition();
    }
    // Emptied before any callback runs, so a scene queued from one, say in onEnter, is kept for
    // the next call.
    RefPtr<Scene> in = std::move(nextScene_);
    RefPtr<Scene> out = std::move(runningScene_);
    if (nextFadeDuration_ > 0) {
        transition_ = std::make_unique<FadeTransition>(out, in, nextFadeDuration_, nextFadeColor_);
        dispatcher_->setInputEnabled(false);
        if (out) {
            out->onExitTransitionDidStart();
        }
        // The incoming scene enters now, though it is first drawn at the halfway point;
        // finishTransition sends its onEnterTransitionDidFinish.
        in->onEnter();
        return;
    }
    if (out) {
        out->onExitTransitionDidStart();
        out->onExit();
        out->cleanup();
    }
    runningScene_ = in;
    in->onEnter();
    in->onEnterTransitionDidFinish();
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    setDesignResolutionSize(designSize_, policy_);
}

void Director::setDesignResolutionSize(Size design, ResolutionPolicy policy) {
    if (design.width <= 0 || design.height <= 0) {
        log::error("Director: design resolution must be positive");
        return;
    }
    // Stored before the scale is computed, because getFrameScale reads both members.
    designSize_ = design;
    policy_ = policy;
    const Size before = visibleSize_;
    if (policy != ResolutionPolicy::ExactFit && frameSize_.height > 0 && frameSize_.width > 0) {
        const float scale = getFrameScale().x;
        // For a 1000 x 1000 frame and an 800 x 500 design, FixedHeight has scale 2 and shows 500 x
        // 500 points; FixedHeightOrWidth takes the smaller scale, 1.25, and shows 800 x 800.
        visibleSize_ = policy == ResolutionPolicy::FixedHeight
                           ? Size{frameSize_.width / scale, design.height}
                           : Size{frameSize_.width / scale, frameSize_.height / scale};
    } else {
        visibleSize_ = design;
    }
    if (visibleSize_ == before) {
        return;
    }
    // Scenes cover the visible area, so what lays out against them follows a resize.
    for (Node* scene : sceneRoots()) {
        if (scene != nullptr) {
            scene->setContentSize(visibleSize_);
        }
    }
}

Vec2 Director::getFrameScale() const {
    if (policy_ == ResolutionPolicy::FixedHeight) {
        const float s = frameSize_.height / designSize_.height;
        return {s, s};
    }
    if (policy_ == ResolutionPolicy::FixedHeightOrWidth) {
        const float s =
            std::min(frameSize_.height / designSize_.height, frameSize_.width / designSize_.width);
        return {s, s};
    }
    return {frameSize_.width / designSize_.width, frameSize_.height / designSize_.height};
}

Vec2 Director::convertFrameToPoints(Vec2 pixel) const {
    const Vec2 s = getFrameScale();
    if (s.x <= 0 || s.y <= 0) {
        return {};
    }
    // Pixels count down from the top and points up from the bottom: in a frame 1000 high at scale
    // 2, pixel (100, 200) becomes (50, 400).
    return {pixel.x / s.x, (frameSize_.height - pixel.y) / s.y};
}

void Director::runOnMainThread(std::function<void()> task) {
    scheduler_->runOnMainThread(std::move(task));
}

void Director::mainLoop(float dt) {
    if (!animating_ || ended_) {
        return;
    }
    dt = std::max(0.0f, dt);
    deltaTime_ = dt;
    ++totalFrames_;
    totalTime_ += dt;
    // Time is added first and reset after, so a frame that saw new input ends with 0 idle seconds.
    idleSeconds_ += dt;
    if (dispatcher_->getInputCount() != inputsSeen_) {
        inputsSeen_ = dispatcher_->getInputCount();
        idleSeconds_ = 0;
    }
    {
        FrameProbe::Scope timed(kSchedulerPhase);
        scheduler_->update(dt);
    }
    {
        FrameProbe::Scope timed(kActionsPhase);
        actionManager_->update(dt);
    }
    {
        FrameProbe::Scope timed(kSceneChangePhase);
        // Runs after the scheduler and actions, so a scene they request is drawn this same frame.
        // The old fade advances before a new one can start, so a new fade is first drawn at
        // elapsed 0.
        if (transition_) {
            transition_->advance(dt);
            if (transition_->isFinished()) {
                finishTransition();
            }
        }
        applyPendingScene();
    }
    drawScene();
}

void Director::drawScene() {
    // Without a renderer the updates in mainLoop still run; only drawing is skipped.
    if (renderer_ == nullptr) {
        return;
    }
    {
        FrameProbe::Scope timed(kVisitPhase);
        renderer_->beginFrame(visibleSize_, clearColor_);
        if (transition_) {
            transition_->draw(*renderer_, visibleSize_);
        } else if (runningScene_) {
            runningScene_->visit(*renderer_, Affine::identity());
        }
        // Visited last, so the overlay stays above the scene and the fade colour.
        if (overlay_) {
            overlay_->visit(*renderer_, Affine::identity());
        }
    }
    FrameProbe::Scope timed(kRenderPhase);
    renderer_->endFrame();
}

}  // namespace platform
