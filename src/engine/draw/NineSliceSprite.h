#pragma once

#include "engine/draw/Sprite.h"

namespace engine {

// A sprite stretched to a size in nine pieces: the corners keep their size, the edges stretch along
// their length and the centre both ways. The stretchable centre is a rectangle of fractions of the
// frame measured from its top-left corner; the default, (0, 0, 1, 1), stretches the whole picture.
// Its content size is the stretched size; setContentSize stretches it too.
class NineSliceSprite : public Sprite {
public:
    static constexpr Rect kWholePicture{0, 0, 1, 1};

    // Null when the frame (name, file) is missing. The size starts as the frame's original size.
    static RefPtr<NineSliceSprite> createWithSpriteFrame(SpriteFrame* frame,
                                                         const Rect& centre = kWholePicture);
    static RefPtr<NineSliceSprite> createWithSpriteFrameName(std::string_view name,
                                                             const Rect& centre = kWholePicture);
    static RefPtr<NineSliceSprite> createWithFile(const std::string& path,
                                                  const Rect& centre = kWholePicture);

    void setCenterRectNormalized(const Rect& centre) { centre_ = centre; }
    const Rect& getCenterRectNormalized() const { return centre_; }
    void setPreferredSize(const Size& size) { Node::setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override { Node::setContentSize(size); }

    // A new frame keeps the stretched size.
    void setSpriteFrame(SpriteFrame* frame) override;
    using Sprite::setSpriteFrame;

    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

private:
    template <typename Init>
    static RefPtr<NineSliceSprite> make(const Rect& centre, Init init);

    Rect centre_ = kWholePicture;
    bool sized_ = false;
};

} // namespace engine
