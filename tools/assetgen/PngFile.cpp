/*
 * Encodes a canvas as a PNG in memory, then writes it out. writePng() converts the premultiplied
 * pixels to straight RGBA and lets stb_image_write build the file, with zlibCompress() as its
 * deflate and appendBytes() collecting the output. The zlib level reaches the compressor through a
 * per-thread variable, so it has to be set before encoding starts.
 */
#include "PngFile.h"

#include "OutputFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {

// The zlib level of the image this thread is writing; stb's own level is a shared global.
thread_local int compressionLevel = 6;

// stb's own deflate is slow on big atlases; zlib is faster and compresses better.
unsigned char* zlibCompress(unsigned char* data, int length, int* outLength, int /*stbLevel*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    // stb releases this block with free(), so it has to come from malloc.
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out)
        return nullptr;
    // size goes in as the capacity and comes back as the number of bytes used.
    if (compress2(out, &size, data, static_cast<uLong>(length), compressionLevel) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

} // namespace

// The macros must be defined before the header is included to take effect.
#define STBIW_ZLIB_COMPRESS zlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace assetgen {
namespace {

std::vector<unsigned char> straightRgba(const Canvas& canvas) {
    const std::uint32_t* px = canvas.pixels();
    const int stride = canvas.stridePixels();
    std::vector<unsigned char> out(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    std::size_t o = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // The source index uses the stride, as rows may be padded; the output is packed
            // tightly.
            const std::uint32_t p = px[y * stride + x];
            const std::uint32_t a = p >> 24;
            auto channel = [&](int shift) -> unsigned char {
                if (a == 0)
                    return 0;
                const std::uint32_t c = (p >> shift) & 0xffu;
                // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
                // 128. The cap covers a colour larger than its alpha.
                return static_cast<unsigned char>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[o++] = channel(16);
            out[o++] = channel(8);
            out[o++] = channel(0);
            out[o++] = static_cast<unsigned char>(a);
        }
    return out;
}

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

} // namespace

void writePng(const std::filesystem::path& path, const Canvas& canvas, int level) {
    std::vector<unsigned char> rgba = straightRgba(canvas);
    std::vector<unsigned char> encoded;
    compressionLevel = level;
    if (!stbi_write_png_to_func(appendBytes, &encoded, canvas.width(), canvas.height(), 4, rgba.data(),
                                canvas.width() * 4))
        throw std::runtime_error("cannot encode " + path.string());
    writeBinaryFile(path, encoded);
}

} // namespace assetgen
