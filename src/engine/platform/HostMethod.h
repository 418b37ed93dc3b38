#pragma once

#include <string_view>

namespace engine {

// Names a static method of a host class. The class is given by its dotted name
// ("org.example.Host"); the descriptor is the method's JVM type descriptor ("(II)V").
struct HostMethod {
    std::string_view className;
    std::string_view name;
    std::string_view descriptor;

    bool operator==(const HostMethod&) const = default;
};

} // namespace engine
