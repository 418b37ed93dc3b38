/*
 * Writes byte buffers out as whole files and cuts paths after their last slash.
 */
#include "engine/draw/FileData.h"

#include <fstream>

namespace engine {

bool writeFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point also makes the result
    // false.
    out.close();
    return static_cast<bool>(out);
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine
