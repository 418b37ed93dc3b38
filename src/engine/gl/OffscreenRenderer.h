#pragma once

#include "engine/draw/DrawQueue.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenSurface.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace engine::gl {

// Pictures of draw queues or node trees with no screen: an offscreen surface with a GL renderer on
// it. For screenshots, tools and pixel probes.
class OffscreenRenderer {
public:
    // Null when no offscreen GL can be had (`whyNot` says why).
    static std::unique_ptr<OffscreenRenderer> create(int widthPixels, int heightPixels, Size designSize,
                                                     std::string* whyNot = nullptr);
    ~OffscreenRenderer();

    // The pixels of the frame, top row first.
    Image render(const DrawQueue& queue);
    Image renderNode(Node& root);
    bool renderNodeToPng(Node& root, const std::string& path);

    // Waits until the frame's commands are drawn. A loop drawing offscreen must call it every frame:
    // with no buffer swap nothing else does, and the driver keeps every frame queued, with all it
    // reads, until then.
    void finishFrame();

    GlRenderer& renderer() { return *renderer_; }
    OffscreenSurface& surface() { return *surface_; }

private:
    OffscreenRenderer() = default;

    std::unique_ptr<OffscreenSurface> surface_;
    std::unique_ptr<GlRenderer> renderer_;
};

} // namespace engine::gl
