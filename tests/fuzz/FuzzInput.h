#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// What every target receives from libFuzzer, as text.
inline std::string_view fuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
