/*
 * Builds sprites stretched in nine pieces and draws them. The factories share one helper that
 * stores the centre and then runs the matching Sprite initialiser. Drawing cuts the original
 * picture and the current content size into matching pieces, clips each to the trimmed part of the
 * frame and queues one quad for every piece left.
 */
#include "engine/draw/NineSliceSprite.h"

#include "engine/draw/SliceGeometry.h"

namespace engine {

template <typename Init>
RefPtr<NineSliceSprite> NineSliceSprite::make(const Rect& centre, Init init) {
    RefPtr<NineSliceSprite> sprite = makeRef<NineSliceSprite>();
    sprite->centre_ = centre;
    if (!init(*sprite)) {
        return nullptr;
    }
    return sprite;
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& centre) {
    return make(centre, [frame](NineSliceSprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithSpriteFrameName(std::string_view name,
                                                                   const Rect& centre) {
    return make(centre, [name](NineSliceSprite& sprite) { return sprite.initWithSpriteFrameName(name); });
}

RefPtr<NineSliceSprite> NineSliceSprite::createWithFile(const std::string& path, const Rect& centre) {
    return make(centre, [&path](NineSliceSprite& sprite) { return sprite.initWithFile(path); });
}

// The first frame leaves the size as the base class sets it. From then on the size read before the
// base call is put back, so a 200 x 50 box stays 200 x 50 when a 64 x 64 frame arrives.
void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    const Size size = getContentSize();
    Sprite::setSpriteFrame(frame);
    if (sized_) {
        Node::setContentSize(size);
    }
    sized_ = true;
}

void NineSliceSprite::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    const SpriteFrame* frame = getSpriteFrame();
    if (!frame) {
        return;
    }
    const Size original = frame->getOriginalSize();
    const Size size = getContentSize();
    const Rect available = frame->trimmedRect();
    const Color4B color = vertexColor();
    for (const SlicePiece& piece : nineSlicePieces(original, centre_, size)) {
        SlicePiece clipped;
        if (!clipPiece(piece, available, clipped)) {
            continue;
        }
        // Mirroring flips each piece's place in the stretched box and its picture.
        if (isFlippedX()) {
            // maxX() is read before the origin changes. In a picture 100 wide, a region from 0 to
            // 30 moves to 70 to 100.
            clipped.region.origin.x = original.width - clipped.region.maxX();
            clipped.target.origin.x = size.width - clipped.target.maxX();
        }
        if (isFlippedY()) {
            clipped.region.origin.y = original.height - clipped.region.maxY();
            clipped.target.origin.y = size.height - clipped.target.maxY();
        }
        emitQuad(queue, frame->quadFor(clipped.region, clipped.target, color, worldTransform, isFlippedX(),
                                       isFlippedY()));
    }
}

} // namespace engine
