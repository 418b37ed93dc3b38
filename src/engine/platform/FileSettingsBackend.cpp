/*
 * Holds settings in memory and mirrors them to one file. Opening loads the file once, and from
 * then on lookups and writes touch only values_. A write can mark the state dirty, and flush
 * rewrites the whole file from values_ when that mark is set. writesBlocked_, set when a damaged
 * file could not be moved away, makes flush fail from then on.
 */
#include "engine/platform/FileSettingsBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SettingsFileFormat.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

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

} // namespace

std::unique_ptr<FileSettingsBackend> FileSettingsBackend::open(std::filesystem::path file) {
    std::unique_ptr<FileSettingsBackend> backend(new FileSettingsBackend(std::move(file)));
    backend->load();
    return backend;
}

void FileSettingsBackend::load() {
    std::error_code error;
    // The error_code overload does not throw. A status that cannot be determined gives a type
    // other than not_found, so it goes down the damaged path and not the absent one.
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
    // The damaged file has to leave file_ before flush puts the recovered values there. If that
    // flush fails, dirty_ stays true and a later flush tries again.
    moveDamagedFileAside();
    if (canWrite()) {
        dirty_ = true;
        flush();
    }
}

void FileSettingsBackend::moveDamagedFileAside() {
    movedAside_ = moveAside(file_);
    if (!movedAside_.empty()) {
        logWarning("settings file was damaged; moved aside to " + movedAside_.string());
        return;
    }
    writesBlocked_ = true;
    logWarning("settings file " + file_.string() + " is damaged and cannot be moved aside; not writing it");
}

const SettingValue* FileSettingsBackend::find(std::string_view key) const {
    return findSetting(values_, key);
}

void FileSettingsBackend::write(std::string_view key, SettingValue value) {
    if (assignSetting(values_, key, std::move(value))) {
        dirty_ = true;
    }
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
    return replaceFileAtomically(file_, encodeSettings(values_));
}

} // namespace engine
