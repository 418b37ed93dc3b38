/*
 * Converts between PNG bytes and the premultiplied RGBA8 images used for drawing. Decoding first
 * checks the chunk layout and the stated size, then lets stb_image produce straight-alpha pixels,
 * and premultiplies them last. Encoding goes the other way on a copy, so the caller's image is
 * unchanged. Failures are reported as an empty image or an empty byte vector.
 */
#include "engine/draw/ImageCodec.h"

#include "engine/draw/FileData.h"
#include "engine/platform/FileAccess.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>

// Static linkage keeps our copy of the codecs private to this file, whatever else links stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace engine {

namespace {

void premultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest instead of down, and full alpha leaves a channel
            // unchanged. A channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
        }
    }
}

std::vector<std::uint8_t> unpremultiplied(const Image& image) {
    std::vector<std::uint8_t> pixels = image.pixels;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        // Fully transparent pixels are left as they are, since the division below would be by
        // zero.
        if (alpha == 0) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            // The inverse is not exact: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not the
            // 200 it may have come from. The cap handles channels larger than their alpha, which
            // would otherwise wrap in a byte: 200 at alpha 100 works out as 510 and is stored as
            // 255.
            pixels[i + c] =
                static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255 + alpha / 2) / alpha));
        }
    }
    return pixels;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::uint32_t bigEndian32(const std::uint8_t* at) {
    // The bytes are widened before shifting, because a plain int could overflow when the top byte
    // is 128 or more.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Walks the chunks of a PNG without decoding it: every chunk must lie inside the bytes and the first
// must be the header. stb_image trusts a chunk's stated length (and allocates for it), so a few
// bytes claiming a 2 GB chunk are refused here instead.
std::optional<PngSize> checkedPngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkFrame = 12; // length, type, CRC
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        return std::nullopt;
    }
    std::optional<PngSize> size;
    for (std::size_t at = 8; at < bytes.size();) {
        // At least 12 bytes must remain, or the subtraction in the length check below would wrap
        // around.
        if (bytes.size() - at < kChunkFrame) {
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian32(&bytes[at]);
        // Comparing the length with what remains, rather than adding it to the position, keeps a
        // huge stated length from overflowing.
        if (length > bytes.size() - at - kChunkFrame) {
            return std::nullopt;
        }
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (!size) {
            if (type != "IHDR" || length != 13) {
                return std::nullopt;
            }
            // Chunk data starts 8 bytes in, after length and type; the header's data opens with
            // width and height.
            size = PngSize{bigEndian32(&bytes[at + 8]), bigEndian32(&bytes[at + 12])};
        }
        if (type == "IEND") {
            break;
        }
        // A 13-byte header chunk moves the position from 8 to 8 + 12 + 13 = 33.
        at += kChunkFrame + length;
    }
    return size;
}

} // namespace

Image decodeImage(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels) {
    // stb_image takes the length as an int, so larger inputs are turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const std::optional<PngSize> size = checkedPngSize(bytes);
    // The product is computed in 64 bits, where two 32-bit sizes cannot overflow.
    if (!size || size->width == 0 || size->height == 0 ||
        std::uint64_t{size->width} * size->height > maxPixels) {
        return {};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image expand grey, palette and RGB pictures to RGBA, which
    // the copy below relies on.
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        return {};
    }
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    premultiply(image.pixels);
    return image;
}

Image decodeImageFile(const std::string& path) {
    // The string serves only as a byte container; its size is passed along, so zero bytes inside
    // the PNG do no harm.
    const std::string bytes = FileAccess::getInstance().readText(path);
    return decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) {
        return out;
    }
    const std::vector<std::uint8_t> straight = unpremultiplied(image);
    if (!stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, straight.data(),
                                image.width * 4)) {
        // Partial output is discarded so that callers can take an empty vector to mean failure.
        out.clear();
    }
    return out;
}

bool writePngFile(const std::string& path, const Image& image) {
    const std::vector<std::uint8_t> png = encodePng(image);
    return !png.empty() && writeFileBytes(path, png);
}

} // namespace engine
