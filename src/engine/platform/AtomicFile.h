#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces `file` with `bytes` so that a crash at any moment leaves either the old or the new
// file: the bytes go to a sibling, which is synced and renamed over the file, then the directory
// is synced. The sibling is made anew, owner-only, never through a link or into another file.
// Creates the directory when needed. False when the file could not be replaced.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Moves a damaged file out of the way to "<name>.unreadable" (".unreadable.2", ... when taken), so
// that it is kept for a look but no longer read. Answers the new path, or empty when it stayed.
std::filesystem::path moveAside(const std::filesystem::path& file);

// Writes all of `bytes` to `fd`, going on after interrupted and short writes. False on an error.
bool writeAll(int fd, std::string_view bytes);

} // namespace engine
