/*
 * Turns inline text into a picture in three steps: base64 to bytes, an optional inflate, then the
 * engine's image codec with a pixel limit. The compression is recognised from the first bytes, not
 * declared by the caller, and bytes that match neither gzip nor zlib go to the codec as they are.
 * A failure in decoding or inflating ends in an empty image.
 */
#include "engine/particles/EmbeddedTexture.h"

#include "engine/draw/ImageCodec.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Only stb's inflate is used here; the picture itself goes through the engine's image codec.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A particle's own picture is a small sprite; anything larger than this is not one.
constexpr std::uint64_t kMaxEmbeddedPixels = 1024 * 1024;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    // Both the standard signs and the URL-safe ones are accepted, even mixed in one text.
    if (c == '+' || c == '-') {
        return 62;
    }
    if (c == '/' || c == '_') {
        return 63;
    }
    return -1;
}

// Whitespace and padding are skipped; any other stray character makes the data invalid.
std::optional<Bytes> decodeBase64(std::string_view text) {
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        const int value = base64Value(c);
        if (value < 0) {
            return std::nullopt;
        }
        // Old bits run off the top of the buffer harmlessly, as only the lowest `bits` are still
        // wanted. For "TW" the values 19 and 22 make 1238; shifted right by 4 that is 77, 'M',
        // with four bits left over. Bits that never fill a byte are dropped at the end.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<Bytes> inflate(const std::uint8_t* data, std::size_t size, bool zlibHeader) {
    int length = 0;
    const char* input = reinterpret_cast<const char*>(data);
    // stb allocates the output, so stb's own free function releases it after the copy below.
    std::unique_ptr<char, void (*)(void*)> output(
        zlibHeader ? stbi_zlib_decode_malloc(input, static_cast<int>(size), &length)
                   : stbi_zlib_decode_noheader_malloc(input, static_cast<int>(size), &length),
        stbi_image_free);
    if (!output || length <= 0) {
        return std::nullopt;
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(output.get());
    return Bytes(begin, begin + length);
}

// Offset of the deflate stream inside a gzip member, past the optional header fields.
std::optional<std::size_t> gzipPayloadOffset(const Bytes& bytes) {
    constexpr std::uint8_t kExtra = 4, kName = 8, kComment = 16, kHeaderCrc = 2;
    // Ten fixed header bytes and an eight-byte trailer make 18 the least size; method 8 is
    // deflate.
    if (bytes.size() < 18 || bytes[2] != 8) {
        return std::nullopt;
    }
    const std::uint8_t flags = bytes[3];
    std::size_t at = 10;
    if (flags & kExtra) {
        if (at + 2 > bytes.size()) {
            return std::nullopt;
        }
        // The extra field starts with its own length, low byte first: 05 00 moves `at` from 10 to
        // 17.
        at += 2 + (bytes[at] | (bytes[at + 1] << 8));
    }
    for (const std::uint8_t text : {kName, kComment}) {
        if (flags & text) {
            while (at < bytes.size() && bytes[at] != 0) {
                ++at;
            }
            // Steps over the closing NUL: the name "a.png" moves `at` from 10 to 16. When the NUL
            // is absent, `at` passes the end and the last check refuses the data.
            ++at;
        }
    }
    if (flags & kHeaderCrc) {
        at += 2;
    }
    return at < bytes.size() ? std::optional<std::size_t>(at) : std::nullopt;
}

std::optional<Bytes> uncompress(const Bytes& bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
        const std::optional<std::size_t> offset = gzipPayloadOffset(bytes);
        return offset ? inflate(bytes.data() + *offset, bytes.size() - *offset, false) : std::nullopt;
    }
    // A zlib header names deflate in its low four bits, and its two bytes read as one big-endian
    // number divide by 31: 78 9C is 30876, or 31 × 996. A PNG starts with 89, whose low bits are
    // 9, so it falls through.
    if (bytes.size() >= 2 && (bytes[0] & 0x0F) == 8 && ((bytes[0] << 8) | bytes[1]) % 31 == 0) {
        return inflate(bytes.data(), bytes.size(), true);
    }
    return bytes;
}

} // namespace

Image decodeEmbeddedImage(std::string_view base64) {
    const std::optional<Bytes> packed = decodeBase64(base64);
    if (!packed || packed->empty()) {
        return {};
    }
    const std::optional<Bytes> bytes = uncompress(*packed);
    return bytes ? decodeImage(*bytes, kMaxEmbeddedPixels) : Image{};
}

} // namespace engine
