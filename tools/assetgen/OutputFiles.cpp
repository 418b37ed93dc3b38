/*
 * Writes whole files, replacing what was there; text takes the binary route, so line endings reach
 * the disk exactly as given.
 */
#include "OutputFiles.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

void writeBinaryFile(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open too, since the stream then stays in its failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void writeTextFile(const std::filesystem::path& path, std::string_view text) {
    writeBinaryFile(path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

} // namespace assetgen
