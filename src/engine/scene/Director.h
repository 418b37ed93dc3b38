#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/FrameClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class DrawQueue;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// The one engine singleton of the frame: it owns the scheduler, the action manager, the input
// dispatcher, the view and the running scene, and runs the frames.
//
// One frame (mainLoop), in order: queued platform events (touches, keys) → frame-start hooks
// (completions of asynchronous loads) → timers and per-frame steps → actions → pending scene
// replacement and fade progress → draw. Input is ignored while a fade runs. A replaced scene is
// released by the frame itself, never inside a callback.
class Director {
public:
    static Director& getInstance();
    static Director* getInstanceIfExists();
    // Tears down the scenes, timers, actions and listeners; the next getInstance() starts afresh. Not from
    // inside a frame (a callback that wants the loop to stop calls end()).
    static void destroyInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
    const FrameClock& getFrameClock() const { return clock_; }
    std::uint64_t getFrameIndex() const { return clock_.frame(); }

    // ---- view ----
    void setView(const RefPtr<View>& view);
    View* getView() const { return view_.get(); }
    // The design size (the frame size without a view: zero).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- scenes ----
    // Runs the first scene at once; with a scene already running it replaces it like replaceScene.
    void runWithScene(const RefPtr<Scene>& scene);
    // The change happens in the current (or next) frame's scene step.
    void replaceScene(const RefPtr<Scene>& scene);
    // Fades the screen to black over the first half and back from black on the new scene over the
    // second. The new scene enters at the start; the old one keeps running until the end.
    void replaceSceneWithFade(const RefPtr<Scene>& scene, float seconds);
    // The scene shown and fed with input; during a fade, the incoming one.
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const { return outgoingScene_ != nullptr; }

    // ---- frame loop ----
    // While stopped, frames still dispatch input and run frame-start hooks, but timers, actions, scene
    // changes and drawing wait.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the platform to leave its loop; the next frame releases the scenes.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // Without a renderer frames draw nothing. The renderer is not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // With this on, a frame whose picture equals the last one drawn is not rendered again (and
    // getDrawnFrames() does not advance), so a window showing a still scene costs next to nothing.
    void setSkipUnchangedFrames(bool skip) { skipUnchangedFrames_ = skip; }
    // The shown picture was lost (the window was uncovered): the next frame is rendered in any case.
    void invalidateFrame() { frameInvalid_ = true; }
    Renderer* getRenderer() const { return renderer_; }
    // What the last drawn frame emitted.
    const DrawQueue& getDrawQueue() const { return *drawQueue_; }

    // The engine draws no statistics itself; a host may show them when asked.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    using HookId = std::uint64_t;
    HookId addFrameStartHook(std::function<void()> hook);
    void removeFrameStartHook(HookId id);

    // ---- platform input (queued, dispatched at the start of the next frame) ----
    void pushTouch(TouchPhase phase, int id, Vec2 designLocation);
    // Same, from a window point in pixels (origin top left), converted through the view.
    void pushTouchInWindow(TouchPhase phase, int id, Vec2 windowPoint);
    void pushKey(KeyCode key, bool pressed);

    void mainLoop(float dt);

    // Time since the previous frame as given to mainLoop.
    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getDrawnFrames() const { return drawnFrames_; }

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();

    struct InputEvent {
        bool isTouch = true;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location;
        KeyCode key = KeyCode::Unknown;
        bool pressed = false;
    };
    struct Hook {
        HookId id;
        std::function<void()> run;
    };

    void dispatchInput();
    void runFrameStartHooks();
    void advanceScenes(float dt);
    void startPendingScene();
    void finishTransition();
    void drawFrame();
    bool isSameAsLastDrawn() const;
    void rememberDrawn();
    float fadeOverlayAlpha() const;
    void purge();

    FrameClock clock_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<DrawQueue> drawQueue_;
    std::unique_ptr<DrawQueue> lastDrawnQueue_;
    Size lastDrawnFrameSize_;
    Rect lastDrawnViewport_;
    bool skipUnchangedFrames_ = false;
    bool frameInvalid_ = true;
    RefPtr<View> view_;
    Renderer* renderer_ = nullptr;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    float pendingFadeSeconds_ = 0;
    RefPtr<Scene> outgoingScene_;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    std::uint64_t fadeStartFrame_ = 0;

    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0;
    std::uint64_t drawnFrames_ = 0;

    std::vector<InputEvent> inputQueue_;
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
};

} // namespace engine
