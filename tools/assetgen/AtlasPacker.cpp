#include "AtlasPacker.h"

#include "OutputFiles.h"
#include "Plist.h"
#include "PngFile.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <algorithm>
#include <cstdint>
#include <stb_rect_pack.h>
#include <stdexcept>

namespace assetgen {
namespace {

// Each frame's border pixels are repeated once around it, so that filtering at its edges (a
// stretched nine-slice, a scaled sprite) never blends in a neighbour or transparent padding.
constexpr int kExtrude = 1;
// Sheet widths tried, in steps of this many pixels.
constexpr int kWidthStep = 16;

void extrude(Canvas& sheet, const PackedFrame& f) {
    std::uint32_t* px = sheet.pixels();
    const int stride = sheet.stridePixels();
    const int w = f.picture->width(), h = f.picture->height();
    for (int y = f.y; y < f.y + h; ++y) {
        px[y * stride + f.x - 1] = px[y * stride + f.x];
        px[y * stride + f.x + w] = px[y * stride + f.x + w - 1];
    }
    for (int x = f.x - 1; x <= f.x + w; ++x) {
        px[(f.y - 1) * stride + x] = px[f.y * stride + x];
        px[(f.y + h) * stride + x] = px[(f.y + h - 1) * stride + x];
    }
    sheet.markDirty();
}

// The height the rectangles take on a sheet `width` wide and at most `maxHeight` tall, rounded up to
// a multiple of 4, their corners set; 0 when they do not fit.
int packInto(std::vector<PackRect>& rects, int width, int maxHeight) {
    std::vector<stbrp_rect> placed(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        placed[i].id = static_cast<int>(i);
        placed[i].w = rects[i].w;
        placed[i].h = rects[i].h;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, maxHeight, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&context, placed.data(), static_cast<int>(placed.size())))
        return 0;
    int used = 0;
    for (const stbrp_rect& r : placed) {
        rects[static_cast<std::size_t>(r.id)].x = r.x;
        rects[static_cast<std::size_t>(r.id)].y = r.y;
        used = std::max(used, r.y + r.h);
    }
    return (used + 3) / 4 * 4;
}

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}
std::string rect(int x, int y, int w, int h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

} // namespace

SheetSize packLeastArea(std::vector<PackRect>& rects, int maxSide) {
    // The sheet need not be a power of two (pictures are sampled without mipmaps and clamped at
    // their edges): the width that leaves the least empty area wins, since every texel of the sheet
    // costs the same memory and upload time whether a picture covers it or not.
    SheetSize best;
    for (int width = kWidthStep; width <= maxSide; width += kWidthStep) {
        const int height = packInto(rects, width, maxSide);
        if (height > 0 && (best.width == 0 || long(width) * height < long(best.width) * best.height)) {
            best = {width, height};
        }
    }
    if (best.width == 0) {
        throw std::runtime_error("the pictures do not fit into " + std::to_string(maxSide) + " x " +
                                 std::to_string(maxSide));
    }
    packInto(rects, best.width, maxSide);
    return best;
}

PackedAtlas packAtlas(const std::string& name, std::vector<PackedFrame> frames, int maxSide, int padding) {
    std::vector<PackRect> rects;
    for (const PackedFrame& frame : frames) {
        rects.push_back({frame.picture->width() + 2 * kExtrude + padding,
                         frame.picture->height() + 2 * kExtrude + padding});
    }
    const SheetSize sheet = packLeastArea(rects, maxSide);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].x = rects[i].x + kExtrude;
        frames[i].y = rects[i].y + kExtrude;
    }
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    return {name, sheet.width, sheet.height, std::move(frames)};
}

Canvas writeAtlas(const std::filesystem::path& folder, const PackedAtlas& atlas) {
    Canvas sheet(atlas.width, atlas.height);
    PlistValue::Dict frames;
    for (const PackedFrame& f : atlas.frames) {
        composite(sheet, *f.picture, f.x, f.y, 1.0, CAIRO_OPERATOR_SOURCE);
        extrude(sheet, f);
        const int w = f.picture->width(), h = f.picture->height();
        frames.emplace_back(f.name, PlistValue::Dict{
                                        {"frame", rect(f.x, f.y, w, h)},
                                        {"offset", point(0, 0)},
                                        {"rotated", false},
                                        {"sourceColorRect", rect(0, 0, w, h)},
                                        {"sourceSize", point(w, h)},
                                    });
    }
    const std::string png = atlas.name + ".png";
    PlistValue::Dict metadata{
        {"format", 2},
        {"realTextureFileName", png},
        {"size", point(atlas.width, atlas.height)},
        {"textureFileName", png},
    };
    PlistValue document(PlistValue::Dict{{"frames", std::move(frames)}, {"metadata", std::move(metadata)}});
    writePng(folder / png, sheet);
    writeTextFile(folder / (atlas.name + ".plist"), document.document());
    return sheet;
}

} // namespace assetgen
