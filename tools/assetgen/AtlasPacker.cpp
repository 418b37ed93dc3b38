#include "AtlasPacker.h"

#include "OutputFiles.h"
#include "Plist.h"
#include "PngFile.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <algorithm>
#include <stb_rect_pack.h>
#include <stdexcept>

namespace assetgen {
namespace {

bool tryPack(std::vector<PackedFrame>& frames, int w, int h, int padding) {
    std::vector<stbrp_rect> rects(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i].picture->width() + padding;
        rects[i].h = frames[i].picture->height() + padding;
    }
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context context;
    stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
        return false;
    for (const stbrp_rect& r : rects) {
        frames[static_cast<std::size_t>(r.id)].x = r.x;
        frames[static_cast<std::size_t>(r.id)].y = r.y;
    }
    return true;
}

std::string point(int x, int y) {
    return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}
std::string rect(int x, int y, int w, int h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

} // namespace

PackedAtlas packAtlas(const std::string& name, std::vector<PackedFrame> frames, int maxSide, int padding) {
    // Try square-ish power-of-two sheets from small to large: width first, then height.
    for (int side = 64; side <= maxSide; side *= 2) {
        for (int h : {side / 2, side}) {
            if (h < 64)
                continue;
            if (tryPack(frames, side, h, padding)) {
                std::sort(frames.begin(), frames.end(),
                          [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
                return {name, side, h, std::move(frames)};
            }
        }
    }
    throw std::runtime_error("atlas " + name + " does not fit into " + std::to_string(maxSide) + " x " +
                             std::to_string(maxSide));
}

Canvas writeAtlas(const std::filesystem::path& folder, const PackedAtlas& atlas) {
    Canvas sheet(atlas.width, atlas.height);
    PlistValue::Dict frames;
    for (const PackedFrame& f : atlas.frames) {
        composite(sheet, *f.picture, f.x, f.y, 1.0, CAIRO_OPERATOR_SOURCE);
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
