/*
 * Routes window events to the engine along two paths. Touches, the back key and background changes
 * go to input_ and are dropped, not stored, while takesPlayerInput_ is false. Redraw, resize and
 * close requests skip that check and act on the director, its view or the renderer.
 */
#include "engine/window/EngineEventBridge.h"

#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/window/RendererFit.h"

namespace engine {

EngineEventBridge::EngineEventBridge(Director& director, Application& application, Renderer* renderer)
    : director_(director), renderer_(renderer), input_(director, application) {}

void EngineEventBridge::touch(TouchPhase phase, Vec2 framePoint) {
    if (takesPlayerInput_) {
        input_.touchInWindow(phase, framePoint);
    }
}

void EngineEventBridge::backKey(bool pressed) {
    if (takesPlayerInput_) {
        input_.key(KeyCode::Back, pressed);
    }
}

// The window system dropped the shown picture; draw it again even if nothing changed.
void EngineEventBridge::exposed() {
    director_.invalidateFrame();
}

void EngineEventBridge::frameResized(Size frameSize) {
    if (View* view = director_.getView()) {
        view->setFrameSize(frameSize);
    }
    // Must follow setFrameSize, because the renderer's values are copied out of the view; synced
    // earlier, it would keep the old size. Without a view or renderer the sync does nothing.
    syncRenderer();
}

void EngineEventBridge::syncRenderer() {
    View* view = director_.getView();
    if (renderer_ && view) {
        fitRendererToView(*renderer_, *view);
    }
}

void EngineEventBridge::enteredBackground() {
    if (takesPlayerInput_) {
        input_.enterBackground();
    }
}

void EngineEventBridge::enteredForeground() {
    if (takesPlayerInput_) {
        input_.enterForeground();
    }
}

void EngineEventBridge::closeRequested() {
    director_.end();
}

} // namespace engine
