#pragma once

#include "engine/platform/SettingsBackend.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The typed key-value settings store the game persists its state in. Every read names the default
// returned when the key is absent (or holds another type); writes are kept until `flush`.
// It starts on a memory-only backend; the host opens the real file with `openDirectory`.
class SettingsStore {
public:
    static constexpr std::string_view kFileName = "settings.txt";

    static SettingsStore& getInstance();

    void setBackend(std::unique_ptr<SettingsBackend> backend);
    SettingsBackend& backend() const { return *backend_; }
    // Uses the file `kFileName` in `directory` (created when needed) / the given file.
    void openDirectory(const std::filesystem::path& directory);
    void openFile(const std::filesystem::path& file);

    bool getBool(std::string_view key, bool defaultValue) const;
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setBool(std::string_view key, bool value) { backend_->write(key, value); }
    void setInt(std::string_view key, std::int32_t value) { backend_->write(key, value); }
    void setString(std::string_view key, std::string_view value) { backend_->write(key, std::string(value)); }

    // False when the values could not be made durable; they stay readable all the same.
    bool flush() { return backend_->flush(); }

private:
    SettingsStore();

    template <typename T>
    const T* findAs(std::string_view key) const {
        const SettingValue* value = backend_->find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    std::unique_ptr<SettingsBackend> backend_;
};

} // namespace engine
