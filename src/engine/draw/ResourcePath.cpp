#include "engine/draw/ResourcePath.h"

#include <filesystem>

namespace engine {

namespace {

std::string& rootSlot() {
    static std::string root;
    return root;
}

} // namespace

void setResourceRoot(const std::string& directory) {
    std::string root = directory;
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    rootSlot() = std::move(root);
}

const std::string& resourceRoot() {
    return rootSlot();
}

std::string resolveResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || rootSlot().empty()) {
        return path;
    }
    std::string rooted = rootSlot() + path;
    std::error_code error;
    if (!std::filesystem::exists(rooted, error) && std::filesystem::exists(path, error)) {
        return path;
    }
    return rooted;
}

} // namespace engine
