/*
 * Splits delimited text and reads integers, giving a value for malformed numbers instead of an
 * error.
 */
#include "core/CommonUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velmora {

void CommonUtils::split(std::string& text, const std::string& delimiter, std::vector<std::string>& out) {
    if (delimiter.empty()) {
        out.push_back(text);
        return;
    }
    // The added delimiter closes the last piece, so it is cut by the same step as the others:
    // "a,b" becomes "a,b," and gives "a" and "b".
    text += delimiter;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(delimiter, start);
        out.push_back(text.substr(start, end - start));
        start = end + delimiter.size();
    }
}

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int CommonUtils::toInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude with one step of headroom, so INT_MIN itself reads exactly.
    constexpr std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Digits past the limit are still consumed but no longer added. The last step starts from
        // at most 2147483647, so the product stays far inside 64 bits.
        if (magnitude < limit) {
            magnitude = magnitude * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        return static_cast<int>(-std::min(magnitude, limit));
    }
    // The positive end is one lower than the negative one: "2147483648" reads as 2147483647, while
    // "-2147483648" keeps its value.
    return static_cast<int>(std::min(magnitude, limit - 1));
}

} // namespace velmora
