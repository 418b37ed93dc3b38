#include "engine/web/LocalStorageTextStore.h"

#include <cstdlib>
#include <emscripten.h>
#include <string>

namespace engine {

namespace {

// Merely touching window.localStorage throws where it is refused; a test write finds a store
// that reads but will not keep anything.
// clang-format off
EM_JS(int, velmora_storage_available, (), {
    try {
        const storage = window.localStorage;
        const probe = "velmora-probe";
        storage.setItem(probe, probe);
        storage.removeItem(probe);
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

// A malloc'd copy of the text, or null when absent; the caller frees it.
// clang-format off
EM_JS(char*, velmora_storage_read, (const char* name), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(name));
        if (text === null) {
            return 0;
        }
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (error) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, velmora_storage_write, (const char* name, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text, length));
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

} // namespace

LocalStorageTextStore::LocalStorageTextStore(std::function<void()> onRefused)
    : onRefused_(std::move(onRefused)), available_(velmora_storage_available() != 0) {
    if (!available_) {
        refused();
    }
}

std::optional<std::string> LocalStorageTextStore::read(std::string_view name) const {
    if (!available_) {
        return std::nullopt;
    }
    char* copy = velmora_storage_read(std::string(name).c_str());
    if (!copy) {
        return std::nullopt;
    }
    std::string text(copy);
    std::free(copy);
    return text;
}

bool LocalStorageTextStore::write(std::string_view name, std::string_view text) {
    if (!available_) {
        return false;
    }
    const std::string whole(text);
    if (velmora_storage_write(std::string(name).c_str(), whole.c_str(), static_cast<int>(whole.size())) ==
        0) {
        refused();
        return false;
    }
    return true;
}

void LocalStorageTextStore::refused() {
    if (!reported_ && onRefused_) {
        reported_ = true;
        onRefused_();
    }
}

} // namespace engine
