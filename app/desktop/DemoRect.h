#pragma once

#include "engine/scene/Node.h"

namespace velmora::desktop {

// A solid rectangle the size of its content, in its colour and opacity.
class DemoRect : public engine::Node {
public:
    static engine::RefPtr<DemoRect> create(engine::Size size, engine::Color3B color);

    void draw(engine::DrawQueue& queue, const engine::AffineTransform& worldTransform) override;
};

} // namespace velmora::desktop
