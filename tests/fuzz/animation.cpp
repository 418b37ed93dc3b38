/*
 * Parses the input as armature JSON and, if that succeeds, looks up every movement by its own
 * name.
 */
#include "FuzzInput.h"
#include "engine/skeletal/ArmatureData.h"

// A skeletal animation, ".ExportJson".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto armature = engine::parseArmatureJson(fuzzText(data, size))) {
        for (const auto& movement : armature->movements) {
            (void)armature->findMovement(movement.name);
        }
    }
    return 0;
}
