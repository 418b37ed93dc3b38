#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

// Shows part of a sprite's picture as a bar: the shown part grows from `midpoint` (fractions of the
// picture, y up) along the axes whose change rate is 1 as the percentage goes from 0 to 100; an axis
// with rate 0 is always shown whole. The bar takes the sprite's frame, flips, colour, opacity, blend
// and program; its own colour and opacity multiply the sprite's. Content size: the sprite's.
class ProgressBar : public Node {
public:
    ProgressBar();

    // Null for a null sprite. Midpoint (0.5, 0.5), change rate (1, 1) until set.
    static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
    // Reveals the picture from left to right.
    static RefPtr<ProgressBar> createHorizontal(RefPtr<Sprite> sprite);
    bool initWithSprite(RefPtr<Sprite> sprite);

    void setSprite(RefPtr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
    Vec2 getBarChangeRate() const { return changeRate_; }

    // Clamped to 0 .. 100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

private:
    RefPtr<Sprite> sprite_;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
};

} // namespace engine
