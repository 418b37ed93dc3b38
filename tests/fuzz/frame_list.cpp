/*
 * Parses the input as a property list, reads its texture name and frames, and asks each frame for
 * its rectangle.
 */
#include "FuzzInput.h"
#include "engine/draw/FrameList.h"
#include "engine/draw/Texture2D.h"

// An atlas frame list cut from a 64 x 32 texture.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = engine::PropertyList::parse(fuzzText(data, size));
    if (!document) {
        return 0;
    }
    // Made once and shared by all runs, as it does not depend on the input.
    static const engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithImage(
        engine::Image{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)});
    (void)engine::frameListTextureName(*document);
    for (const engine::NamedFrame& named : engine::parseFrameList(*document, texture)) {
        (void)named.frame->getRect();
    }
    return 0;
}
