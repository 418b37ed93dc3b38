/*
 * Answers typed reads out of whichever backend is installed, falling back to the caller's default
 * when a key is absent or holds another type.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/platform/FileSettingsBackend.h"
#include "engine/platform/MemorySettingsBackend.h"

namespace engine {

SettingsStore::SettingsStore() : backend_(std::make_unique<MemorySettingsBackend>()) {}

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

void SettingsStore::setBackend(std::unique_ptr<SettingsBackend> backend) {
    // A null backend is turned into a memory one, so backend_ is never null and the other methods
    // dereference it unchecked. No flush is called on the backend being replaced.
    backend_ = backend ? std::move(backend) : std::make_unique<MemorySettingsBackend>();
}

void SettingsStore::openDirectory(const std::filesystem::path& directory) {
    openFile(directory / kFileName);
}

void SettingsStore::openFile(const std::filesystem::path& file) {
    setBackend(FileSettingsBackend::open(file));
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    const bool* value = findAs<bool>(key);
    return value ? *value : defaultValue;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = findAs<std::int32_t>(key);
    return value ? *value : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = findAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

} // namespace engine
