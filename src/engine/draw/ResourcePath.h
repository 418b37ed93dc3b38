#pragma once

#include <string>

namespace engine {

// Asset paths are relative to the resource root, which is the one FileAccess reads from, so that
// pictures, frame lists, fonts and text assets are always found in the same tree. An absolute path,
// or one that already names an existing file from the working directory, is used as it is.
std::string resolveResourcePath(const std::string& path);
void setResourceRoot(const std::string& directory);
std::string resourceRoot();

} // namespace engine
