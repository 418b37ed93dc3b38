/*
 * Draws a cut-out of a sprite's frame whose extent follows a percentage. The sprite serves as the
 * source of picture and settings, while the bar queues the quad itself under its own transform.
 * Setters only store values; the visible region is worked out afresh in each draw.
 */
#include "engine/draw/ProgressBar.h"

#include "engine/draw/SliceGeometry.h"

namespace engine {

ProgressBar::ProgressBar() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite) {
    RefPtr<ProgressBar> bar = makeRef<ProgressBar>();
    if (!bar->initWithSprite(std::move(sprite))) {
        return nullptr;
    }
    return bar;
}

RefPtr<ProgressBar> ProgressBar::createHorizontal(RefPtr<Sprite> sprite) {
    RefPtr<ProgressBar> bar = create(std::move(sprite));
    if (bar) {
        // The left edge stays fixed while the width grows; rate 0 keeps the full height.
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
    }
    return bar;
}

bool ProgressBar::initWithSprite(RefPtr<Sprite> sprite) {
    if (!sprite || !init()) {
        return false;
    }
    setSprite(std::move(sprite));
    return true;
}

void ProgressBar::setSprite(RefPtr<Sprite> sprite) {
    if (!sprite) {
        return;
    }
    sprite_ = std::move(sprite);
    // The size is taken here only, so resizing the sprite later does not resize the bar.
    setContentSize(sprite_->getContentSize());
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressBar::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    const SpriteFrame* frame = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    if (!frame || percentage_ <= 0) {
        return;
    }
    const Size size = frame->getOriginalSize();
    const Rect fraction = progressBarRegion(midpoint_, changeRate_, percentage_);
    const Rect wanted(fraction.minX() * size.width, fraction.minY() * size.height,
                      fraction.size.width * size.width, fraction.size.height * size.height);
    const bool flipX = sprite_->isFlippedX();
    const bool flipY = sprite_->isFlippedY();
    // Cuts away the trimmed border, which lies on the other side when the picture is flipped.
    const Rect shown = intersection(wanted, frame->trimmedRect(flipX, flipY));
    if (shown.size.width <= 0 || shown.size.height <= 0) {
        return;
    }
    const Color3B own = getDisplayedColor();
    const Color3B tint = sprite_->getColor();
    // Multiplied as int, so nothing overflows before the division: 128 * 100 / 255 gives 50.
    const Color4B color{static_cast<std::uint8_t>(own.r * tint.r / 255),
                        static_cast<std::uint8_t>(own.g * tint.g / 255),
                        static_cast<std::uint8_t>(own.b * tint.b / 255),
                        static_cast<std::uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255)};
    // A transparent quad still matters while a stencil is being written.
    if (color.a == 0 && !queue.isWritingStencil()) {
        return;
    }
    // Region and target are the same rectangle, so the picture is revealed in place, not squeezed.
    queue.addQuad(frame->quadFor(shown, shown, color, worldTransform, flipX, flipY), frame->getTexture(),
                  sprite_->getBlendFunc(), sprite_->getProgram());
}

} // namespace engine
