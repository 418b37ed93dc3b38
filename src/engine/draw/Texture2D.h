#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Decoded RGBA8 pixels, rows from the top, colour premultiplied by alpha (the one alpha convention
// used everywhere: textures, blending and vertex colours resolved in the shader).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Colour at (x, y) counted from the top-left pixel; transparent black outside the image.
    Color4B pixelAt(int x, int y) const;
};

// What a renderer attaches to a texture once it lives on the GPU. Destroying it gives the GPU object
// back, so it goes when the texture goes.
class GpuTexture {
public:
    virtual ~GpuTexture() = default;
};

// A picture that can be drawn. Keeps its pixels so that any renderer can upload it on first use.
class Texture2D : public Ref {
public:
    // Null when the image is empty.
    static RefPtr<Texture2D> createWithImage(Image image);

    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size getContentSize() const { return {float(image_.width), float(image_.height)}; }
    const Image& image() const { return image_; }

    GpuTexture* gpuTexture() const { return gpu_.get(); }
    void setGpuTexture(std::unique_ptr<GpuTexture> gpu) { gpu_ = std::move(gpu); }

private:
    explicit Texture2D(Image image) : image_(std::move(image)) {}
    template <typename T, typename... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    Image image_;
    std::unique_ptr<GpuTexture> gpu_;
};

} // namespace engine
