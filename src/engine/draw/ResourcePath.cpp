/*
 * Turns asset paths into file paths under the root that FileAccess holds, keeping no copy of its
 * own.
 */
#include "engine/draw/ResourcePath.h"

#include "engine/platform/FileAccess.h"

#include <filesystem>

namespace engine {

void setResourceRoot(const std::string& directory) {
    FileAccess::getInstance().setResourceRoot(directory);
}

std::string resourceRoot() {
    return FileAccess::getInstance().resourceRoot().string();
}

std::string resolveResourcePath(const std::string& path) {
    const std::filesystem::path& root = FileAccess::getInstance().resourceRoot();
    if (path.empty() || path.front() == '/' || root.empty()) {
        return path;
    }
    std::string rooted = (root / path).string();
    std::error_code error;
    // The root wins when both files exist; when neither does, the rooted path is returned. The
    // error_code overload reports failures without throwing.
    if (!std::filesystem::exists(rooted, error) && std::filesystem::exists(path, error)) {
        return path;
    }
    return rooted;
}

} // namespace engine
