#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "shell/SimpleButtonEffect.h"

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The game's one button: a sprite of an atlas frame that reacts to a tap with a small press effect, a
// click sound and a callback. A click is decided only by where the finger is lifted: inside the
// button's touch area, however far it travelled meanwhile. The button swallows the touches it claims
// and ignores those that begin while it or an ancestor is hidden.
class SimpleButton : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Node* sender)>;
    static constexpr const char* kDefaultSound = "Audio/clickBtn.ogg";
    static constexpr float kPressedScale = 1.1f;

    // Null when the frame is not registered. The callback may be empty.
    static engine::RefPtr<SimpleButton> createWithSpriteFrameName(std::string_view frameName,
                                                                  Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // A disabled button lets touches that begin on it through (it stays visible and unchanged).
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Sets the content size and the touch area together.
    void updateContentSize(const engine::Size& size);
    const engine::Rect& getTouchRect() const { return touchRect_; }

    void playEffect();
    void stopEffect();

    // Grey only when the renderer has a grayscale program; graying does not disable touches.
    void setGray(bool gray);
    bool isGray() const { return isGray_; }

    virtual SimpleButtonEffect getButtonEffect() const { return buttonEffect_; }
    virtual void setButtonEffect(SimpleButtonEffect effect) { buttonEffect_ = effect; }
    // An empty sound clicks silently.
    virtual std::string getSndEffect() const { return sndEffect_; }
    virtual void setSndEffect(std::string sound) { sndEffect_ = std::move(sound); }

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

private:
    void registerTouchListener();
    bool isInside(const engine::Touch& touch) const;

    SimpleButtonEffect buttonEffect_ = BUTTON_EFFECT_SCALE;
    std::string sndEffect_ = kDefaultSound;
    bool touchEnabled_ = false;
    bool isGray_ = false;
    engine::Rect touchRect_;
    Callback callback_;
};

} // namespace velmora
