#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reads the game's assets. Asset paths are relative to the resource root (the `Resources/` tree);
// an absolute path is used as it stands.
class FileAccess {
public:
    static FileAccess& getInstance();

    void setResourceRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& resourceRoot() const { return root_; }

    std::filesystem::path fullPath(std::string_view relativePath) const;
    bool isFile(std::string_view relativePath) const;
    // The whole file as bytes; empty when the file is missing or cannot be read.
    std::string readText(std::string_view relativePath) const;

private:
    FileAccess() = default;

    std::filesystem::path root_ = "Resources";
};

} // namespace engine
