/*
 * Resolves asset paths against a settable root and reads whole files; readText and isFile both go
 * through fullPath, so they agree on what a path means.
 */
#include "engine/platform/FileAccess.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

FileAccess& FileAccess::getInstance() {
    static FileAccess instance;
    return instance;
}

std::filesystem::path FileAccess::fullPath(std::string_view relativePath) const {
    const std::filesystem::path path(relativePath);
    return path.is_absolute() ? path : root_ / path;
}

bool FileAccess::isFile(std::string_view relativePath) const {
    std::error_code error;
    // The error_code overload answers false on a failed lookup instead of throwing.
    return std::filesystem::is_regular_file(fullPath(relativePath), error);
}

std::string FileAccess::readText(std::string_view relativePath) const {
    if (!isFile(relativePath)) {
        return {};
    }
    std::ifstream in(fullPath(relativePath), std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A read error discards the partial text, so callers do not mistake it for the whole file.
    if (in.bad()) {
        return {};
    }
    return text;
}

} // namespace engine
