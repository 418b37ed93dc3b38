/*
 * Parses the input as the piece catalogue and, on success, reads every shape by its id.
 */
#include "FuzzInput.h"
#include "core/ShapeConfig.h"

// The piece catalogue, "Config/ShapeConfig.json".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    ShapeConfig& config = *ShapeConfig::getInstance();
    if (config.parseText(fuzzText(data, size))) {
        ShapeData shape;
        for (int id = 0; id < config.getShapeCount(); ++id) {
            config.getShapeData(id, &shape);
        }
    }
    // Drops the singleton so that no shapes carry over into the next run.
    ShapeConfig::destroyInstance();
    return 0;
}
