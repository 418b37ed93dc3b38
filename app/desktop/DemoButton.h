#pragma once

#include "DemoRect.h"
#include "engine/input/Touch.h"

#include <functional>

namespace velmora::desktop {

// A rectangle that darkens and shrinks while the finger is on it and fires when the finger is
// lifted over it. It swallows the touches it claims.
class DemoButton : public DemoRect {
public:
    static engine::RefPtr<DemoButton> create(engine::Size size, engine::Color3B color,
                                             std::function<void()> onPress);

    bool isHeld() const { return held_; }

private:
    void listen();
    bool contains(const engine::Touch& touch) const;
    void setHeld(bool held);

    std::function<void()> onPress_;
    engine::Color3B normalColor_;
    bool held_ = false;
};

} // namespace velmora::desktop
