/*
 * Accepts a JSON number as an int only when nothing would be lost, taking ints directly and
 * testing doubles first.
 */
#include "core/JsonNumbers.h"

#include <cmath>
#include <limits>

namespace velmora {

std::optional<int> wholeNumber(const rapidjson::Value& value) {
    if (value.IsInt()) {
        return value.GetInt();
    }
    if (!value.IsDouble()) {
        return std::nullopt;
    }
    const double number = value.GetDouble();
    // The range is tested before the cast, which is undefined for a double outside int; 3.5
    // already fails the first test.
    if (number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

} // namespace velmora
