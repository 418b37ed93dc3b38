#pragma once

#include "engine/platform/SettingValue.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

// Keys in sorted order, looked up without building a std::string.
using SettingsMap = std::map<std::string, SettingValue, std::less<>>;

} // namespace engine
