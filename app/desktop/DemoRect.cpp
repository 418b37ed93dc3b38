/*
 * Draws a node as one filled rectangle, handed to the draw queue in local coordinates with the
 * world transform alongside. It uses the displayed colour and opacity rather than the node's own,
 * so effects inherited from parents can show.
 */
#include "DemoRect.h"

#include "engine/draw/DrawQueue.h"

namespace velmora::desktop {

engine::RefPtr<DemoRect> DemoRect::create(engine::Size size, engine::Color3B color) {
    auto rect = engine::makeRef<DemoRect>();
    rect->setContentSize(size);
    rect->setColor(color);
    return rect;
}

void DemoRect::draw(engine::DrawQueue& queue, const engine::AffineTransform& worldTransform) {
    const engine::Color3B color = getDisplayedColor();
    const engine::Size size = getContentSize();
    queue.addColorRect(engine::Rect(0, 0, size.width, size.height),
                       engine::Color4B{color.r, color.g, color.b, getDisplayedOpacity()}, worldTransform);
}

} // namespace velmora::desktop
