#include "engine/window/EngineEventBridge.h"

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/window/RendererFit.h"

namespace engine {

namespace {

// The desktop has one finger.
constexpr int kTouchId = 0;

} // namespace

EngineEventBridge::EngineEventBridge(Director& director, Application& application, Renderer* renderer)
    : director_(director), application_(application), renderer_(renderer) {}

void EngineEventBridge::touch(TouchPhase phase, Vec2 framePoint) {
    director_.pushTouchInWindow(phase, kTouchId, framePoint);
}

void EngineEventBridge::backKey(bool pressed) {
    director_.pushKey(KeyCode::Back, pressed);
}

// The window system dropped the shown picture; draw it again even if nothing changed.
void EngineEventBridge::exposed() {
    director_.invalidateFrame();
}

void EngineEventBridge::frameResized(Size frameSize) {
    if (View* view = director_.getView()) {
        view->setFrameSize(frameSize);
    }
    syncRenderer();
}

void EngineEventBridge::syncRenderer() {
    View* view = director_.getView();
    if (renderer_ && view) {
        fitRendererToView(*renderer_, *view);
    }
}

void EngineEventBridge::enteredBackground() {
    application_.applicationDidEnterBackground();
}

void EngineEventBridge::enteredForeground() {
    application_.applicationWillEnterForeground();
}

void EngineEventBridge::closeRequested() {
    director_.end();
}

} // namespace engine
