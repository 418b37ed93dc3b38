#pragma once

#include "engine/platform/SettingValue.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Keys in sorted order, looked up without building a std::string.
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

// Null when the key is absent.
inline const SettingValue* findSetting(const SettingsMap& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// Sets the key; false when it already held this value.
inline bool assignSetting(SettingsMap& values, std::string_view key, SettingValue value) {
    const auto found = values.find(key);
    if (found != values.end() && found->second == value) {
        return false;
    }
    values.insert_or_assign(std::string(key), std::move(value));
    return true;
}

} // namespace engine
