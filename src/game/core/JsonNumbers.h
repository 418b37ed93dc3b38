#pragma once

#include <optional>
#include <rapidjson/document.h>

namespace velmora {

// A JSON number that is a whole number in the range of int (written as 3 or as 3.0); nothing for any
// other value.
std::optional<int> wholeNumber(const rapidjson::Value& value);

} // namespace velmora
