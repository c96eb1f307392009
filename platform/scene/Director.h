#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;

// How the design resolution maps onto the frame (window) size.
enum class ResolutionPolicy {
    // The design height fills the frame height; the visible width follows the
    // frame's aspect ratio.
    FixedHeight,
    // The design size stretches over the frame.
    ExactFit,
    // The design size fits whole and the visible area grows along the
    // frame's longer side: the design height fills the frame when it is as
    // wide as the design or wider (as FixedHeight), the design width fills a
    // narrower frame (4:3 shows 480 x 360 of a 480 x 320 design), so no screen
    // is ever laid out narrower than it was drawn for.
    FixedHeightOrWidth,
};

// Owns the running scene and the per-frame machinery (scheduler, action
// manager, event dispatcher) and advances them by the frame time. The host
// (SDL window or a test with a manual clock) calls mainLoop(dt) once per frame.
//
// A frame: queued main-thread tasks, scheduler (updates, then keyed
// callbacks), actions, a pending scene change, then drawing the running scene
// through the renderer when one is set.
//
// Scene replacement: replaceScene(scene) swaps at the next frame; the old scene
// gets onExitTransitionDidStart, onExit and cleanup, then the new one onEnter
// and onEnterTransitionDidFinish. replaceScene(scene, duration) fades through
// black: at the next frame the old scene gets onExitTransitionDidStart and the
// new one onEnter (both run, only the old one shows); the screen darkens for
// half the duration, shows the new scene and lightens; at the end the old
// scene gets onExit and cleanup and the new one onEnterTransitionDidFinish.
// Touches and keys are dropped while a fade runs.
class Director {
public:
    // How long the player may do nothing before decorations rest.
    static constexpr float kDecorationRestSeconds = 10.0f;

    static Director* getInstance();
    static bool hasInstance();
    // Ends the running scene and destroys the Director (tests, shutdown).
    static void destroyInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeDuration, Color3B color = Color3B::kBlack);
    // The scene on screen: during a fade, the scene being faded in.
    Scene* getRunningScene() const;
    bool isInTransition() const;

    // A node drawn above every scene (and a fade) and asked for touches first,
    // such as ads served inside the window. It runs while it is set; null
    // removes it.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }

    // Frame interval the host should pace frames at, in seconds.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // Pixels of the resource folder per point.
    void setContentScaleFactor(float scale) { contentScaleFactor_ = scale > 0 ? scale : 1.0f; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Window size in pixels, set by the host (and on resize).
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(Size design, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // The visible area in points (the "window size" that game code lays out in).
    Size getVisibleSize() const { return visibleSize_; }
    Size getWinSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Frame pixels per point along x and y.
    Vec2 getFrameScale() const;
    // A window pixel position (origin top-left, y down) in points (y up).
    Vec2 convertFrameToPoints(Vec2 pixel) const;

    // Stopping the frame loop freezes time: mainLoop does nothing until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to leave its loop; the host checks isEnded().
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // Queues a task from any thread for the start of the next frame.
    void runOnMainThread(std::function<void()> task);

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4F color) { clearColor_ = color; }

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Draws the running scene without advancing time (used by mainLoop).
    void drawScene();
    float getDeltaTime() const { return deltaTime_; }
    // Seconds of frame time since the player last touched, typed or moved the
    // pointer (any touch or key the dispatcher was offered counts; the host
    // tells noteInput() of the rest). Decorations rest once it passes
    // getDecorationRestSeconds().
    double getIdleSeconds() const { return idleSeconds_; }
    void noteInput() { idleSeconds_ = 0; }
    void setDecorationRestSeconds(float seconds) { decorationRest_ = std::max(0.0f, seconds); }
    float getDecorationRestSeconds() const { return decorationRest_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds of frame time since start.
    double getTotalTime() const { return totalTime_; }

private:
    class FadeTransition;

    Director();
    ~Director();
    void applyPendingScene();
    void finishTransition();
    std::vector<Node*> sceneRoots() const;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> overlay_;
    float nextFadeDuration_ = 0;
    Color3B nextFadeColor_;
    std::unique_ptr<FadeTransition> transition_;

    double animationInterval_ = 1.0 / 60.0;
    float contentScaleFactor_ = 1.0f;
    Size frameSize_{480, 320};
    Size designSize_{480, 320};
    Size visibleSize_{480, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    bool animating_ = true;
    bool ended_ = false;
    Renderer* renderer_ = nullptr;
    Color4F clearColor_{0, 0, 0, 1};
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;
    double idleSeconds_ = 0;
    std::uint64_t inputsSeen_ = 0;
    float decorationRest_ = kDecorationRestSeconds;
};

}  // namespace platform
