/*
 * Wraps a cairo image surface and its context in a move-only owner and builds the painting helpers
 * on it. paintCanvas makes a canvas and runs a painter on it, composite draws one canvas through
 * another's context, and crop is a composite with a negative offset. Code that writes raw pixels
 * takes them from pixels() and finishes with markDirty(), so that cairo and the caller agree on
 * the contents.
 */
#include "Canvas.h"

#include <stdexcept>
#include <utility>

namespace assetgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " canvas");
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::Canvas(Canvas&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)),
      width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        // Frees the current pair before taking over the other's; the self-check above keeps a
        // self-move from destroying its own surface.
        release();
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

Canvas::~Canvas() {
    release();
}

void Canvas::release() {
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

std::uint32_t* Canvas::pixels() {
    cairo_surface_flush(surface_);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

const std::uint32_t* Canvas::pixels() const {
    cairo_surface_flush(surface_);
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface_));
}

int Canvas::stridePixels() const {
    // cairo gives the stride in bytes and a pixel has 4. Step between rows by this value, not by
    // the width.
    return cairo_image_surface_get_stride(surface_) / 4;
}

void Canvas::markDirty() {
    cairo_surface_mark_dirty(surface_);
}

Canvas paintCanvas(int width, int height, const Painter& paint) {
    Canvas canvas(width, height);
    // Transform, clip and source set by the painter are undone, so later drawing through cr()
    // starts from defaults. The current path is not part of the saved state.
    cairo_save(canvas.cr());
    paint(canvas.cr());
    cairo_restore(canvas.cr());
    return canvas;
}

void composite(const Canvas& target, const Canvas& source, double x, double y, double alpha,
               cairo_operator_t op) {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // Unbounded operators (SOURCE) would clear the target outside the source otherwise.
    cairo_rectangle(cr, x, y, source.width(), source.height());
    cairo_clip(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, source.surface(), x, y);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

Canvas crop(const Canvas& source, int x, int y, int w, int h) {
    Canvas out(w, h);
    // The offset brings source pixel (x, y) to (0, 0). SOURCE copies alpha as it is, and parts
    // outside the source stay transparent.
    composite(out, source, -x, -y, 1.0, CAIRO_OPERATOR_SOURCE);
    return out;
}

} // namespace assetgen
