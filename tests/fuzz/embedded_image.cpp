#include "FuzzInput.h"
#include "engine/particles/EmbeddedTexture.h"

// The base64 (of a gzipped, zlib or plain PNG) a particle definition carries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::decodeEmbeddedImage(fuzzText(data, size));
    return 0;
}
