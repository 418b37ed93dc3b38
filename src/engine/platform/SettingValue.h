#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// One stored setting. A value read as another type than it was written yields the reader's default.
using SettingValue = std::variant<bool, std::int32_t, std::string>;

} // namespace engine
