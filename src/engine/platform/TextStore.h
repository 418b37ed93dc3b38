#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps whole texts under names, each replaced in one step, never in part (a browser's local
// storage is one). A store may be unavailable altogether: it then holds nothing and refuses writes.
class TextStore {
public:
    virtual ~TextStore() = default;

    virtual bool isAvailable() const = 0;
    // Nothing when the name is absent or the store unavailable.
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    // Replaces the text under `name` whole; false when the store refused (the old text stays).
    virtual bool write(std::string_view name, std::string_view text) = 0;
};

} // namespace engine
