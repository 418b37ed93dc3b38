#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path directory = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path sibling = file.string() + ".tmp";
    // Whatever stands at the sibling's name (a file left by a crash, or a link planted there) is
    // removed, never followed; the sibling is then made anew, owner-only, and a name taken again in
    // between makes the write fail instead of going through it.
    ::unlink(sibling.c_str());
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(sibling.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(sibling, error);
        return false;
    }
    syncDirectory(directory);
    return true;
}

std::filesystem::path moveAside(const std::filesystem::path& file) {
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::filesystem::path target = file.string() + ".unreadable";
        if (attempt > 1) {
            target += "." + std::to_string(attempt);
        }
        std::error_code error;
        // A link standing there is taken too: it is never followed or replaced.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            continue;
        }
        std::filesystem::rename(file, target, error);
        if (error) {
            return {};
        }
        syncDirectory(file.parent_path().empty() ? "." : file.parent_path());
        return target;
    }
    return {};
}

} // namespace engine
