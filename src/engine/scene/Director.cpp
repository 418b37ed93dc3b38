/*
 * Runs the game's frames and carries scenes through their life. A replacement request only fills
 * pendingScene_; advanceScenes, late in mainLoop, makes it the running scene. During a fade the
 * old scene sits in outgoingScene_, and a non-null outgoingScene_ is what marks a transition for
 * input and drawing. Input and hooks are worked through from copies, so callbacks may add or
 * remove entries while they run.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/Renderer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::unique_ptr<Director>& storage() {
    static std::unique_ptr<Director> director;
    return director;
}

// Takes a scene out of the running tree and drops everything it started.
void retire(RefPtr<Scene> scene) {
    if (!scene) {
        return;
    }
    // onExit comes before cleanup, and a pending scene that never entered gets cleanup alone.
    if (scene->isRunning()) {
        scene->onExit();
    }
    scene->cleanup();
}

} // namespace

Director& Director::getInstance() {
    if (!storage()) {
        storage().reset(new Director());
    }
    return *storage();
}

Director* Director::getInstanceIfExists() {
    return storage().get();
}

void Director::destroyInstance() {
    if (!storage()) {
        return;
    }
    // Purging comes first because exits and cleanups call getInstance(); with the storage already
    // empty, that call would build a second Director.
    storage()->purge();
    // Whatever the members still hold is released with the instance already gone, so destructors that
    // look for the Director find none.
    std::unique_ptr<Director> dying = std::move(storage());
    dying.reset();
}

// clock_ is passed to two of the members, so it must stay declared before them: members are built
// in declaration order.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>(clock_)),
      actionManager_(std::make_unique<ActionManager>(clock_)),
      eventDispatcher_(std::make_unique<EventDispatcher>()), drawQueue_(std::make_unique<DrawQueue>()) {}

// Defaulted here because the header only forward-declares the owned types, and unique_ptr needs
// them complete to delete them.
Director::~Director() = default;

void Director::purge() {
    inputQueue_.clear();
    // Scenes go before the scheduler, actions and listeners are cleared, since their cleanup still
    // uses all three.
    retire(std::move(pendingScene_));
    retire(std::move(outgoingScene_));
    retire(std::move(runningScene_));
    scheduler_->clear();
    actionManager_->clear();
    eventDispatcher_->removeAllListeners();
    // Moved out so the callbacks are destroyed at the end of this method, when hooks_ is already
    // empty; a destructor that calls removeFrameStartHook then finds nothing to erase.
    std::vector<Hook> hooks = std::move(hooks_);
    hooks_.clear();
    drawQueue_->clear();
}

// ---- view ----

void Director::setView(const RefPtr<View>& view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size{};
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size{};
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2{};
}

// ---- scenes ----

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!scene) {
        return;
    }
    if (runningScene_ || pendingScene_) {
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(const RefPtr<Scene>& scene) {
    replaceSceneWithFade(scene, 0);
}

void Director::replaceSceneWithFade(const RefPtr<Scene>& scene, float seconds) {
    if (!scene) {
        return;
    }
    // A scene that was asked for earlier in the frame and never shown is simply dropped.
    RefPtr<Scene> dropped = std::move(pendingScene_);
    pendingScene_ = scene;
    // A NaN, infinite or negative duration becomes 0, which means a plain cut.
    pendingFadeSeconds_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    if (dropped && dropped != scene) {
        dropped->cleanup();
    }
}

void Director::advanceScenes(float dt) {
    if (outgoingScene_) {
        if (fadeStartFrame_ < clock_.frame()) {
            fadeElapsed_ += dt;
        }
        // The tolerance absorbs rounding in the summed steps: for a 1 s fade, a sum of 0.99995
        // counts as done.
        if (fadeElapsed_ + kTimeEpsilon >= fadeDuration_) {
            finishTransition();
        }
    }
    if (pendingScene_) {
        startPendingScene();
    }
}

void Director::startPendingScene() {
    RefPtr<Scene> next = std::move(pendingScene_);
    // Asking for the scene already running changes nothing: no exit and no second onEnter.
    if (next == runningScene_) {
        return;
    }
    // Only one outgoing scene can be held. If A is still fading to B when C starts, A is retired
    // here and B becomes the scene to leave.
    if (outgoingScene_) {
        finishTransition();
    }
    RefPtr<Scene> previous = std::move(runningScene_);
    runningScene_ = next;
    if (previous && pendingFadeSeconds_ > 0) {
        // Both scenes run during the fade; the finger that was down belongs to neither any more.
        eventDispatcher_->cancelActiveTouch();
        outgoingScene_ = std::move(previous);
        fadeDuration_ = pendingFadeSeconds_;
        fadeElapsed_ = 0;
        fadeStartFrame_ = clock_.frame();
        next->onEnter();
        return;
    }
    // In a cut the old scene is retired before the new one enters; in the fade above, the new one
    // enters while the old one still runs.
    retire(std::move(previous));
    next->onEnter();
}

void Director::finishTransition() {
    retire(std::move(outgoingScene_));
}

// ---- frame loop ----

void Director::setAnimationInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) {
        animationInterval_ = seconds;
    }
}

Director::HookId Director::addFrameStartHook(std::function<void()> hook) {
    if (!hook) {
        return 0;
    }
    hooks_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Director::removeFrameStartHook(HookId id) {
    auto found = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (found != hooks_.end()) {
        // Held until after the erase, so the callback's destructor runs when hooks_ is consistent
        // again.
        Hook removed = std::move(*found);
        hooks_.erase(found);
    }
}

void Director::pushTouch(TouchPhase phase, int id, Vec2 designLocation) {
    InputEvent event;
    event.isTouch = true;
    event.phase = phase;
    event.id = id;
    event.location = designLocation;
    inputQueue_.push_back(event);
}

void Director::pushTouchInWindow(TouchPhase phase, int id, Vec2 windowPoint) {
    pushTouch(phase, id, view_ ? view_->windowToDesign(windowPoint) : windowPoint);
}

void Director::pushKey(KeyCode key, bool pressed) {
    InputEvent event;
    event.isTouch = false;
    event.key = key;
    event.pressed = pressed;
    inputQueue_.push_back(event);
}

void Director::mainLoop(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    if (ended_) {
        purge();
        return;
    }
    clock_.advance();
    deltaTime_ = dt;
    dispatchInput();
    runFrameStartHooks();
    if (!animating_) {
        return;
    }
    scheduler_->update(dt);
    actionManager_->update(dt);
    advanceScenes(dt);
    drawFrame();
}

void Director::dispatchInput() {
    // Handlers may push new input; it lands in the emptied queue and waits for the next frame.
    std::vector<InputEvent> events = std::move(inputQueue_);
    inputQueue_.clear();
    for (const InputEvent& event : events) {
        // Tested for each event, since a handler may call end(). Events skipped here are lost, not
        // kept until the fade is over.
        if (isInTransition() || !runningScene_ || ended_) {
            continue;
        }
        RefPtr<Scene> root = runningScene_;
        if (event.isTouch) {
            eventDispatcher_->dispatchTouch(event.phase, event.id, event.location, root.get());
        } else {
            eventDispatcher_->dispatchKey(event.key, event.pressed, root.get());
        }
    }
}

void Director::runFrameStartHooks() {
    // Ids are gathered first and looked up again before each call, so a hook added during the loop
    // waits for the next frame and one removed by an earlier hook is not run.
    std::vector<HookId> ids;
    ids.reserve(hooks_.size());
    for (const Hook& hook : hooks_) {
        ids.push_back(hook.id);
    }
    for (HookId id : ids) {
        auto found = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (found != hooks_.end()) {
            // A copy: the hook may remove itself.
            std::function<void()> run = found->run;
            run();
        }
    }
}

float Director::fadeOverlayAlpha() const {
    // Rises, then falls: progress 0.25 and 0.75 both give 0.5, and 0.5 gives full black. A zero
    // duration counts as finished and gives 0.
    const float progress = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    return progress < 0.5f ? progress * 2 : (1 - progress) * 2;
}

void Director::drawFrame() {
    if (!renderer_ || !runningScene_) {
        return;
    }
    drawQueue_->clear();
    const bool fading = isInTransition();
    // The picture switches to the new scene at half time, when the overlay is opaque and hides the
    // change.
    const bool firstHalf = fading && fadeElapsed_ + kTimeEpsilon < fadeDuration_ / 2;
    Scene* shown = firstHalf ? outgoingScene_.get() : runningScene_.get();
    shown->visit(*drawQueue_, AffineTransform::identity());
    if (fading) {
        const auto alpha = static_cast<std::uint8_t>(std::lround(fadeOverlayAlpha() * 255));
        const Size area = getWinSize();
        drawQueue_->addColorRect(Rect(0, 0, area.width, area.height), Color4B{0, 0, 0, alpha},
                                 AffineTransform::identity());
    }
    if (view_) {
        renderer_->setFrameSize(static_cast<int>(view_->getFrameSize().width),
                                static_cast<int>(view_->getFrameSize().height));
        renderer_->setViewport(view_->getViewport());
        renderer_->setDesignSize(view_->getDesignResolutionSize());
        renderer_->setClearColor(view_->getLetterboxColor());
    }
    // The queue has to be built first because the comparison needs this frame's contents; only the
    // render call is saved.
    if (skipUnchangedFrames_ && isSameAsLastDrawn()) {
        return;
    }
    renderer_->render(*drawQueue_);
    ++drawnFrames_;
    if (skipUnchangedFrames_) {
        rememberDrawn();
    }
}

bool Director::isSameAsLastDrawn() const {
    // Without a view there is no frame size or viewport to compare, so such frames are rendered
    // each time.
    if (frameInvalid_ || !lastDrawnQueue_ || !view_) {
        return false;
    }
    return view_->getFrameSize() == lastDrawnFrameSize_ && view_->getViewport() == lastDrawnViewport_ &&
           drawQueue_->drawsSameAs(*lastDrawnQueue_);
}

void Director::rememberDrawn() {
    if (!lastDrawnQueue_) {
        lastDrawnQueue_ = std::make_unique<DrawQueue>();
    }
    *lastDrawnQueue_ = *drawQueue_;
    if (view_) {
        lastDrawnFrameSize_ = view_->getFrameSize();
        lastDrawnViewport_ = view_->getViewport();
    }
    frameInvalid_ = false;
}

} // namespace engine
