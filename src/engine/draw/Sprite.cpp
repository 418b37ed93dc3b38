/*
 * Turns a sprite frame into one coloured quad in the draw queue. The factories create a node and
 * run one of its init methods, which all end in setSpriteFrame; that stores the frame and takes
 * the content size from it. On each draw the frame supplies the trimmed rectangle and the quad,
 * and emitQuad adds the blend and program, or skips a quad that cannot show.
 */
#include "engine/draw/Sprite.h"

#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// With these blends a fully transparent quad leaves the picture as it is, so it need not be drawn.
bool zeroAlphaDrawsNothing(BlendFunc blend) {
    // At alpha 0 both accepted destination factors equal 1, so the background stays. A source
    // factor of One adds nothing only because colours are premultiplied by alpha.
    const bool sourceScales = blend.src == BlendFactor::One || blend.src == BlendFactor::SrcAlpha;
    return sourceScales && (blend.dst == BlendFactor::OneMinusSrcAlpha || blend.dst == BlendFactor::One);
}

// Shared by the factories: a sprite whose init fails is dropped here, so callers get either a
// ready sprite or null.
template <typename Init>
RefPtr<Sprite> makeSprite(Init init) {
    RefPtr<Sprite> sprite = makeRef<Sprite>();
    if (!init(*sprite)) {
        return nullptr;
    }
    return sprite;
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return makeSprite([](Sprite& sprite) { return sprite.init(); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([frame](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    return makeSprite([name](Sprite& sprite) { return sprite.initWithSpriteFrameName(name); });
}

RefPtr<Sprite> Sprite::createWithFile(const std::string& path) {
    return makeSprite([&path](Sprite& sprite) { return sprite.initWithFile(path); });
}

// A null texture gives a null frame, which initWithSpriteFrame turns down, so the result is null.
RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(RefPtr<Texture2D>(texture));
    return createWithSpriteFrame(frame.get());
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) {
        return false;
    }
    // Virtual call, so a subclass that overrides setSpriteFrame also sees the first frame. It
    // comes after init() has succeeded.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

bool Sprite::initWithFile(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance().addImage(path);
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(texture);
    return initWithSpriteFrame(frame.get());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    frame_ = RefPtr<SpriteFrame>(frame);
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setGrayscale(bool grayscale) {
    if (!grayscale) {
        program_ = ShaderProgram::Normal;
        return true;
    }
    const Director* director = Director::getInstanceIfExists();
    const Renderer* renderer = director ? director->getRenderer() : nullptr;
    // With no director or renderer there is nothing to ask, and the request is accepted. A refusal
    // leaves the current program in place.
    if (renderer && !renderer->supportsProgram(ShaderProgram::Grayscale)) {
        return false;
    }
    program_ = ShaderProgram::Grayscale;
    return true;
}

Color4B Sprite::vertexColor() const {
    const Color3B color = getDisplayedColor();
    return {color.r, color.g, color.b, getDisplayedOpacity()};
}

void Sprite::emitQuad(DrawQueue& queue, const Quad& quad) const {
    // One corner is enough to test, as vertexColor() gives the whole quad a single colour.
    if (quad.bl.color.a == 0 && !queue.isWritingStencil() && zeroAlphaDrawsNothing(blend_)) {
        return;
    }
    queue.addQuad(quad, getTexture(), blend_, program_);
}

void Sprite::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    if (!frame_) {
        return;
    }
    // Both calls need the same flips: trimmedRect moves the rectangle and quadFor mirrors the
    // sampling. In a 10 wide original, a 4 wide picture with offset 2 covers 5 to 9, or 1 to 5
    // when flipped, where x = 1 samples 9. Passing `shown` as region and target means no
    // stretching.
    const Rect shown = frame_->trimmedRect(flippedX_, flippedY_);
    emitQuad(queue, frame_->quadFor(shown, shown, vertexColor(), worldTransform, flippedX_, flippedY_));
}

} // namespace engine
