#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <functional>

namespace velmora::desktop {

// A picture that darkens and shrinks while the finger is on it and fires when the finger is
// lifted over it. It swallows the touches it claims.
class DemoButton : public engine::Node {
public:
    // The button takes the face's size; the face is centred in it.
    static engine::RefPtr<DemoButton> create(engine::RefPtr<engine::Node> face,
                                             std::function<void()> onPress);

    bool isHeld() const { return held_; }

private:
    void listen();
    bool contains(const engine::Touch& touch) const;
    void setHeld(bool held);

    engine::Node* face_ = nullptr;
    engine::Color3B normalColor_;
    std::function<void()> onPress_;
    bool held_ = false;
};

} // namespace velmora::desktop
