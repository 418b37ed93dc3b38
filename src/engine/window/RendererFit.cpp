/*
 * Copies the view's frame geometry and letterbox colour into the renderer.
 */
#include "engine/window/RendererFit.h"

#include "engine/draw/Renderer.h"
#include "engine/scene/View.h"

#include <cmath>

namespace engine {

void fitRendererToView(Renderer& renderer, const View& view) {
    // Rounds to the nearest pixel, so a width of 749.6 gives 750, where a plain cast would give
    // 749.
    renderer.setFrameSize(static_cast<int>(std::lround(view.getFrameSize().width)),
                          static_cast<int>(std::lround(view.getFrameSize().height)));
    renderer.setViewport(view.getViewport());
    renderer.setDesignSize(view.getDesignResolutionSize());
    renderer.setClearColor(view.getLetterboxColor());
}

} // namespace engine
