#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class TouchListener;
}

namespace velmora {

// A rectangle that swallows every touch beginning on it while it and its ancestors are shown, and can
// dim what lies under it: a picture stretched as a whole to the given size at the given opacity.
// Scenes use it under their forms and as the lock over everything; the tray dims itself with one.
class MaskLayer : public engine::NineSliceSprite {
public:
    using Callback = std::function<void(engine::Node* sender)>;

    // Null when the sprite frame is not registered.
    static engine::RefPtr<MaskLayer> create(std::string_view frameName, engine::Size size,
                                            std::uint8_t opacity);
    // A mask that draws nothing but blocks touches all the same; the stand-in when the picture is
    // missing, so that a lock still locks.
    static engine::RefPtr<MaskLayer> createBlank(engine::Size size, std::uint8_t opacity);

    using engine::NineSliceSprite::init;
    // The frame may be null (a blank mask).
    virtual bool init(engine::SpriteFrame* frame, engine::Size size, std::uint8_t opacity);

    // Called with the mask when a claimed touch ends, wherever the finger was lifted.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    const engine::Rect& getTouchRect() const { return touchRect_; }

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

private:
    void registerTouchListener();

    Callback callback_;
    engine::Rect touchRect_;
};

} // namespace velmora
