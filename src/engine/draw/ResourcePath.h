#pragma once

#include <string>

namespace engine {

// Asset paths are relative to the resource root. An absolute path, or one that already names an
// existing file from the working directory, is used as it is.
std::string resolveResourcePath(const std::string& path);
void setResourceRoot(const std::string& directory);
const std::string& resourceRoot();

} // namespace engine
