/*
 * Drives the engine's Director with a fixed time step, so that tests control time and input.
 * Stepping and input both go through runFrame, which calls the extensions' hooks around one main
 * loop pass. Input is queued before the frame that handles it. The Director is a singleton, so
 * only one harness can be in use at a time.
 */
#include "engine/testing/Harness.h"

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameClock.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

#include <cmath>

namespace engine::testing {

Harness::Harness(Size designSize, Size frameSize) {
    Director::destroyInstance();
    Director& d = Director::getInstance();
    // A frame width of zero, the default, makes the window as large as the design size.
    auto view = View::create("Velmora", frameSize.width > 0 ? frameSize : designSize);
    view->setDesignResolutionSize(designSize);
    d.setView(view);
    d.setAnimationInterval(kFrameTime);
}

Harness::~Harness() {
    for (auto entry = extensions_.rbegin(); entry != extensions_.rend(); ++entry) {
        // Runs while the Director still exists; the extension objects themselves are freed only
        // after it is destroyed.
        entry->extension->tearDown(*this);
    }
    Director::destroyInstance();
    extensions_.clear();
}

Director& Harness::director() {
    return Director::getInstance();
}

Scene* Harness::scene() const {
    return Director::getInstance().getRunningScene();
}

void Harness::runScene(const RefPtr<Scene>& scene) {
    Director& d = director();
    if (!d.getRunningScene()) {
        d.runWithScene(scene);
        return;
    }
    // Applied at once, outside a frame, as the first scene would be.
    d.replaceScene(scene);
    step();
}

bool Harness::launch(Application& app) {
    // Not owned, and kept even when launch fails: the application must outlive later background
    // and foreground calls.
    app_ = &app;
    app.initSurfaceAttributes();
    return app.applicationDidFinishLaunching();
}

void Harness::enterBackground() {
    if (app_) {
        app_->applicationDidEnterBackground();
    }
}

void Harness::enterForeground() {
    if (app_) {
        app_->applicationWillEnterForeground();
    }
}

void Harness::runFrame() {
    // A hook must not add an extension, since growing the vector would invalidate this loop.
    for (auto& entry : extensions_) {
        entry.extension->beforeFrame(*this);
    }
    Director::getInstance().mainLoop(kFrameTime);
    ++frames_;
    for (auto& entry : extensions_) {
        entry.extension->afterFrame(*this);
    }
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runFrame();
    }
}

void Harness::stepSeconds(float seconds) {
    if (!(seconds > 0)) {
        return;
    }
    // The amount taken off is kTimeEpsilon seconds measured in frames; it keeps a quotient a hair
    // above 18 from being rounded up to 19.
    step(static_cast<int>(std::ceil(seconds / kFrameTime - kTimeEpsilon * 60)));
}

void Harness::touchDown(Vec2 location) {
    lastTouch_ = location;
    director().pushTouch(TouchPhase::Began, kTouchId, location);
    runFrame();
}

void Harness::touchMove(Vec2 location) {
    lastTouch_ = location;
    director().pushTouch(TouchPhase::Moved, kTouchId, location);
    runFrame();
}

void Harness::touchUp(Vec2 location) {
    lastTouch_ = location;
    director().pushTouch(TouchPhase::Ended, kTouchId, location);
    runFrame();
}

void Harness::touchCancel() {
    director().pushTouch(TouchPhase::Cancelled, kTouchId, lastTouch_);
    runFrame();
}

void Harness::tap(Vec2 location) {
    touchDown(location);
    touchUp(location);
}

void Harness::drag(Vec2 from, Vec2 to, int moves) {
    touchDown(from);
    moves = std::max(moves, 1);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        // The last move uses `to` itself, free of rounding: 0 to 100 in 4 moves gives 25, 50, 75,
        // 100, six frames with down and up.
        touchMove(i == moves ? to : from + (to - from) * t);
    }
    touchUp(to);
}

void Harness::touchInWindow(TouchPhase phase, Vec2 windowPoint) {
    director().pushTouchInWindow(phase, kTouchId, windowPoint);
    runFrame();
}

void Harness::pressKey(KeyCode key) {
    director().pushKey(key, true);
    runFrame();
}

void Harness::releaseKey(KeyCode key) {
    director().pushKey(key, false);
    runFrame();
}

void Harness::pressBack() {
    pressKey(KeyCode::Back);
    releaseKey(KeyCode::Back);
}

} // namespace engine::testing
