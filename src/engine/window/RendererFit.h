#pragma once

namespace engine {

class Renderer;
class View;

// Gives the renderer the view's frame size, show-all viewport and design size.
void fitRendererToView(Renderer& renderer, const View& view);

} // namespace engine
