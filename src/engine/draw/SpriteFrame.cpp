#include "engine/draw/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(RefPtr<Texture2D> texture, const Rect& rect, bool rotated, Vec2 offset,
                         Size originalSize)
    : texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size) {
    // Texture coordinates are an affine function of the point in the original box. A rotated picture
    // was turned clockwise into the atlas: its bottom edge runs down the stored block's left side and
    // its left edge along the stored block's top.
    const Rect trim = trimmedRect(false, false);
    const float w = float(texture_->pixelsWide());
    const float h = float(texture_->pixelsHigh());
    if (rotated_) {
        texCoords_ = {0, 1 / h, 1 / w, 0, (rect_.minX() - trim.minY()) / w, (rect_.minY() - trim.minX()) / h};
    } else {
        texCoords_ = {1 / w,
                      0,
                      0,
                      -1 / h,
                      (rect_.minX() - trim.minX()) / w,
                      (rect_.minY() + rect_.size.height + trim.minY()) / h};
    }
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture2D> texture, const Rect& rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    if (!texture || rect.size.width < 0 || rect.size.height < 0) {
        return nullptr;
    }
    return makeRef<SpriteFrame>(std::move(texture), rect, rotated, offset, originalSize);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture2D> texture) {
    if (!texture) {
        return nullptr;
    }
    const Size size = texture->getContentSize();
    return create(std::move(texture), Rect({0, 0}, size));
}

Rect SpriteFrame::trimmedRect(bool flipX, bool flipY) const {
    const float x = (originalSize_.width - rect_.size.width) / 2 + (flipX ? -offset_.x : offset_.x);
    const float y = (originalSize_.height - rect_.size.height) / 2 + (flipY ? -offset_.y : offset_.y);
    return {x, y, rect_.size.width, rect_.size.height};
}

Vec2 SpriteFrame::texCoordAt(Vec2 point) const {
    return texCoords_.apply(point);
}

Quad SpriteFrame::quadFor(const Rect& region, const Rect& target, Color4B color,
                          const AffineTransform& transform, bool flipX, bool flipY) const {
    // Flipping mirrors the picture about the centre of the original box: a shown point samples the
    // picture at its mirror image.
    auto source = [&](float x, float y) {
        return texCoordAt({flipX ? originalSize_.width - x : x, flipY ? originalSize_.height - y : y});
    };
    auto vertex = [&](float tx, float ty, float sx, float sy) {
        return QuadVertex{transform.apply({tx, ty}), color, source(sx, sy)};
    };
    return {vertex(target.minX(), target.minY(), region.minX(), region.minY()),
            vertex(target.maxX(), target.minY(), region.maxX(), region.minY()),
            vertex(target.minX(), target.maxY(), region.minX(), region.maxY()),
            vertex(target.maxX(), target.maxY(), region.maxX(), region.maxY())};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX());
    const float y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX());
    const float y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) {
        return {x0, y0, 0, 0};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
