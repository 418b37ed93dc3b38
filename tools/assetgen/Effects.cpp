/*
 * Blurs, tints and fades canvases by working on their pixels, and builds shadows and glows from
 * those steps. A shadow or glow starts as a silhouette of the layer, which is blurred and laid on
 * the target before the layer itself, so the layer ends up on top. The helper canvas has the
 * layer's size, so a layer needs empty margins or its soft edge is cut off at the border.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// One box pass of width 2r+1 along a line of `count` pixels `step` apart, on all four channels.
void boxLine(std::uint32_t* line, int count, int step, int r, std::vector<std::uint32_t>& scratch) {
    // The line is overwritten in place while the window still needs old values behind it, so the
    // originals are copied first.
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = line[i * step];
    // Pixels past either end count as zero but the divisor stays the full window, so content fades
    // near the border. With r = 1, a lone 255 becomes (255 + 1) / 3 = 85.
    const int window = 2 * r + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto channel = [](std::uint32_t p, int c) { return (p >> (c * 8)) & 0xffu; };
    auto at = [&](int i) { return i < 0 || i >= count ? 0u : scratch[static_cast<std::size_t>(i)]; };
    for (int i = -r; i <= r; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += channel(at(i), c);
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c)
            out |= ((sum[c] + static_cast<std::uint32_t>(window / 2)) / static_cast<std::uint32_t>(window))
                   << (c * 8);
        line[i * step] = out;
        // The window slides by adding the entering pixel and dropping the leaving one, so cost
        // does not depend on r. The unsigned difference may wrap, but the sum comes out right.
        for (int c = 0; c < 4; ++c)
            sum[c] += channel(at(i + r + 1), c) - channel(at(i - r), c);
    }
}

} // namespace

void blur(Canvas& canvas, double radius) {
    if (radius <= 0.5)
        return;
    // Three box passes approximate a gaussian whose sigma is about radius / 2.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0)));
    std::uint32_t* px = canvas.pixels();
    const int stride = canvas.stridePixels();
    std::vector<std::uint32_t> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < canvas.height(); ++y)
            boxLine(px + y * stride, canvas.width(), 1, r, scratch);
        for (int x = 0; x < canvas.width(); ++x)
            boxLine(px + x, canvas.height(), stride, r, scratch);
    }
    // Cairo has to be told about pixels written behind its back before it draws with the surface
    // again.
    canvas.markDirty();
}

Canvas silhouette(const Canvas& source, Rgba color, double blurRadius) {
    Canvas out(source.width(), source.height());
    setSource(out.cr(), color);
    // Masking uses only the source's alpha, so its own colours do not reach the result.
    cairo_mask_surface(out.cr(), source.surface(), 0, 0);
    blur(out, blurRadius);
    return out;
}

void compositeWithShadow(const Canvas& target, const Canvas& layer, const Shadow& shadow) {
    Canvas shade = silhouette(layer, shadow.color, shadow.blur);
    composite(target, shade, shadow.dx, shadow.dy);
    composite(target, layer, 0, 0);
}

void compositeWithGlow(const Canvas& target, const Canvas& layer, Rgba glow, double radius, int passes) {
    Canvas halo = silhouette(layer, glow, radius);
    // Each further pass lays the same halo down again and strengthens it; zero passes leave just
    // the layer.
    for (int i = 0; i < passes; ++i)
        composite(target, halo, 0, 0);
    composite(target, layer, 0, 0);
}

void fade(Canvas& canvas, double alpha) {
    std::uint32_t* px = canvas.pixels();
    const int stride = canvas.stridePixels();
    // Alpha becomes a factor out of 256, so 1 keeps 255 at 255 and 0.5 turns it into 127. All four
    // channels are scaled alike, which premultiplied colour needs.
    const auto scale = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            std::uint32_t& p = px[y * stride + x];
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c)
                out |= ((((p >> (c * 8)) & 0xffu) * scale) >> 8) << (c * 8);
            p = out;
        }
    canvas.markDirty();
}

} // namespace assetgen
