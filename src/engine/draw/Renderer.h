#pragma once

#include "engine/base/Math.h"
#include "engine/draw/DrawQueue.h"

namespace engine {

// Turns a frame's draw queue into pixels. The design area (origin bottom-left, y up) is mapped onto
// the viewport, a pixel rectangle of the frame (origin bottom-left); the whole frame when none is set.
class Renderer {
public:
    virtual ~Renderer() = default;

    void setFrameSize(int widthPixels, int heightPixels) {
        frameWidth_ = widthPixels;
        frameHeight_ = heightPixels;
    }
    void setViewport(const Rect& viewportPixels) { viewport_ = viewportPixels; }
    void setDesignSize(Size designSize) { designSize_ = designSize; }
    void setClearColor(Color4B color) { clearColor_ = color; }

    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    Rect viewport() const {
        if (viewport_.size.width <= 0 || viewport_.size.height <= 0) {
            return Rect(0, 0, float(frameWidth_), float(frameHeight_));
        }
        return viewport_;
    }
    Size designSize() const { return designSize_; }
    Color4B clearColor() const { return clearColor_; }

    // Clears the frame and draws the queue.
    virtual void render(const DrawQueue& queue) = 0;
    // Gets a texture ready ahead of its first draw (a GPU upload, after which a texture read from a
    // file lets its pixels go). Renderers that need nothing do nothing.
    virtual void prepareTexture(Texture2D&) {}
    // Whether this renderer can draw with `program` (a grey picture needs its own program).
    virtual bool supportsProgram(ShaderProgram program) const = 0;

    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    long long totalDrawCalls() const { return totalDrawCalls_; }

protected:
    void countDrawCall() {
        ++drawCallsLastFrame_;
        ++totalDrawCalls_;
    }
    void startCounting() { drawCallsLastFrame_ = 0; }

private:
    int frameWidth_ = 720;
    int frameHeight_ = 1280;
    Rect viewport_;
    Size designSize_{720, 1280};
    Color4B clearColor_{0, 0, 0, 255};
    int drawCallsLastFrame_ = 0;
    long long totalDrawCalls_ = 0;
};

// Most quads a single draw call may carry (16-bit indices, four vertices a quad).
inline constexpr std::uint32_t kMaxQuadsPerDrawCall = 65536 / 4;

} // namespace engine
