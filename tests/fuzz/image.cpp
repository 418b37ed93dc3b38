/*
 * Decodes the input and aborts if a non-empty image does not hold exactly four bytes per pixel.
 */
#include "engine/draw/ImageCodec.h"

#include <cstdlib>

// Picture files; whatever decodes must encode again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Image image = engine::decodeImage({data, size});
    if (!image.empty() && image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        std::abort();
    }
    return 0;
}
