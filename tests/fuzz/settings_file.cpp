#include "FuzzInput.h"
#include "engine/platform/SettingsFileFormat.h"

#include <cstdlib>

// The settings file: whatever could be read is written again and read back whole and the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::DecodedSettings decoded = engine::decodeSettings(fuzzText(data, size));
    const engine::DecodedSettings again = engine::decodeSettings(engine::encodeSettings(decoded.values));
    if (!again.intact || !(again.values == decoded.values)) {
        std::abort();
    }
    return 0;
}
