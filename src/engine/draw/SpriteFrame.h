#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/Texture2D.h"

namespace engine {

// A picture inside a texture, as an atlas packer stores it: `rect` is where it lies in the texture
// (pixels, top-left origin, size of the picture as shown, before any rotation), `rotated` means it
// was stored turned a quarter turn clockwise, and `offset` / `originalSize` say where the trimmed
// picture sits inside the untrimmed one (offset of centres, y up).
class SpriteFrame : public Ref {
public:
    static RefPtr<SpriteFrame> create(RefPtr<Texture2D> texture, const Rect& rect, bool rotated = false,
                                      Vec2 offset = {}, Size originalSize = {});
    // The whole texture as one frame; null for a null texture.
    static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture2D> texture);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

    // Where the stored (trimmed) picture lies inside the original picture's box, y up; with flips, where
    // it lies once the picture is mirrored inside that box.
    Rect trimmedRect(bool flipX = false, bool flipY = false) const;
    // Normalised texture coordinates of a point of the original box (y up) that lies in trimmedRect().
    Vec2 texCoordAt(Vec2 pointInOriginal) const;
    // A quad showing `region` of the (possibly mirrored) original box, a part of
    // trimmedRect(flipX, flipY), stretched over `target` in the node's local coordinates.
    Quad quadFor(const Rect& region, const Rect& target, Color4B color, const AffineTransform& transform,
                 bool flipX = false, bool flipY = false) const;

private:
    SpriteFrame(RefPtr<Texture2D> texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);
    template <typename T, typename... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    AffineTransform texCoords_; // original-box point to normalised texture coordinates
};

// The intersection of two rectangles; a rectangle of zero size when they do not overlap.
Rect intersection(const Rect& a, const Rect& b);

} // namespace engine
