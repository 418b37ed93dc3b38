#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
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

// What a renderer attaches to a texture once it lives on the GPU: the renderer it belongs to and the
// GPU object's name, read without a virtual call on every draw. Destroying it gives the GPU object
// back, so it goes when the texture goes.
class GpuTexture {
public:
    GpuTexture(std::uint64_t owner, std::uint32_t handle) : owner_(owner), handle_(handle) {}
    virtual ~GpuTexture() = default;
    std::uint64_t owner() const { return owner_; }
    std::uint32_t handle() const { return handle_; }

private:
    std::uint64_t owner_;
    std::uint32_t handle_;
};

// A picture that can be drawn. Its pixels are there for any renderer to upload on first use. A
// texture read from a file may let them go once they are on the GPU (they are the bulk of an atlas's
// memory) and reads the file again whenever they are asked for later: by a renderer whose context
// was lost, a second renderer, or a pixel probe.
class Texture2D : public Ref {
public:
    // Null when the image is empty.
    static RefPtr<Texture2D> createWithImage(Image image);
    // Same, remembering the file the image was decoded from (a path FileAccess resolves).
    static RefPtr<Texture2D> createWithImageFile(Image image, std::string sourceFile);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }
    // Decodes the source file again when the pixels were released (an empty image when it no longer
    // can be read or has changed size).
    const Image& image() const;

    // Drops the pixels of a texture that can read them again from its file; others keep theirs.
    void releasePixels();
    bool hasPixels() const { return !image_.pixels.empty(); }

    GpuTexture* gpuTexture() const { return gpu_.get(); }
    void setGpuTexture(std::unique_ptr<GpuTexture> gpu) { gpu_ = std::move(gpu); }

private:
    Texture2D(Image image, std::string sourceFile)
        : width_(image.width), height_(image.height), image_(std::move(image)),
          sourceFile_(std::move(sourceFile)) {}
    template <typename T, typename... Args>
    friend RefPtr<T> makeRef(Args&&... args);

    int width_;
    int height_;
    mutable Image image_;
    std::string sourceFile_;
    std::unique_ptr<GpuTexture> gpu_;
};

} // namespace engine
