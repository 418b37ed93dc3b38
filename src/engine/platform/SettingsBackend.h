#pragma once

#include "engine/platform/SettingValue.h"

#include <string_view>

namespace engine {

// Where the settings store keeps its values. Writes may stay in memory until `flush`.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // Null when the key is absent.
    virtual const SettingValue* find(std::string_view key) const = 0;
    virtual void write(std::string_view key, SettingValue value) = 0;
    // Makes every write so far durable; false when that failed (the values stay in memory).
    virtual bool flush() = 0;
};

} // namespace engine
