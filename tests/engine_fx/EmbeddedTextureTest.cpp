/*
 * Checks that base64 text from a particle definition decodes to an image and that unusable text
 * gives an empty image. A plist fixture supplies a gzipped picture, while the local base64 encoder
 * and the engine's PNG encoder build the plain, truncated and oversized inputs.
 */
#include "engine/particles/EmbeddedTexture.h"

#include "FixtureFiles.h"
#include "engine/draw/ImageCodec.h"
#include "engine/draw/PropertyList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        // Bits leave from the top, six at a time, so at most 4 wait for the next byte. Older bits
        // shift out of the buffer or are masked off.
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 63];
        }
    }
    // Zeros fill the last group from the right: the byte 0x4D gives T, its leftover 01 becomes
    // 010000, which is Q, and padding completes TQ==.
    if (bits > 0) {
        out += alphabet[(buffer << (6 - bits)) & 63];
    }
    while (out.size() % 4 != 0) {
        out += '=';
    }
    return out;
}

TEST(EmbeddedTexture, DecodesGzippedPngFromADefinition) {
    const std::optional<PropertyList> document =
        PropertyList::parse(testing_fx::readTestData("fx_embedded.plist"));
    ASSERT_TRUE(document);
    const Image image = decodeEmbeddedImage((*document)["textureImageData"].asString());
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(image.pixelAt(0, 1), (Color4B{255, 255, 0, 255}));
}

TEST(EmbeddedTexture, AcceptsPlainPngAndRefusesAnythingElse) {
    Image source;
    source.width = 3;
    source.height = 1;
    source.pixels = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    const std::string plain = base64(encodePng(source));
    // A line break and indentation inside the text, as a plist may contain, must not disturb
    // decoding.
    const Image decoded = decodeEmbeddedImage(plain.substr(0, 20) + "\n  " + plain.substr(20));
    ASSERT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.pixelAt(2, 0), (Color4B{255, 0, 0, 255}));

    for (const std::string& bad : {std::string(), std::string("!!!!"), base64({0x1F, 0x8B, 8, 0, 1, 2}),
                                   base64({0x78, 0x9C, 1, 2, 3}), plain.substr(0, plain.size() / 2)}) {
        EXPECT_TRUE(decodeEmbeddedImage(bad).empty()) << bad;
    }
}

TEST(EmbeddedTexture, RefusesPicturesLargerThanASpriteAndDamagedOnes) {
    Image big;
    big.width = 1025;
    big.height = 1024;
    big.pixels.assign(std::size_t{1025} * 1024 * 4, 255);
    EXPECT_TRUE(decodeEmbeddedImage(base64(encodePng(big))).empty());
    big.width = 1024;
    // The pixel array has to shrink with the width, since it holds width * height * 4 bytes. This
    // size is the largest one accepted here.
    big.pixels.resize(std::size_t{1024} * 1024 * 4);
    EXPECT_EQ(decodeEmbeddedImage(base64(encodePng(big))).width, 1024);

    // Found by fuzzing: a JPEG that stb_image indexes out of bounds, and a gzipped PNG whose chunk
    // length made it allocate 2 GB.
    for (const char* found : {"___Y___EH=sIAAPX/Km20iY0020004PX0cKQ_H4sI_",
                              "H4sIAPX/KmsC/+sM8HPn5ZLiYmBg4PX0cAkC0owgzMEGJIu28aoAKUFPF8eQijnJR/"
                              "9Pf1AX3pPgzMEGJIu28aoAKUFPF8eQijnJR/"
                              "9Pf1AX3pPjYnFjYnF3BfdXQZFX/kBJBk9XP5d1TglNAGKAAAA"}) {
        EXPECT_TRUE(decodeEmbeddedImage(found).empty()) << found;
    }
}

} // namespace
} // namespace engine
