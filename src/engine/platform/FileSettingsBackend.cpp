#include "engine/platform/FileSettingsBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/SettingsFileFormat.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Reads the whole file; false when it exists but cannot be read.
bool readWholeFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

} // namespace

std::unique_ptr<FileSettingsBackend> FileSettingsBackend::open(std::filesystem::path file) {
    std::unique_ptr<FileSettingsBackend> backend(new FileSettingsBackend(std::move(file)));
    backend->load();
    return backend;
}

void FileSettingsBackend::load() {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    std::string text;
    const bool readable = status.type() == std::filesystem::file_type::regular && readWholeFile(file_, text);
    DecodedSettings decoded = readable ? decodeSettings(text) : DecodedSettings{};
    values_ = std::move(decoded.values);
    if (readable && decoded.intact) {
        return;
    }
    moveDamagedFileAside();
    if (canWrite()) {
        dirty_ = true;
        flush();
    }
}

void FileSettingsBackend::moveDamagedFileAside() {
    std::error_code error;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string suffix = attempt == 1 ? ".unreadable" : ".unreadable." + std::to_string(attempt);
        const auto target = withSuffix(file_, suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
            continue;
        }
        std::filesystem::rename(file_, target, error);
        if (!error) {
            movedAside_ = target;
            syncDirectory(directoryOf(file_));
            logWarning("settings file was damaged; moved aside to " + target.string());
            return;
        }
        break;
    }
    writesBlocked_ = true;
    logWarning("settings file " + file_.string() + " is damaged and cannot be moved aside; not writing it");
}

const SettingValue* FileSettingsBackend::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void FileSettingsBackend::write(std::string_view key, SettingValue value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

bool FileSettingsBackend::flush() {
    if (writesBlocked_) {
        return false;
    }
    if (!dirty_) {
        return true;
    }
    if (!writeFileAtomically()) {
        return false;
    }
    dirty_ = false;
    return true;
}

bool FileSettingsBackend::writeFileAtomically() const {
    const auto directory = directoryOf(file_);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    const auto sibling = withSuffix(file_, ".tmp");
    const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, encodeSettings(values_)) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(sibling.c_str(), file_.c_str()) != 0) {
        ::unlink(sibling.c_str());
        return false;
    }
    // The rename is durable only once the directory entry is on disk.
    syncDirectory(directory);
    return true;
}

} // namespace engine
