#pragma once

#include "engine/platform/SettingsBackend.h"
#include "engine/platform/SettingsMap.h"

#include <filesystem>
#include <memory>

namespace engine {

// Settings kept in one file (format in SettingsFileFormat.h).
//
// A flush replaces the file atomically: the text goes to a sibling "<name>.tmp", which is synced,
// renamed over the file, and the directory is synced, so a crash at any moment leaves either the old
// or the new file complete.
//
// A file that cannot be read completely is moved aside to "<name>.unreadable" (or ".unreadable.2",
// ...; an earlier one is never replaced) and the settings that could be read from it are written
// back at once as a fresh file. If it cannot be moved aside it is left untouched and nothing is ever
// written over it: the values then live in memory only and `flush` reports false.
class FileSettingsBackend : public SettingsBackend {
public:
    // Loads `file` if it exists; its directory is created on the first flush when missing.
    static std::unique_ptr<FileSettingsBackend> open(std::filesystem::path file);

    const SettingValue* find(std::string_view key) const override;
    void write(std::string_view key, SettingValue value) override;
    bool flush() override;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged file was moved on opening; empty when it was sound or absent.
    const std::filesystem::path& movedAsidePath() const { return movedAside_; }
    bool canWrite() const { return !writesBlocked_; }

private:
    explicit FileSettingsBackend(std::filesystem::path file) : file_(std::move(file)) {}
    void load();
    void moveDamagedFileAside();
    bool writeFileAtomically() const;

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    SettingsMap values_;
    bool dirty_ = false;
    bool writesBlocked_ = false;
};

} // namespace engine
