#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>
#include <string_view>

namespace engine {

// A node showing one sprite frame. Its content size is the frame's original size and its anchor the
// centre; flipping mirrors the picture, not the children.
class Sprite : public Node {
public:
    Sprite();

    // A sprite with no picture yet (it draws nothing until it gets a frame).
    static RefPtr<Sprite> create();
    // Null when the frame is null.
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // Null when no frame of that name is registered.
    static RefPtr<Sprite> createWithSpriteFrameName(std::string_view name);
    // A plain picture file through the texture cache; null when it cannot be loaded.
    static RefPtr<Sprite> createWithFile(const std::string& path);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);

    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(std::string_view name);
    bool initWithFile(const std::string& path);

    // Shows another frame; the content size becomes its original size. A null frame is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Ignored when the name is not registered (the sprite keeps its picture); returns whether it changed.
    bool setSpriteFrame(std::string_view name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Switches between the grayscale and the normal program. Turning grey on succeeds only when the
    // renderer in use has the grayscale program; returns whether the wanted program is now used.
    bool setGrayscale(bool grayscale);
    bool isGrayscale() const { return program_ == ShaderProgram::Grayscale; }
    ShaderProgram getProgram() const { return program_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

protected:
    // The colour every quad of this node gets: displayed colour with displayed opacity.
    Color4B vertexColor() const;
    // Adds a quad unless it could not show anything (zero opacity outside a mask).
    void emitQuad(DrawQueue& queue, const Quad& quad) const;

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    ShaderProgram program_ = ShaderProgram::Normal;
    BlendFunc blend_ = BlendFunc::normal();
};

} // namespace engine
