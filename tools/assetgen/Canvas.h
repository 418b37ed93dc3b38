#pragma once

#include "Color.h"

#include <cairo.h>
#include <cstdint>
#include <functional>

namespace assetgen {

// An ARGB32 (premultiplied) cairo image with its drawing context; owns both.
class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return surface_ == nullptr; }

    // Raw pixels, premultiplied ARGB in native byte order; call markDirty() after writing.
    std::uint32_t* pixels();
    const std::uint32_t* pixels() const;
    int stridePixels() const;
    void markDirty();

private:
    void release();

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

using Painter = std::function<void(cairo_t*)>;

// A new canvas of the given size with `paint` run on it (inside a save/restore).
Canvas paintCanvas(int width, int height, const Painter& paint);

// Draws `source` onto `target` with its top-left corner at (x, y).
void composite(const Canvas& target, const Canvas& source, double x, double y, double alpha = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER);

// A copy of the w x h area of `source` whose top-left corner is (x, y).
Canvas crop(const Canvas& source, int x, int y, int w, int h);

} // namespace assetgen
