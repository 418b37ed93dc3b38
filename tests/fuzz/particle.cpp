/*
 * Parses the input as a property list and builds a particle definition from it; if both succeed,
 * computes the emission rate and decodes the inline image data.
 */
#include "FuzzInput.h"
#include "engine/particles/EmbeddedTexture.h"
#include "engine/particles/ParticleDefinition.h"

// A particle definition and the picture it may carry inline.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = engine::PropertyList::parse(fuzzText(data, size));
    if (!document) {
        return 0;
    }
    if (const auto definition = engine::ParticleDefinition::fromDictionary(*document)) {
        (void)definition->emissionRate();
        (void)engine::decodeEmbeddedImage(definition->textureImageData);
    }
    return 0;
}
